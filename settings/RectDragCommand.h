#pragma once
// One command for a whole drag of a rectangle in a position control (a
// layer's rectangle, a plot's). The element's state before the drag is taken
// when the drag starts; while it lasts the element follows live, with the
// designer's canvases, and nothing is recorded; the drag's end executes one
// command whose undo returns to the state before the drag. The position
// control ends a drag that loses the mouse capture as a release, so that is
// one command too. A press that ends without movement leaves its prepared
// command for the next drag (which takes the before-state again). The
// component owns the prepared command throughout, so none is lost when a drag
// never ends or the page goes.
//
// T is a class whose edit command only records its target on Execute
// (CommandStateTraits): the page writes the element itself and the command
// carries both snapshots.

#include "app/DataMgr.h"
#include "settings/BoundPage.h"
#include "settings/EditCommand.h"

#include <functional>
#include <memory>

template <class T>
class CRectDragCommand {
public:
    using Traits = CommandStateTraits<T>;
    static_assert(Traits::kExecuteRecordsTargetOnly, "the drag writes the element itself");
    // Writes a position control's rectangle into the element.
    using WriteRect = std::function<void(T& target, const Gdiplus::RectF& rect)>;

    explicit CRectDragCommand(WriteRect write) : m_write(std::move(write)) {}

    // WM_POSITION_DRAG_START: prepares the command (or reuses the one a
    // press without movement left) and takes the state before the drag.
    void Start(T& target)
    {
        if (!m_prepared)
            m_prepared = std::make_unique<CCommandNormal<T>>();
        Traits::Copy(m_prepared->m_oldState, target);
    }

    // WM_POSITION_CHANGING: the element follows; nothing is recorded.
    void Drag(T& target, const Gdiplus::RectF& rect)
    {
        m_write(target, rect);
        page_binding::RefreshPreviews();
    }

    // WM_POSITION_CHANGED: the final rectangle and one command, unless the
    // element is back where the drag started.
    void End(T& target, const Gdiplus::RectF& rect)
    {
        if (!m_prepared) {
            // No start was seen: the state the element has now is the best
            // before-state there is.
            Start(target);
        }
        std::unique_ptr<CCommandNormal<T>> command = std::move(m_prepared);
        m_write(target, rect);
        Traits::Copy(command->m_newState, target);
        if (page_binding::SameByteForm(command->m_oldState, command->m_newState) || !g_pDataMgr) {
            page_binding::RefreshPreviews();
            return;
        }
        g_pDataMgr->ExecuteCommand(command.release());
    }

    bool IsPrepared() const { return m_prepared != nullptr; }

private:
    WriteRect m_write;
    std::unique_ptr<CCommandNormal<T>> m_prepared;
};
