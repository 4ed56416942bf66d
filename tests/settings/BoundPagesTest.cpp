// Every page of the page table that is built, checked from its own table:
// Load shows the sample's values, each row edits its field alone as one
// undoable step, a commit that changes nothing records nothing, the history
// keeps the last ten, bad numbers are clamped or
// refused without a trace, a cancelled or unreadable user picture changes
// nothing, and every row names a control of the page's template.

#include "tests/settings/KindPages.h"
#include "tests/settings/PageTestSupport.h"

#include "platform/win32/Dialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using page_test::PageHarness;
using page_test::RowName;
using veltrano::backend::Headless;

namespace {

// Runs the same checks on each page passed as the parameter, taking rows, kinds and fields from
// the page's own table through IBoundPage, so a new page needs no test code here. SetUp builds the
// page with its sample element and keeps the row count. The edit tests then change controls
// through the harness and compare the element's byte form before and after, together with the
// number of undo steps and what the controls show.
class BoundPages : public ::testing::TestWithParam<SettingPageEntry> {
protected:
    void SetUp() override
    {
        harness = std::make_unique<PageHarness>(headless, GetParam());
        ASSERT_NE(harness->bound, nullptr) << "the page is built on a table and has a sample";
        h = harness.get();
        rows = h->bound->RowCount();
    }
    void TearDown() override { harness.reset(); }

    // Empties the history, so that a count of 1 after the next edit can only come from that edit.
    void ClearHistory()
    {
        g_pDataMgr->m_history.Clear();
    }
    std::unique_ptr<GGauge::GObject> CloneElement() { return std::unique_ptr<GGauge::GObject>(h->element->Clone()); }

    Headless headless;
    std::unique_ptr<PageHarness> harness;
    PageHarness* h = nullptr;
    size_t rows = 0;
};

} // namespace

TEST_P(BoundPages, LoadShowsTheSampleInEveryRow)
{
    // The sample's value in each row differs from the class default, and its
    // numbers differ from each other: a row loading another row's field or a
    // default would show.
    std::unique_ptr<GGauge::GObject> blank(h->bound->NewBlankElement());
    const auto blankBytes = page_binding::ByteForm(*blank);
    std::vector<double> numbers;
    for (size_t i = 0; i < rows; ++i) {
        // Each row gets a fresh blank, so the copied field is the one thing that can differ from
        // blankBytes. Equal bytes mean the sample's value is the default.
        std::unique_ptr<GGauge::GObject> other(h->bound->NewBlankElement());
        ASSERT_TRUE(h->bound->CopyField(i, *other, *h->element)) << RowName(*h->bound, i);
        EXPECT_NE(page_binding::ByteForm(*other), blankBytes) << RowName(*h->bound, i) << ": sample holds the default";
        if (h->bound->Row(i).kind == RowKind::Number)
            numbers.push_back(h->bound->FieldOf(i, *h->element).number);
    }
    // A set drops duplicates: values 7, 9, 7 would give a size of 2 against 3.
    EXPECT_EQ(std::set<double>(numbers.begin(), numbers.end()).size(), numbers.size()) << "number rows alike";

    for (size_t i = 0; i < rows; ++i)
        EXPECT_EQ(h->RowShows(i), "");
    EXPECT_EQ(h->UndoSteps(), 0u) << "loading records nothing";
}

TEST_P(BoundPages, EachRowChangesItsFieldAloneAsOneUndoableStep)
{
    for (size_t i = 0; i < rows; ++i) {
        ClearHistory();
        const auto before = h->Bytes();
        const auto original = CloneElement();
        ASSERT_TRUE(h->ChangeRow(i)) << RowName(*h->bound, i);
        const auto after = h->Bytes();
        EXPECT_NE(after, before) << RowName(*h->bound, i) << " changed nothing";
        EXPECT_EQ(h->UndoSteps(), 1u) << RowName(*h->bound, i);
        // The element differs from before in this row's field only.
        h->bound->CopyField(i, *original, *h->element);
        EXPECT_EQ(page_binding::ByteForm(*original), after) << RowName(*h->bound, i) << " changed other fields";

        g_pDataMgr->Undo();
        // The bytes check the element and RowShows checks the page, so an undo that restored the
        // element without reloading the controls would fail.
        EXPECT_EQ(h->Bytes(), before) << RowName(*h->bound, i);
        EXPECT_EQ(h->RowShows(i), "") << "after undo";
        g_pDataMgr->Redo();
        EXPECT_EQ(h->Bytes(), after) << RowName(*h->bound, i);
        EXPECT_EQ(h->RowShows(i), "") << "after redo";
    }
}

