#include "app/CommandHistory.h"

CCommandHistory::~CCommandHistory()
{
    ClearList(m_undo);
    ClearList(m_redo);
}

void CCommandHistory::Push(CCommand* command)
{
    if (!command)
        return;
    const size_t limit = m_limit > 0 ? size_t(m_limit) : 1;
    while (m_undo.size() >= limit) {
        delete m_undo.front();
        m_undo.pop_front();
    }
    m_undo.push_back(command);
}

void CCommandHistory::Undo()
{
    if (m_undo.empty())
        return;
    CCommand* command = m_undo.back();
    m_undo.pop_back();
    if (command->Undo())
        m_redo.push_back(command);
    else
        delete command;
}

void CCommandHistory::Redo()
{
    if (m_redo.empty())
        return;
    CCommand* command = m_redo.back();
    m_redo.pop_back();
    if (command->Redo())
        Push(command);
    else
        delete command;
}

void CCommandHistory::ClearList(std::list<CCommand*>& list)
{
    // Taken out first so that a destructor that reaches the history finds the
    // list already consistent.
    std::list<CCommand*> doomed;
    doomed.swap(list);
    for (CCommand* command : doomed)
        delete command;
}
