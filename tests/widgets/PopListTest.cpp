// The pop-up list and the font face list on the headless backend: where they
// open and how far they are scrolled, wheel and strip scrolling, picking,
// the self-close on a pick or on focus loss, and what they draw.

#include "platform/backend/Headless.h"
#include "tests/widgets/WidgetPng.h"
#include "widgets/FontFacePopWnd.h"
#include "widgets/PopListWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

// The number in each text equals its index, so a picked text can be checked against the picked
// index.
std::vector<CString> Texts(int n)
{
    std::vector<CString> texts;
    for (int i = 0; i < n; ++i)
        texts.emplace_back(std::wstring(L"entry ") + std::to_wstring(i));
    return texts;
}

class PopList : public ::testing::Test {
protected:
    Headless headless;
    MessageRecorder rec;
    HWND top = nullptr;
    // Only borrows the recorder's window. It is attached in SetUp and must be detached before it
    // is destroyed, because the CWnd destructor destroys a window it still holds.
    CWnd owner;
    // What the owner saw of the pop-up while handling the pick.
    std::vector<std::pair<int, std::wstring>> picks;

    void SetUp() override
    {
        top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, 1200, 900}, nullptr, 0, 0,
                         [this](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
                             if (msg == WM_LIST_ITEM_PICKED || msg == WM_FONT_FACE_PICKED) {
                                 // The pop-up passes its own address in wParam. It is read inside
                                 // the handler, because the list closes once the pick is reported.
                                 auto* pop = reinterpret_cast<CPopListWnd*>(wParam);
                                 // Index and text are copied out, so the tests can look at them
                                 // after the list is gone.
                                 picks.emplace_back(pop->m_currentIndex, pop->m_currentText.GetString());
                                 return 0;
                             }
                             return std::nullopt;
                         });
        ASSERT_NE(top, nullptr);
        owner.Attach(top);
    }
    void TearDown() override { owner.Detach(); }

    // The tests save the window handle before any step that closes the list, and use only that
    // handle afterwards, never the returned pointer.
    CPopListWnd* Open(int n, int current, int x = 500, int y = 400)
    {
        auto* pop = new CPopListWnd;
        const auto texts = Texts(n);
        // An index out of range gives "none", which matches no "entry i" text; passing -1 is how a
        // test asks for an unknown current entry.
        const CString cur = current >= 0 && current < n ? texts[static_cast<size_t>(current)] : CString(L"none");
        EXPECT_TRUE(pop->Popup(&owner, texts, cur, x, y));
        headless.RunUntilIdle();
        return pop;
    }
    RECT WindowRect(CWnd* w)
    {
        RECT r{};
        ::GetWindowRect(w->m_hWnd, &r);
        return r;
    }
    // Coordinates are relative to the window. A failed read gives a fixed marker, so two failed
    // reads are equal and a check that the pixels differ fails.
    Gdiplus::ARGB Pixel(HWND hwnd, int x, int y)
    {
        auto pixels = headless.WindowPixels(hwnd);
        Gdiplus::Color c;
        if (!pixels || pixels->GetPixel(x, y, &c) != Gdiplus::Ok)
            return 0xDEADBEEF;
        return c.GetValue();
    }
};

} // namespace