TEST_P(BoundPages, ACommitThatChangesNothingRecordsNothing)
{
    // An empty step would push a real one out of the ten-step history.
    const auto before = h->Bytes();
    for (size_t i = 0; i < rows; ++i) {
        // The history is not cleared between rows, so one stray step also fails the rows after it;
        // the first row reported is the one to look at. Rows for which this returns false are
        // still covered by the byte check after the loop.
        if (h->RecommitRow(i)) {
            EXPECT_EQ(h->UndoSteps(), 0u) << RowName(*h->bound, i);
        }
    }
    EXPECT_EQ(h->Bytes(), before);
}

TEST_P(BoundPages, ElevenEditsLeaveTheLastTenToUndoInOrder)
{
    // A number row where there is one, else the first row.
    size_t row = 0;
    while (row < rows && h->bound->Row(row).kind != RowKind::Number)
        ++row;
    if (row == rows)
        row = 0;
    // states[0] is the element before any edit and states[n] the element after edit n, so eleven
    // edits leave twelve entries.
    std::vector<std::vector<uint8_t>> states{h->Bytes()};
    for (int edit = 0; edit < 11; ++edit) {
        ASSERT_TRUE(h->ChangeRow(row));
        states.push_back(h->Bytes());
        // If two neighbouring states were equal, an undo that did nothing could pass the loop
        // below.
        ASSERT_NE(states.back(), states[states.size() - 2]);
    }
    EXPECT_EQ(h->UndoSteps(), 10u);
    for (int undo = 1; undo <= 10; ++undo) {
        g_pDataMgr->Undo();
        // The first undo must give states[10] and the tenth states[1]. states[0] cannot be
        // reached, because the step leading back to it is gone.
        EXPECT_EQ(h->Bytes(), states[11 - size_t(undo)]) << undo << " undos";
    }
    EXPECT_FALSE(g_pDataMgr->m_history.CanUndo()) << "the first edit fell off the history";
}

TEST_P(BoundPages, BadNumbersAreClampedOrRefusedWithoutATrace)
{
    for (size_t i = 0; i < rows; ++i) {
        if (h->bound->Row(i).kind != RowKind::Number)
            continue;
        CFloatEdit& edit = *h->bound->Control(i).number;
        // Text that holds no number counts as a typed 0, which is then clamped like any other
        // value: with limits 1 to 50 the expected result is 1.
        std::vector<std::pair<std::wstring, double>> cases = {{L"abc", 0.0}, {L"", 0.0}, {L"-", 0.0}};
        if (edit.m_bClamp) {
            // Goes 1000 past each limit, so a maximum of 50 is typed as 1050 and must come back as
            // 50. An edit without clamping has no limit to test.
            cases.push_back({PageHarness::NumberText(edit.m_dMaximum + 1000, 0), edit.m_dMaximum});
            cases.push_back({PageHarness::NumberText(edit.m_dMinimum - 1000, 0), edit.m_dMinimum});
        }
        for (auto [text, typed] : cases) {
            const double expected = edit.m_bClamp ? std::clamp(typed, edit.m_dMinimum, edit.m_dMaximum) : typed;
            const auto before = h->Bytes();
            h->Type(edit, text);
            const double field = h->bound->FieldOf(i, *h->element).number;
            // The field may hold the value cut to six decimals or the full value. For an expected
            // 0.1234567 the first comparison is against 0.123456.
            const bool taken = std::fabs(field - std::trunc(expected * 1e6) / 1e6) < 1e-6 ||
                               std::fabs(field - expected) < 1e-6;
            // Refused means that the element is untouched and the control shows it again. Either
            // outcome passes, but bad text left standing beside an unchanged element does not.
            const bool refused = h->Bytes() == before && h->RowShows(i).empty();
            EXPECT_TRUE(taken || refused) << RowName(*h->bound, i) << " given \"" << CString(text.c_str()).ToUtf8()
                                          << "\" holds " << field;
        }
    }
}

