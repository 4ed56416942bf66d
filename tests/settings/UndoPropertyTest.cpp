// The undo property: seeded random sequences of every structural command (add
// from the palette, delete, move, new root) and of the element and layer edit
// commands, with undo and redo, through the data manager. After every step the
// gauge's byte form must be the one the history's state calls for: a new
// command leaves the gauge as it made it, an undo brings back the bytes from
// before the command, a redo the bytes after it, a failed command changes
// nothing, and only the last ten commands can be undone. At the end every
// command is undone and redone. A failing sequence is shrunk to the shortest
// one that still fails and printed.
//
// VELTRANO_UNDO_PROPERTY_SEEDS=<n> runs n seeds of longer sequences instead
// of the fixed list.

#include "app/DataMgr.h"
#include "app/DevDataMgr.h"
#include "app/StructuralCommands.h"
#include "factories/AtomsBackground.h"
#include "factories/AtomsControls.h"
#include "factories/AtomsGeneral.h"
#include "factories/AtomsLinear.h"
#include "factories/AtomsRound.h"
#include "factories/LibraryRegistry.h"
#include "model/CapMember.h"
#include "model/FrameMembers.h"
#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "model/ImageState.h"
#include "model/Knobs.h"
#include "model/LabelMember.h"
#include "model/NeedlesLinear.h"
#include "model/NeedlesRound.h"
#include "model/PictureMember.h"
#include "model/PlotMembers.h"
#include "model/RangeBands.h"
#include "model/ReadoutMember.h"
#include "model/Scales.h"
#include "model/StateIndicator.h"
#include "settings/EditCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

using namespace GGauge;
using GGauge::GDataRoot;
using GGauge::GDataSystem;
using GGauge::GGroup;
using GGauge::GMember;

