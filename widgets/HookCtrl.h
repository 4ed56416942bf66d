#pragma once
// Re-skins the plain controls of registered dialogs without code in each
// page: a per-thread hook on sent messages watches WM_CREATE and
// WM_NCDESTROY, and one registry per kind of control subclasses every
// static, group box and check box of a registered dialog with the skinned
// class, present or created later, and releases it when the control goes.

#include "platform/base/TextConvert.h"
#include "platform/mfc/Afx.h"
#include "widgets/CheckBox.h"
#include "widgets/Label.h"

#include <map>
#include <set>
#include <string>

// The registry of one kind of re-skinned control; it owns the objects.
template <class T>
class CHookCtrl {
public:
    explicit CHookCtrl(std::wstring className) : m_className(std::move(className)) {}
    virtual ~CHookCtrl() = default;
    CHookCtrl(const CHookCtrl&) = delete;
    CHookCtrl& operator=(const CHookCtrl&) = delete;

    // The window's class name equals the registry's, ignoring case; an empty
    // name accepts every class.
    virtual BOOL IsMatch(HWND hwnd);

    // Subclasses a matching window with a new T; TRUE also when it is
    // attached already (nothing new is made).
    BOOL Attach(HWND hwnd);
    // Unsubclasses and deletes the window's object; FALSE when none is held.
    BOOL Detach(HWND hwnd);
    // Lets go of every object: windows still alive get their procedure back.
    void ReleaseAll();

    T* Find(HWND hwnd) const
    {
        auto it = m_controls.find(hwnd);
        return it == m_controls.end() ? nullptr : it->second;
    }
    size_t Count() const { return m_controls.size(); }

protected:
    static DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_STYLE)); }

    std::wstring m_className;
    std::map<HWND, T*> m_controls;
};

class CHookGroupbox : public CHookCtrl<CStaticLine> {
public:
    CHookGroupbox() : CHookCtrl<CStaticLine>(L"Button") {}
    BOOL IsMatch(HWND hwnd) override;
};

class CHookRadioBox : public CHookCtrl<CRadioBox> {
public:
    CHookRadioBox() : CHookCtrl<CRadioBox>(L"Button") {}
    BOOL IsMatch(HWND hwnd) override;
};

class CHookCheckBox : public CHookCtrl<CCheckBox> {
public:
    CHookCheckBox() : CHookCtrl<CCheckBox>(L"Button") {}
    BOOL IsMatch(HWND hwnd) override;
};

class CHookCtrlMgr {
public:
    // The group-box line every attached group box is moved to.
    static constexpr int kGroupLineLeft = 6;
    static constexpr int kGroupLineWidth = 525;
    static constexpr int kGroupLineHeight = 18;

    static CHookCtrlMgr& Instance();

    // The hook procedure (WH_CALLWNDPROC); passes every call on.
    static LRESULT CALLBACK CallWndProc(int code, WPARAM wParam, LPARAM lParam);

    // Registers a dialog and re-skins its present children.
    void RegisterDialog(HWND dialog);
    BOOL IsInRegisteredDialog(HWND hwnd) const;
    BOOL IsRegisteredDialog(HWND hwnd) const { return m_dialogs.count(hwnd) != 0; }
    void AttachControl(HWND hwnd);
    void DetachControl(HWND hwnd);

    HHOOK m_hHook = nullptr; // written by whoever installs the hook
    CHookCtrl<CStaticLabel> m_labels{L"Static"};
    CHookGroupbox m_groupBoxes;
    CHookRadioBox m_radioBoxes;
    CHookCheckBox m_checkBoxes;
    std::set<HWND> m_dialogs;

    CHookCtrlMgr(const CHookCtrlMgr&) = delete;
    CHookCtrlMgr& operator=(const CHookCtrlMgr&) = delete;

private:
    CHookCtrlMgr() = default;
    ~CHookCtrlMgr();
};

// --- template members -------------------------------------------------------------

template <class T>
BOOL CHookCtrl<T>::IsMatch(HWND hwnd)
{
    if (m_className.empty())
        return TRUE;
    wchar_t name[41] = {};
    const int length = ::GetClassNameW(hwnd, name, 41);
    if (length <= 0)
        return FALSE;
    std::wstring got(name, static_cast<size_t>(length));
    if (got.size() != m_className.size())
        return FALSE;
    for (size_t i = 0; i < got.size(); ++i) {
        if (veltrano::text::AsciiLower(got[i]) != veltrano::text::AsciiLower(m_className[i]))
            return FALSE;
    }
    return TRUE;
}

template <class T>
BOOL CHookCtrl<T>::Attach(HWND hwnd)
{
    if (!hwnd || !IsMatch(hwnd))
        return FALSE;
    if (m_controls.count(hwnd))
        return TRUE;
    auto* control = new T;
    if (!control->SubclassWindow(hwnd)) {
        delete control;
        return FALSE;
    }
    m_controls[hwnd] = control;
    return TRUE;
}

template <class T>
BOOL CHookCtrl<T>::Detach(HWND hwnd)
{
    auto it = m_controls.find(hwnd);
    if (it == m_controls.end())
        return FALSE;
    T* control = it->second;
    m_controls.erase(it);
    if (control->m_hWnd) {
        if (::IsWindow(control->m_hWnd))
            control->UnsubclassWindow();
        else
            control->CWnd::Detach();
    }
    delete control;
    return TRUE;
}

template <class T>
void CHookCtrl<T>::ReleaseAll()
{
    while (!m_controls.empty())
        Detach(m_controls.begin()->first);
}
