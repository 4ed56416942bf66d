/*
 * Tells the kinds of button apart by style bits and keeps the skinned objects of registered
 * dialogs in step with their windows. CallWndProc sees sent messages before the window does and
 * turns WM_CREATE into AttachControl and WM_NCDESTROY into DetachControl; RegisterDialog covers
 * children that exist already. Both paths share the dialog set, so a control whose parent is not
 * in it is left alone.
 */
#include "widgets/HookCtrl.h"

#include <cwctype>

BOOL CHookGroupbox::IsMatch(HWND hwnd)
{
    // The low three bits are all set for BS_GROUPBOX (7).
    return CHookCtrl<CStaticLine>::IsMatch(hwnd) && (StyleOf(hwnd) & 7) == 7;
}

BOOL CHookRadioBox::IsMatch(HWND hwnd)
{
    const DWORD style = StyleOf(hwnd);
    return CHookCtrl<CRadioBox>::IsMatch(hwnd) && ((style & 4) != 0 || (style & 9) == 9);
}

BOOL CHookCheckBox::IsMatch(HWND hwnd)
{
    const DWORD style = StyleOf(hwnd);
    // BS_AUTOCHECKBOX (3) passes: bit 2 is set and 3 & 9 is 1. A group box (7) passes too, so
    // AttachControl must try the group boxes first.
    return CHookCtrl<CCheckBox>::IsMatch(hwnd) && (style & 2) != 0 && (style & 9) != 9;
}

CHookCtrlMgr& CHookCtrlMgr::Instance()
{
    static CHookCtrlMgr instance;
    return instance;
}

CHookCtrlMgr::~CHookCtrlMgr()
{
    // Objects whose windows outlive the manager get their procedures back
    // rather than being left to route into freed memory.
    m_labels.ReleaseAll();
    m_groupBoxes.ReleaseAll();
    m_radioBoxes.ReleaseAll();
    m_checkBoxes.ReleaseAll();
}

LRESULT CALLBACK CHookCtrlMgr::CallWndProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && lParam) {
        const auto* record = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (record->message == WM_CREATE)
            Instance().AttachControl(record->hwnd);
        else if (record->message == WM_NCDESTROY)
            Instance().DetachControl(record->hwnd);
    }
    return ::CallNextHookEx(Instance().m_hHook, code, wParam, lParam);
}

void CHookCtrlMgr::RegisterDialog(HWND dialog)
{
    if (!dialog || !::IsWindow(dialog))
        return;
    m_dialogs.insert(dialog);
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        AttachControl(child);
}

BOOL CHookCtrlMgr::IsInRegisteredDialog(HWND hwnd) const
{
    HWND parent = ::GetParent(hwnd);
    // Only the immediate parent counts; a control nested deeper in a registered dialog does not
    // qualify.
    return parent && m_dialogs.count(parent) ? TRUE : FALSE;
}

void CHookCtrlMgr::AttachControl(HWND hwnd)
{
    if (!IsInRegisteredDialog(hwnd))
        return;
    if (m_labels.Attach(hwnd))
        return;
    if (m_groupBoxes.Attach(hwnd)) {
        // Only the top edge survives, converted from screen to parent coordinates; left, width and
        // height become the fixed line metrics.
        RECT rect{};
        ::GetWindowRect(hwnd, &rect);
        ::MapWindowPoints(nullptr, ::GetParent(hwnd), reinterpret_cast<LPPOINT>(&rect), 2);
        ::MoveWindow(hwnd, kGroupLineLeft, rect.top, kGroupLineWidth, kGroupLineHeight, TRUE);
        return;
    }
    m_checkBoxes.Attach(hwnd);
}

void CHookCtrlMgr::DetachControl(HWND hwnd)
{
    // A registered dialog that goes away leaves the set, so that a later
    // window given the same handle is not taken for it.
    m_dialogs.erase(hwnd);
    // Children get WM_NCDESTROY before their parent does, so the dialog is still in the set when
    // its controls are released here.
    if (!IsInRegisteredDialog(hwnd))
        return;
    if (m_labels.Detach(hwnd))
        return;
    if (m_groupBoxes.Detach(hwnd))
        return;
    m_checkBoxes.Detach(hwnd);
}
