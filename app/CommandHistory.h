#pragma once
// Undoable edits and the two-list history that records them. Every change to
// the gauge being edited is a command; the data manager executes it once and
// hands it to the history, which from then on owns it. A command lives in
// exactly one of the two lists until it falls off the front of a full undo
// list, its list is cleared, or an undo or redo of it fails.

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <list>
#include <memory>
#include <vector>

class CCommand {
public:
    CCommand() = default;
    CCommand(const CCommand&) = delete;
    CCommand& operator=(const CCommand&) = delete;
    virtual ~CCommand() = default;

    // Performs the change the first time.
    virtual BOOL Execute() = 0;
    // Performs it again after an undo: Apply(FALSE).
    virtual BOOL Redo() { return Apply(FALSE); }
    // Reverts it: Apply(TRUE).
    virtual BOOL Undo() { return Apply(TRUE); }
    virtual BOOL Apply(BOOL undo) = 0;
};

class CCommandHistory {
public:
    using CommandList = std::list<std::unique_ptr<CCommand>>;

    CCommandHistory() = default;
    CCommandHistory(const CCommandHistory&) = delete;
    CCommandHistory& operator=(const CCommandHistory&) = delete;
    // Deletes every command of both lists.
    ~CCommandHistory();

    // Records an executed command at the back of the undo list, deleting the
    // oldest first when the list is full; the history owns it from this call
    // on. A null command is ignored.
    void Push(CCommand* command);
    // Undoes the newest command: it moves to the redo list, or is deleted
    // when its undo fails. Nothing on an empty undo list.
    void Undo();
    // Redoes the command undone last: it is pushed again (the limit applies),
    // or deleted when its redo fails. Nothing on an empty redo list.
    void Redo();

    // Delete every command of the undo list, of the redo list, or of both
    // (undo list first), and empty them.
    void ClearUndo() { ClearList(m_undo); }
    void ClearRedo() { ClearList(m_redo); }
    void Clear();

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    size_t UndoCount() const { return m_undo.size(); }
    size_t RedoCount() const { return m_redo.size(); }
    // The command the next Undo reverts (the newest of the undo list); null
    // when there is none. The history keeps owning it.
    CCommand* NextUndo() const { return m_undo.empty() ? nullptr : m_undo.back().get(); }
    // The commands of the undo list, oldest first, and of the redo list, the
    // one undone most recently last; the history keeps owning them.
    std::vector<CCommand*> UndoCommands() const;
    std::vector<CCommand*> RedoCommands() const;
    // The most commands the undo list holds.
    int Limit() const { return m_limit; }

private:
    // Deletes every command of one list and empties it.
    static void ClearList(CommandList& list);

    // Oldest at the front, newest at the back.
    CommandList m_undo;
    // The command undone most recently at the back; unbounded.
    CommandList m_redo;
    int m_limit = 10;
};
