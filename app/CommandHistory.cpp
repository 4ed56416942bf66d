/*
 * Moves commands between an undo and a redo list, with unique_ptr ownership deleting whichever
 * command is dropped on the way.
 */
#include "app/CommandHistory.h"

CCommandHistory::~CCommandHistory()
{
    Clear();
}

void CCommandHistory::Push(CCommand* command)
{
    std::unique_ptr<CCommand> owned(command);
    if (!owned)
        return;
    // A limit of zero or less counts as 1, so the newest command is always recorded.
    const size_t limit = m_limit > 0 ? size_t(m_limit) : 1;
    while (m_undo.size() >= limit)
        m_undo.pop_front();
    m_undo.push_back(std::move(owned));
}

void CCommandHistory::Undo()
{
    if (m_undo.empty())
        return;
    // Taken off the list before it runs: if Undo fails, the local pointer deletes it on return.
    std::unique_ptr<CCommand> command = std::move(m_undo.back());
    m_undo.pop_back();
    if (command->Undo())
        m_redo.push_back(std::move(command));
}

void CCommandHistory::Redo()
{
    if (m_redo.empty())
        return;
    std::unique_ptr<CCommand> command = std::move(m_redo.back());
    m_redo.pop_back();
    // Push leaves the redo list alone, so the remaining redo steps survive; clearing them for a
    // new edit is up to the caller.
    if (command->Redo())
        Push(command.release());
}

void CCommandHistory::Clear()
{
    ClearUndo();
    ClearRedo();
}

namespace {

std::vector<CCommand*> Borrowed(const CCommandHistory::CommandList& list)
{
    std::vector<CCommand*> out;
    out.reserve(list.size());
    for (const auto& command : list)
        out.push_back(command.get());
    return out;
}

} // namespace

std::vector<CCommand*> CCommandHistory::UndoCommands() const
{
    return Borrowed(m_undo);
}

std::vector<CCommand*> CCommandHistory::RedoCommands() const
{
    return Borrowed(m_redo);
}

void CCommandHistory::ClearList(CommandList& list)
{
    // Taken out first so that a destructor that reaches the history finds the
    // list already consistent.
    CommandList doomed;
    doomed.swap(list);
    doomed.clear();
}