namespace {

using Bytes = std::vector<uint8_t>;

// The whole gauge in its byte form: the root, then every layer with its
// type id and element count, then each element with its type id.
Bytes GaugeBytes(GDataRoot* root)
{
    GArchive ar;
    ar.m_storing = 1;
    if (!root)
        return ar.m_bytes;
    root->Serialize(ar);
    for (GGroup* layer : root->Layers()) {
        ar.WriteValue(int32_t(layer->m_typeId));
        ar.WriteValue(int32_t(layer->Children().size()));
        layer->Serialize(ar);
        for (GMember* m : layer->Children()) {
            ar.WriteValue(int32_t(m->m_typeId));
            m->Serialize(ar);
        }
    }
    return ar.m_bytes;
}

std::vector<GDataSystem*> Nodes(GDataRoot* root)
{
    std::vector<GDataSystem*> nodes;
    if (root)
        for (GGroup* layer : root->Layers()) {
            nodes.push_back(layer);
            for (GMember* m : layer->Children())
                nodes.push_back(m);
        }
    return nodes;
}

std::vector<GMember*> Elements(GDataRoot* root)
{
    std::vector<GMember*> out;
    if (root)
        for (GGroup* layer : root->Layers())
            for (GMember* m : layer->Children())
                out.push_back(m);
    return out;
}

// --- the palette and the edits -------------------------------------------------------

template <class T>
CAtomBase* MakeAtom()
{
    return new T;
}

CAtomBase* (*const kPalette[])() = {
    &MakeAtom<CAtomLabel>,           &MakeAtom<CAtomImage>,          &MakeAtom<CAtomLayer>,
    &MakeAtom<CAtomNeedleRound>,     &MakeAtom<CAtomCap>,            &MakeAtom<CAtomTicksRound>,
    &MakeAtom<CAtomTicksTextRound>,  &MakeAtom<CAtomRangeRound>,     &MakeAtom<CAtomNeedleLineThermometer>,
    &MakeAtom<CAtomNeedleLineBar>,   &MakeAtom<CAtomTicksLine>,      &MakeAtom<CAtomLinearRange>,
    &MakeAtom<CAtomBackgroundRound>, &MakeAtom<CAtomBgCapsuler>,     &MakeAtom<CAtomNumericalLed>,
    &MakeAtom<CAtomIndicatorState>,  &MakeAtom<CAtomImageState>,     &MakeAtom<CAtomImageBtn>,
    &MakeAtom<CAtomKnob>,            &MakeAtom<CAtomImageKnob>,      &MakeAtom<CAtomPlotChannel>,
};
constexpr size_t kPaletteSize = sizeof kPalette / sizeof kPalette[0];

// An element edit as a setting page makes it: the new state is a copy of the
// element with another preset, damping and value.
template <class T>
CCommand* EditOf(GMember* element, uint32_t choice)
{
    if (typeid(*element) != typeid(T))
        return nullptr;
    auto* command = new CCommandNormal<T>;
    command->m_newState = *static_cast<T*>(element);
    T& state = command->m_newState;
    if (const int presets = state.GetPresetCount(); presets > 0)
        state.ApplyPreset(int(choice % uint32_t(presets)));
    state.SetDamping(double(choice % 101));
    state.m_value = double(choice % 1000) / 10.0;
    return command;
}

using EditMaker = CCommand* (*)(GMember*, uint32_t);
const EditMaker kEdits[] = {
    &EditOf<GMemberCap>,           &EditOf<GMemberFrameRound>,       &EditOf<GMemberFrameRect>,
    &EditOf<GMbFrameCapsule>,      &EditOf<GMbFrameFanShaped>,       &EditOf<GMemberFrameSemiCircular>,
    &EditOf<GMbImageState>,        &EditOf<GMbImageBtnEx>,           &EditOf<GMbKnobBg>,
    &EditOf<GMbKnobHandle>,        &EditOf<GMbKnob>,                 &EditOf<GMbImageKnob>,
    &EditOf<GMemberLabel>,         &EditOf<GMemberNeedleBarLine>,    &EditOf<GMemberNeedleMarkerLine>,
    &EditOf<GMbNeedleThermometer>, &EditOf<GMemberNeedleRound>,      &EditOf<GMemberMarkerRound>,
    &EditOf<GMbImage>,             &EditOf<VNMbPlotAxesX>,           &EditOf<VNMbPlotAxesY>,
    &EditOf<VNMbPlotLegend>,       &EditOf<VNMbPlotChannel>,         &EditOf<GMbRangeCircularAdom>,
    &EditOf<GMemberRangeRound>,    &EditOf<GMemberRangeRoundAdom>,   &EditOf<GMemberRangeLinearAdom>,
    &EditOf<GMemberRangeLinearRect>, &EditOf<GMbNumericalLed>,       &EditOf<GMemberScalesRound>,
    &EditOf<GMemberScalesLine>,    &EditOf<GMemberScalesTextRound>,  &EditOf<GMemberScalesTextLine>,
    &EditOf<GMbIndicatorState>,
};

// --- steps -------------------------------------------------------------------------

enum Kind { Add, Delete, Move, NewRoot, EditElement, EditLayer, Undo, Redo, kKinds };
const char* const kKindNames[] = {"add", "delete", "move", "new root", "edit element", "edit layer", "undo", "redo"};

// Targets are picked by the choices modulo what the gauge holds at that
// step, so any subsequence of a sequence is a sequence too.
struct Step {
    Kind kind;
    uint32_t a, b;
};

std::string Describe(const std::vector<Step>& steps)
{
    std::ostringstream out;
    for (size_t i = 0; i < steps.size(); ++i)
        out << "  " << i << ": " << kKindNames[steps[i].kind] << " (" << steps[i].a << ", " << steps[i].b << ")\n";
    return out.str();
}

std::vector<Step> RandomSteps(uint32_t seed, size_t count)
{
    std::mt19937 rng(seed);
    // Undo and redo come as often as all the commands together.
    std::discrete_distribution<int> kind({3, 2, 3, 1, 3, 2, 7, 5});
    std::vector<Step> steps;
    for (size_t i = 0; i < count; ++i)
        steps.push_back({Kind(kind(rng)), uint32_t(rng()), uint32_t(rng())});
    return steps;
}

// One run of a sequence against the history's model. Returns the first
// broken expectation with the index of its step, or nothing.
class Run {
public:
    Run()
    {
        CreateDataMgr();
        m_mgr = g_pDataMgr;
        m_mgr->m_pDevDataMgr = new CDevDataMgr;
        m_mgr->m_pRoot = Preset(0, 0);
    }
    ~Run() { DeleteDataMgr(); }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    std::optional<std::string> Play(const std::vector<Step>& steps)
    {
        for (size_t i = 0; i < steps.size(); ++i) {
            if (auto broken = Do(steps[i]))
                return "step " + std::to_string(i) + " (" + kKindNames[steps[i].kind] + "): " + *broken;
        }
        // Everything undone, then everything redone.
        const size_t undoable = m_undo.size();
        for (size_t i = 0; i < undoable; ++i)
            if (auto broken = Do({Undo, 0, 0}))
                return "final undo " + std::to_string(i) + ": " + *broken;
        if (m_mgr->m_history.CanUndo())
            return std::string("final undo: the history holds more than the last ten commands");
        for (size_t i = 0; i < undoable; ++i)
            if (auto broken = Do({Redo, 0, 0}))
                return "final redo " + std::to_string(i) + ": " + *broken;
        return std::nullopt;
    }

private:
    struct Done {
        Bytes before, after;
    };