TEST(PopListScroll, InitialScrollKeepsTheCurrentEntryInView)
{
    // In the plain list a row is 22 high and the view 176, eight rows. Twenty entries are 440
    // high, so the scroll ends at 264. With entry 9 current, 44 puts it in the last visible row;
    // with entry 15 the list is already at its end. In the font list 4464 is 200 rows of 24 less a
    // view of 336.
    const PopListMetrics list;
    const PopListMetrics font = CFontComboPopWnd::FontMetrics();
    struct Case {
        const PopListMetrics& m;
        int n, c, scroll;
    } cases[] = {
        {list, 5, 4, 0},       {list, 20, 6, 0},       {list, 20, 9, 44},     {list, 20, 15, 264},
        {list, 20, 19, 264},   {list, 8, 7, 0},        {font, 20, 3, 0},      {font, 200, 195, 4464},
        {font, 200, 100, 2232}, {font, 14, 13, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(CPopListWnd::InitialScroll(k.m, k.n, k.c), k.scroll) << k.n << " entries, current " << k.c;
}

TEST_F(PopList, OpensWithTheCurrentEntryLevelWithTheAnchor)
{
    CPopListWnd* pop = Open(20, 15);
    // m_offsetY is the scroll distance with its sign turned, zero at the top and negative further
    // down, while m_view holds the same range in positive content coordinates.
    EXPECT_EQ(pop->m_offsetY, -264);
    EXPECT_EQ(pop->m_view.top, 264);
    EXPECT_EQ(pop->m_view.bottom, 440);
    const RECT r = WindowRect(pop);
    // The window starts 10 left of the anchor. Its height of 226 is the 21 above the rows, the
    // view of 176 and 29 below.
    EXPECT_EQ(r.left, 490);
    EXPECT_EQ(r.right - r.left, 180);
    EXPECT_EQ(r.bottom - r.top, 226);
    // Entry 15's row starts at the anchor's y - 3.
    EXPECT_EQ(r.top + 21 + 15 * 22 - 264, 397);
    EXPECT_EQ(::GetFocus(), pop->m_hWnd);
    // The high half of the style is exactly WS_POPUP and WS_VISIBLE, so there is no caption or
    // system border to shift the client coordinates used here.
    EXPECT_EQ(pop->GetStyle() & 0xFFFF0000u, 0x90000000u);
    EXPECT_TRUE(::GetWindowLongW(pop->m_hWnd, GWL_EXSTYLE) & WS_EX_LAYERED);
    // Entries 12..19 are the visible ones.
    EXPECT_EQ(pop->EntryAt(50, 21 + 2), 12);
    // The hit test adds the scroll: (177 - 21 + 264) / 22 is 19 when rounded down.
    EXPECT_EQ(pop->EntryAt(50, 21 + 7 * 22 + 2), 19);
    if (auto pixels = headless.WindowPixels(pop->m_hWnd))
        WriteZoomedPng(*pixels, 0, 0, 180, 226, 2, "widgets-poplist-scrolled");
}

TEST_F(PopList, AnchoredNearTheScreenBottomMovesUpIntoTheWorkArea)
{
    CPopListWnd* pop = Open(20, 15, 500, 1030);
    const RECT r = WindowRect(pop);
    EXPECT_EQ(r.bottom, 1040); // the headless work area ends at 1040
    // Without the limit the window would span 940 to 1166. Moving it up to end at 1040 puts its
    // top at 814 and entry 15's row at 901, so the row gives up its place level with the anchor.
    EXPECT_NE(r.top + 21 + 15 * 22 - 264, 1027);
}

TEST_F(PopList, WheelScrollsInStepsOf24WithinTheContent)
{
    CPopListWnd* pop = Open(10, 0);
    RECT r = WindowRect(pop);
    // The pointer is put over the rows first, so the wheel turns happen above the list.
    headless.MoveMouse(r.left + 50, r.top + 60);
    std::vector<int> offsets;
    for (int i = 0; i < 3; ++i) {
        headless.Wheel(-120);
        headless.RunUntilIdle();
        offsets.push_back(pop->m_offsetY);
    }
    // Ten entries are 220 high in a view of 176, leaving 44 to scroll. The second step would reach
    // 48 and is cut to 44; the third changes nothing.
    EXPECT_EQ(offsets, (std::vector<int>{-24, -44, -44}));
    EXPECT_EQ(pop->m_view.top, 44);
    headless.Wheel(120);
    headless.RunUntilIdle();
    // Going back also counts from the shortened position: -44 + 24 is -20, and the next step stops
    // at 0.
    EXPECT_EQ(pop->m_offsetY, -20);
    headless.Wheel(120);
    headless.RunUntilIdle();
    EXPECT_EQ(pop->m_offsetY, 0);
}

TEST_F(PopList, FiveEntriesNeitherScrollNorShowActiveStrips)
{
    CPopListWnd* pop = Open(5, 2);
    RECT r = WindowRect(pop);
    // The point (88, 10) lies in the up strip; its colour is kept to show at the end that the
    // strip never became active.
    const Gdiplus::ARGB upBefore = Pixel(pop->m_hWnd, 88, 10);
    headless.MoveMouse(r.left + 50, r.top + 60);
    headless.Wheel(-120);
    headless.RunUntilIdle();
    EXPECT_EQ(pop->m_offsetY, 0);
    headless.Click(r.left + 88, r.top + 205); // the down strip
    EXPECT_EQ(pop->m_offsetY, 0);
    // A strip with nothing to scroll still takes the click, and the click must not close the list.
    EXPECT_TRUE(::IsWindow(pop->m_hWnd));
    EXPECT_EQ(Pixel(pop->m_hWnd, 88, 10), upBefore);
}

TEST_F(PopList, StripClicksScrollByWholePages)
{
    CPopListWnd* pop = Open(40, 0);
    const HWND hwnd = pop->m_hWnd;
    const Gdiplus::ARGB upInactive = Pixel(hwnd, 88, 10);
    RECT r = WindowRect(pop);
    headless.Click(r.left + 88, r.top + 205);
    // One strip click moves 336 pixels. The content is 880 high, so the offset can go down to
    // -704: the clicks give 336, 672 and then only the remaining 32.
    EXPECT_EQ(pop->m_offsetY, -336);
    EXPECT_NE(Pixel(hwnd, 88, 10), upInactive) << "the up strip shows its arrow once scrolled";
    headless.Advance(1000); // not a double click
    headless.Click(r.left + 88, r.top + 205);
    EXPECT_EQ(pop->m_offsetY, -672);
    headless.Advance(1000);
    headless.Click(r.left + 88, r.top + 205);
    EXPECT_EQ(pop->m_offsetY, -(40 * 22 - 176)) << "the last step is shortened to what remains";
    // A positive first argument scrolls toward the top: -704 + 604 is -100.
    pop->ScrollBy(1, 604); // to 100 pixels from the top
    EXPECT_EQ(pop->m_offsetY, -100);
    headless.Advance(1000);
    headless.Click(r.left + 88, r.top + 10);
    // Only 100 pixels remain above, so the upward step is shortened too and the strip loses its
    // arrow.
    EXPECT_EQ(pop->m_offsetY, 0);
    EXPECT_EQ(Pixel(hwnd, 88, 10), upInactive);
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_TRUE(picks.empty());
}

TEST_F(PopList, PickingReportsThenClosesAndTheCurrentEntryOnlyCloses)
{
    CPopListWnd* pop = Open(5, 1);
    HWND hwnd = pop->m_hWnd;
    RECT r = WindowRect(pop);
    // A click below the last entry is on no entry: the list stays open.
    headless.Click(r.left + 60, r.top + 21 + 6 * 22);
    EXPECT_TRUE(::IsWindow(hwnd));
    // Aims 5 pixels into entry 3's row; 21 is where the rows begin and 22 is their height.
    headless.Click(r.left + 60, r.top + 21 + 3 * 22 + 5);
    ASSERT_EQ(picks.size(), 1u);
    // The list has already made the clicked entry current when it reports the pick, so the owner
    // reads the new index and text from it.
    EXPECT_EQ(picks[0].first, 3);
    EXPECT_EQ(picks[0].second, L"entry 3");
    EXPECT_FALSE(::IsWindow(hwnd));

    pop = Open(5, 1);
    hwnd = pop->m_hWnd;
    r = WindowRect(pop);
    headless.Click(r.left + 60, r.top + 21 + 1 * 22 + 5);
    // The count is still the 1 from the first list: clicking the entry that is already current
    // closes without a message.
    EXPECT_EQ(picks.size(), 1u);
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(PopList, AnUnknownCurrentTextMakesTheFirstEntryCurrent)
{
    CPopListWnd* pop = Open(5, -1);
    EXPECT_EQ(pop->m_currentIndex, 0);
    // The unknown text is replaced along with the index, so the two agree afterwards.
    EXPECT_EQ(pop->m_currentText, L"entry 0");
    EXPECT_EQ(pop->FindText(L"entry 4"), 4);
    // The search compares case and returns -1 when nothing matches.
    EXPECT_EQ(pop->FindText(L"ENTRY 4"), -1);
}

TEST_F(PopList, EmptyListOpensAndCloses)
{
    CPopListWnd* pop = Open(0, -1);
    HWND hwnd = pop->m_hWnd;
    RECT r = WindowRect(pop);
    // With no entries there is no row to hit, so the click neither picks nor closes; losing the
    // focus is what ends the list.
    headless.Click(r.left + 60, r.top + 40);
    EXPECT_TRUE(::IsWindow(hwnd));
    ::SetFocus(top);
    headless.RunUntilIdle();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_TRUE(picks.empty());
}

TEST_F(PopList, FocusLossClosesWithoutAPick)
{
    CPopListWnd* pop = Open(5, 1);
    HWND hwnd = pop->m_hWnd;
    ::SetFocus(top);
    // The queue is drained before the check, so the test does not depend on whether the window
    // goes at once or through a posted message.
    headless.RunUntilIdle();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_TRUE(picks.empty());
}

TEST_F(PopList, DrawsHoverCheckMarkAndText)
{
    CPopListWnd* pop = Open(5, 1);
    HWND hwnd = pop->m_hWnd;
    RECT r = WindowRect(pop);
    // x = 160 is far to the right of the short text, so the row's background is compared, at half
    // the height of entry 3's row.
    const Gdiplus::ARGB before = Pixel(hwnd, 160, 21 + 3 * 22 + 11);
    headless.MoveMouse(r.left + 60, r.top + 21 + 3 * 22 + 5);
    headless.RunUntilIdle();
    // m_hover points at an entry owned by m_entries, so it is good only as long as that entry
    // stays in the list.
    EXPECT_EQ(pop->m_hover, pop->m_entries[3].get());
    const Gdiplus::ARGB hovered = Pixel(hwnd, 160, 21 + 3 * 22 + 11);
    EXPECT_NE(hovered, before);
    if (auto pixels = headless.WindowPixels(hwnd))
        WriteZoomedPng(*pixels, 0, 0, 180, 226, 2, "widgets-poplist-hover");

    // The check mark of the current entry is white on the dark panel.
    Gdiplus::Color c;
    // Only the left end of entry 1's row is searched, x from 7 to 22 and y from 47 to 62, which
    // keeps the entry's text from standing in for the mark.
    int white = 0;
    auto pixels = headless.WindowPixels(hwnd);
    ASSERT_TRUE(pixels);
    for (int y = 21 + 22 + 4; y < 21 + 22 + 20; ++y)
        for (int x = 7; x < 23; ++x)
            if (pixels->GetPixel(x, y, &c) == Gdiplus::Ok && c.GetR() > 200 && c.GetG() > 200)
                ++white;
    EXPECT_GT(white, 5);

    // Leaving clears the hover.
    ::SendMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
    // The message is sent by hand while the pointer still rests on the row, so clearing the hover
    // must follow from the message and not from the pointer's position.
    EXPECT_EQ(pop->m_hover, nullptr);
    EXPECT_EQ(Pixel(hwnd, 160, 21 + 3 * 22 + 11), before);
}

namespace {

// The font list over a fixed set of families instead of the installed ones.
class FixedFamilies : public CFontComboPopWnd {
public:
    explicit FixedFamilies(std::vector<CString> families) : m_families(std::move(families)) {}
    // The test never calls this itself; Popup(&owner) gets its entries through the override, which
    // makes the indices independent of the fonts installed.
    void LoadFamilies() override
    {
        // Clearing first keeps a second load from adding every family twice.
        ClearItems();
        for (const CString& f : m_families)
            AddItem(f);
    }
    std::vector<CString> m_families;
};

} // namespace

TEST_F(PopList, FontListFallsBackToTahomaAndThenToNoCurrentEntry)
{
    struct Case {
        const char* name;
        std::vector<CString> families;
        CString face;
        int index;
        const wchar_t* text;
    } cases[] = {
        {"an installed face", {L"Alpha", L"Beta", L"Tahoma"}, L"Beta", 1, L"Beta"},
        {"a face not installed", {L"Alpha", L"Beta", L"Tahoma"}, L"No Such Family", 2, L"Tahoma"},
        {"an empty face", {L"Alpha", L"Beta", L"Tahoma"}, L"", 2, L"Tahoma"},
        {"neither the face nor Tahoma", {L"Alpha", L"Beta"}, L"No Such Family", -1, L"Tahoma"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        picks.clear();
        auto* pop = new FixedFamilies(c.families);
        // Tahoma is the text a new font list starts with. Each row then replaces it before
        // opening.
        EXPECT_EQ(pop->m_currentText, L"Tahoma");
        // This form of Popup takes no texts or position, so the anchor and the current face must
        // be set on the object beforehand.
        pop->m_anchorX = 300;
        pop->m_anchorY = 200;
        pop->m_currentText = c.face;
        ASSERT_TRUE(pop->Popup(&owner));
        headless.RunUntilIdle();
        HWND hwnd = pop->m_hWnd;
        const RECT r = WindowRect(pop);
        EXPECT_EQ(r.right - r.left, 254);
        EXPECT_EQ(r.bottom - r.top, 386);
        EXPECT_EQ(pop->m_currentIndex, c.index);
        // In the last row the text becomes Tahoma although no entry has that name, so an index of
        // -1 does not mean an empty text.
        EXPECT_EQ(pop->m_currentText, c.text);
        EXPECT_EQ(pop->m_offsetY, 0);
        if (c.index < 0) {
            if (auto pixels = headless.WindowPixels(hwnd))
                WriteZoomedPng(*pixels, 0, 0, 254, 386, 1, "widgets-fontlist");
        }
        // The first family: a pick unless it is the current one.
        headless.Click(r.left + 60, r.top + 21 + 5);
        EXPECT_FALSE(::IsWindow(hwnd));
        if (c.index == 0) {
            EXPECT_TRUE(picks.empty());
        } else {
            ASSERT_EQ(picks.size(), 1u);
            EXPECT_EQ(picks[0], (std::pair<int, std::wstring>{0, L"Alpha"}));
        }
        // The next row clicks at the same point; the pause keeps the two clicks from counting as a
        // double click.
        headless.Advance(1000);
    }
}

TEST_F(PopList, FontListOpensOnTheCurrentFamily)
{
    // The probe loads the installed families without opening a window, to learn the last name and
    // the count, which differ between machines.
    CFontComboPopWnd probe;
    probe.LoadFamilies();
    ASSERT_FALSE(probe.m_entries.empty());
    const CString last = probe.m_entries.back()->text;
    const int n = static_cast<int>(probe.m_entries.size());

    auto* pop = new CFontComboPopWnd;
    pop->m_anchorX = 300;
    pop->m_anchorY = 600;
    pop->m_currentText = last;
    ASSERT_TRUE(pop->Popup(&owner));
    headless.RunUntilIdle();
    EXPECT_EQ(pop->m_currentIndex, n - 1);
    // The expected scroll is computed from n because the number of families is not fixed.
    EXPECT_EQ(-pop->m_offsetY, CPopListWnd::InitialScroll(CFontComboPopWnd::FontMetrics(), n, n - 1));
    const RECT r = WindowRect(pop);
    // Pick the family in the first visible row; it is not the current one
    // when the list holds more than one family.
    const int first = pop->EntryAt(60, 21 + 5);
    ASSERT_GE(first, 0);
    headless.Click(r.left + 60, r.top + 21 + 5);
    // With a single family the first visible row is the current one, and clicking it closes the
    // list without a pick.
    if (first != n - 1) {
        ASSERT_EQ(picks.size(), 1u);
        EXPECT_EQ(picks[0].second, std::wstring(probe.m_entries[static_cast<size_t>(first)]->text.GetString()));
    }
}

TEST_F(PopList, StaysOnTheMonitorOfItsAnchor)
{
    // The second monitor lies to the right of the first and its work area is the whole screen.
    headless.SetMonitors({{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}, true},
                          {RECT{1920, 0, 3840, 1080}, RECT{1920, 0, 3840, 1080}, false}});
    CPopListWnd* pop = Open(5, 0, 3830, 400);
    const RECT r = WindowRect(pop);
    // From the anchor the window would span 3820 to 4000. It is moved left to end at 3840, so it
    // starts at 3660, still on the second monitor.
    EXPECT_EQ(r.right, 3840);
    EXPECT_EQ(r.left, 3840 - 180);
}
