#pragma once
// The undoable edit a setting page makes: two snapshots of an element's
// settings (after and before the change) and the element itself. Executing it
// writes the new snapshot into the element the page registry has selected;
// undo and redo write one snapshot or the other back, reload the element's
// page and select the element in the layer tree.

#include "app/CommandHistory.h"
#include "app/DataMgr.h"
#include "app/DevDataMgr.h"
#include "model/GGroupLayer.h"
#include "model/PlotLayers.h"

// How a command's snapshots are copied. Elements copy their settings by
// assignment; a layer's snapshot holds only its geometry, never its children.
// Layer commands only record their target when executed: the layer pages fill
// both snapshots and change the layer themselves.
template <class T>
struct CommandStateTraits {
    static constexpr bool kExecuteRecordsTargetOnly = false;
    static void Copy(T& to, const T& from) { to = from; }
};

template <>
struct CommandStateTraits<GGauge::GGroupLayer> {
    static constexpr bool kExecuteRecordsTargetOnly = true;
    static void Copy(GGauge::GGroupLayer& to, const GGauge::GGroupLayer& from) { to.CopyGeometryFrom(from); }
};

// The plot layers' snapshot holds the plot's own look (the engine's settings,
// VNPlotLayer::CopyPlotSettings), never the children; like the layer's, their
// commands only record their target when executed.
template <class L>
struct PlotLayerStateTraits {
    static constexpr bool kExecuteRecordsTargetOnly = true;
    static void Copy(L& to, const L& from) { to.CopyPlotSettings(from); }
};

template <>
struct CommandStateTraits<GGauge::VNPlotLayer> : PlotLayerStateTraits<GGauge::VNPlotLayer> {};
template <>
struct CommandStateTraits<GGauge::VNXYPlotLayer> : PlotLayerStateTraits<GGauge::VNXYPlotLayer> {};

// Access to the page registry the commands act through; null when the data
// manager or its registry does not exist.
inline CDevDataMgr* EditCommandRegistry()
{
    return g_pDataMgr ? g_pDataMgr->m_pDevDataMgr : nullptr;
}

template <class T>
class CCommandNormal : public CCommand {
public:
    using Traits = CommandStateTraits<T>;

    CCommandNormal() = default;
    ~CCommandNormal() override = default;

    // Takes the registry's current item as the target. An item that is not a
    // T (or no item at all) fails, so the history drops the command instead
    // of writing a snapshot into an element of another class.
    BOOL Execute() override
    {
        CDevDataMgr* registry = EditCommandRegistry();
        m_pTarget = registry ? dynamic_cast<T*>(registry->m_pSelected) : nullptr;
        if (!m_pTarget)
            return FALSE;
        if constexpr (!Traits::kExecuteRecordsTargetOnly) {
            Traits::Copy(m_oldState, *m_pTarget);
            Traits::Copy(*m_pTarget, m_newState);
        }
        return TRUE;
    }

    BOOL Apply(BOOL undo) override
    {
        if (!m_pTarget)
            return FALSE;
        CDevDataMgr* registry = EditCommandRegistry();
        GGauge::GObject* current = registry ? registry->m_pSelected : nullptr;
        Traits::Copy(*m_pTarget, undo ? m_oldState : m_newState);
        if (registry) {
            registry->ShowPageFor(m_pTarget);
            if (current != static_cast<GGauge::GObject*>(m_pTarget) && registry->m_pLayerTree)
                registry->m_pLayerTree->SelectItem(m_pTarget);
        }
        return TRUE;
    }

    T m_newState;
    T m_oldState;
    T* m_pTarget = nullptr;
};