    static GDataRoot* Preset(uint32_t a, uint32_t b)
    {
        const auto& entries = LibraryEntries();
        const LibraryEntry& entry = entries[a % entries.size()];
        std::unique_ptr<CAtomBase> preset = MakeLibraryPreset(entry);
        return preset->Create(200, 200, int(b % uint32_t(std::max(1, entry.styleCount))));
    }

    std::optional<std::string> Check(const Bytes& expected, const char* what) const
    {
        if (GaugeBytes(m_mgr->m_pRoot) != expected)
            return std::string(what);
        if (m_mgr->m_history.UndoCount() != m_undo.size() || m_mgr->m_history.RedoCount() != m_redo.size())
            return std::string(what) + " (the history's lists differ from the model's)";
        return std::nullopt;
    }

    std::optional<std::string> Do(const Step& step)
    {
        const Bytes before = GaugeBytes(m_mgr->m_pRoot);
        if (step.kind == Undo || step.kind == Redo) {
            auto& from = step.kind == Undo ? m_undo : m_redo;
            auto& to = step.kind == Undo ? m_redo : m_undo;
            if (step.kind == Undo)
                m_mgr->Undo();
            else
                m_mgr->Redo();
            if (from.empty())
                return Check(before, "an undo or redo with nothing to do changed the gauge");
            Done done = from.back();
            from.pop_back();
            to.push_back(done);
            return Check(step.kind == Undo ? done.before : done.after,
                         step.kind == Undo ? "undo did not restore the bytes from before the command"
                                           : "redo did not restore the bytes from after the command");
        }

        CCommand* command = Make(step);
        m_redo.clear();
        if (!command) {
            // Nothing to act on: the step makes no command.
            m_mgr->ExecuteCommand(nullptr);
            return Check(before, "an empty step changed the gauge");
        }
        m_mgr->ExecuteCommand(command);
        const bool recorded = m_mgr->m_history.CanUndo() && m_mgr->m_history.NextUndo() == command;
        if (!recorded)
            return Check(before, "a refused command changed the gauge");
        if (m_undo.size() == size_t(m_mgr->m_history.Limit()))
            m_undo.erase(m_undo.begin());
        m_undo.push_back({before, GaugeBytes(m_mgr->m_pRoot)});
        return Check(m_undo.back().after, "the history differs after a new command");
    }

