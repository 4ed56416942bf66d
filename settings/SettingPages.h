#pragma once
// The page table of the designer: which setting page each type id gets, in
// the order the designer creates them, and the start-up registration that
// hands the designer its page host and its page maker.

#include <span>

class CDevDataMgr;
class CDlgSettingBase;
class CWnd;

struct SettingPageEntry {
    int typeId;
    // A new page object of the type's page class; null while the page is not
    // built (the type then shows the empty page).
    CDlgSettingBase* (*make)();
};

// Every type id that has a page, in creation order (id 0: nothing selected).
std::span<const SettingPageEntry> SettingPageTable();

// Creates one page object per entry under the page host, hidden, and
// registers it under its type id.
void CreateSettingPages(CWnd* pageHost, CDevDataMgr& registry);

// Gives the designer its page host (CDlgSettingCtrl) and the page maker
// above. The program calls it once at start-up, before the designer exists.
void RegisterSettingPages();