TEST_P(BoundPages, CancelledOrUnreadableUserPictureChangesNothing)
{
    for (size_t i = 0; i < rows; ++i) {
        if (!h->bound->Row(i).stylePicker)
            continue;
        CBtnSelectOne& picker = *h->bound->Control(i).picker;
        const auto offered = PageHarness::Options(picker);
        // GTEST_SKIP returns from the test, so the first row with a style picker decides for the
        // whole page.
        if (std::find(offered.begin(), offered.end(), GGauge::STYLE_USER_PICTURE) == offered.end())
            GTEST_SKIP() << "no user-picture cell";
        const int style = picker.m_selectedId;
        const auto before = h->Bytes();
        // One answer for each attempt, in order: the first closes the dialog without a choice, the
        // second names a file that cannot be read.
        veltrano::shell::ScriptFileOpenAnswers({std::nullopt, std::wstring(L"/nonexistent/picture.png")});
        for (int attempt = 0; attempt < 2; ++attempt) {
            h->Pick(picker, GGauge::STYLE_USER_PICTURE);
            EXPECT_EQ(h->Bytes(), before);
            EXPECT_EQ(h->UndoSteps(), 0u);
            EXPECT_EQ(picker.m_selectedId, style) << "the picker shows the element's style again";
            EXPECT_EQ(h->page->m_pUserPicture, nullptr);
        }
        // Two requests show that both picks got as far as the file dialog. Without this, a picker
        // that ignored the pick would pass the checks above.
        EXPECT_EQ(veltrano::shell::FileOpenRequests().size(), 2u);
        return;
    }
    GTEST_SKIP() << "no style picker";
}

TEST_P(BoundPages, EveryRowNamesAControlOfItsTemplateOfTheRightKind)
{
    const DialogTemplate* t = veltrano::dialogs::FindDialogTemplate(h->page->m_nIDTemplate);
    ASSERT_NE(t, nullptr);
    std::set<int> seen;
    for (size_t i = 0; i < rows; ++i) {
        const RowShape& r = h->bound->Row(i);
        // insert reports false for an id it already holds, so two rows bound to one control fail
        // here.
        EXPECT_TRUE(seen.insert(r.id).second) << RowName(*h->bound, i) << " twice";
        const DialogControlTemplate* control = nullptr;
        for (size_t k = 0; k < t->controlCount; ++k)
            if (t->controls[k].id == r.id)
                control = &t->controls[k];
        ASSERT_NE(control, nullptr) << RowName(*h->bound, i) << " is not in template " << h->page->m_nIDTemplate;
        const std::wstring cls = control->className;
        switch (r.kind) {
        case RowKind::Number:
        case RowKind::Text: EXPECT_EQ(cls, L"Edit") << RowName(*h->bound, i); break;
        case RowKind::Check:
        case RowKind::InvertedCheck:
            EXPECT_EQ(cls, L"Button") << RowName(*h->bound, i);
            // The mask keeps only the button type, so other style bits may vary. An auto check box
            // flips its own tick when clicked.
            EXPECT_EQ(control->style & BS_TYPEMASK, DWORD(BS_AUTOCHECKBOX)) << RowName(*h->bound, i);
            break;
        default:
            EXPECT_EQ(cls, L"Static") << RowName(*h->bound, i);
            // The whole style is compared, so a placeholder given WS_VISIBLE would fail.
            EXPECT_EQ(control->style, 0x40020202u) << RowName(*h->bound, i) << " is no hidden placeholder";
            break;
        }
    }
}

// Both lists of pages run through the same tests. The prefixes have to differ, or the test names
// would clash.
INSTANTIATE_TEST_SUITE_P(Table, BoundPages, ::testing::ValuesIn(page_test::BuiltPages()), page_test::PageName);
INSTANTIATE_TEST_SUITE_P(Kinds, BoundPages, ::testing::ValuesIn(page_test::KindTestPages()), page_test::PageName);