    // The command for a step (null when the gauge has nothing to act on).
    CCommand* Make(const Step& step)
    {
        GDataRoot* root = m_mgr->m_pRoot;
        const std::vector<GDataSystem*> nodes = Nodes(root);
        const uint32_t n = uint32_t(nodes.size());
        auto nodeOrNull = [&](uint32_t choice) { return choice % (n + 1) == n ? nullptr : nodes[choice % (n + 1)]; };
        switch (step.kind) {
        case Add: {
            std::unique_ptr<CAtomBase> atom(kPalette[step.a % kPaletteSize]());
            GDataRoot* built = atom->Create(0, 0, atom->m_style);
            if (!built)
                return nullptr;
            auto* command = new CCommandAddAtom;
            command->SetMembers(nodeOrNull(step.b), atom->m_isLayer == 1, built);
            return command;
        }
        case Delete:
            return n ? new CCommandDelete(nodes[step.a % n]) : nullptr;
        case Move: {
            if (!n)
                return nullptr;
            GDataSystem* node = nodes[step.a % n];
            return new CCommandMoved(root->FindPreviousNode(node), nodeOrNull(step.b), node);
        }
        case NewRoot:
            return new CCommandNewRoot(Preset(step.a, step.b), nullptr);
        case EditElement: {
            const std::vector<GMember*> elements = Elements(root);
            if (elements.empty())
                return nullptr;
            GMember* element = elements[step.a % elements.size()];
            for (EditMaker make : kEdits)
                if (CCommand* command = make(element, step.b)) {
                    m_mgr->m_pDevDataMgr->m_pSelected = element;
                    return command;
                }
            return nullptr;
        }
        case EditLayer: {
            std::vector<GGauge::GGroupLayer*> layers;
            for (GGroup* layer : root ? root->Layers() : std::vector<GGroup*>{})
                if (typeid(*layer) == typeid(GGauge::GGroupLayer))
                    layers.push_back(static_cast<GGauge::GGroupLayer*>(layer));
            if (layers.empty())
                return nullptr;
            // As a layer page does: both snapshots filled, the layer changed.
            GGauge::GGroupLayer* layer = layers[step.a % layers.size()];
            auto* command = new CCommandNormal<GGauge::GGroupLayer>;
            command->m_oldState.CopyGeometryFrom(*layer);
            layer->m_rect = Gdiplus::RectF(float(step.b % 40), float(step.b / 40 % 40), 20 + float(step.b % 80), 30);
            command->m_newState.CopyGeometryFrom(*layer);
            m_mgr->m_pDevDataMgr->m_pSelected = layer;
            return command;
        }
        default:
            return nullptr;
        }
    }

    CDataMgr* m_mgr = nullptr;
    std::vector<Done> m_undo, m_redo;
};

std::optional<std::string> Play(const std::vector<Step>& steps)
{
    Run run;
    return run.Play(steps);
}

// The shortest subsequence found that still fails: whole chunks first, then
// single steps, until no removal keeps the failure.
std::vector<Step> Shrink(std::vector<Step> steps)
{
    for (size_t chunk = steps.size() / 2; chunk >= 1; chunk /= 2) {
        bool removed = true;
        while (removed) {
            removed = false;
            for (size_t at = 0; at + chunk <= steps.size(); at += chunk) {
                std::vector<Step> shorter = steps;
                shorter.erase(shorter.begin() + long(at), shorter.begin() + long(at + chunk));
                if (Play(shorter)) {
                    steps = std::move(shorter);
                    removed = true;
                    break;
                }
            }
        }
    }
    return steps;
}

} // namespace

TEST(UndoProperty, RandomEditSequencesUndoAndRedoToTheRecordedBytes)
{
    std::vector<uint32_t> seeds = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233};
    size_t length = 40;
    if (const char* more = std::getenv("VELTRANO_UNDO_PROPERTY_SEEDS")) {
        seeds.clear();
        for (uint32_t s = 1, n = uint32_t(std::strtoul(more, nullptr, 10)); s <= n; ++s)
            seeds.push_back(1000 + s);
        length = 120;
    }
    for (uint32_t seed : seeds) {
        const std::vector<Step> steps = RandomSteps(seed, length);
        if (const auto broken = Play(steps)) {
            const std::vector<Step> shortest = Shrink(steps);
            FAIL() << "seed " << seed << ": " << *broken << "\nshortest failing sequence (" << shortest.size()
                   << " steps): " << Play(shortest).value_or("passes when replayed alone") << "\n"
                   << Describe(shortest);
        }
    }
}
