// The text edit with a long text: pasting 32 767 characters (mixed Chinese,
// emoji and ASCII, or ASCII only) and committing them with Enter, and one
// keystroke typed into that text, each with the paints they cause.
#include "platform/backend/Headless.h"
#include "widgets/Edit.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

constexpr int kLength = 32767;

std::wstring LongText(bool mixed)
{
    static const wchar_t* const kPieces[] = {L"gauge 12.5 ", L"\u4EEA\u8868\u76D8", L"\U0001F600", L"\u6E29\u5EA6 ",
                                             L"needle", L"\U0001F525\u523B\u5EA6"};
    std::wstring text;
    for (size_t i = 0; text.size() < size_t(kLength); ++i)
        text += mixed ? kPieces[i % 6] : kPieces[(i % 3) * 2 == 2 ? 4 : 0];
    text.resize(kLength);
    return text;
}

void PutOnClipboard(const std::wstring& text)
{
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::memcpy(::GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_UNICODETEXT, block);
    ::CloseClipboard();
}

struct Page {
    Headless headless;
    MessageRecorder rec;
    HWND top = nullptr;
    CTextEdit edit;
    int reports = 0;

    Page()
    {
        top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 200}, nullptr, 0, 0,
                         [this](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
                             if (msg == WM_TEXT_CHANGED)
                                 ++reports;
                             return std::nullopt;
                         });
        ::SetActiveWindow(top);
        edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, RECT{10, 10, 250, 32}, CWnd::FromHandle(top), 301);
        edit.SetLimitText(kLength);
        edit.SetFocus();
        headless.RunUntilIdle();
    }
};

// Ctrl+V of the whole text into an empty edit, then Enter, with every paint.
void BM_EditPasteAndCommit(benchmark::State& state)
{
    Page page;
    PutOnClipboard(LongText(state.range(0) != 0));
    for (auto _ : state) {
        state.PauseTiming();
        page.edit.SetWindowText(L"");
        page.headless.RunUntilIdle();
        state.ResumeTiming();
        page.edit.SendMessage(WM_CHAR, 22, 0);
        page.edit.SendMessage(WM_CHAR, 13, 0);
        page.headless.RunUntilIdle();
    }
    if (page.edit.GetWindowTextLength() != kLength || page.reports == 0)
        state.SkipWithError("the paste did not arrive");
}
BENCHMARK(BM_EditPasteAndCommit)->Arg(1)->Arg(0)->ArgName("mixed")->Unit(benchmark::kMillisecond);

// One character typed in the middle of the long text, with its paint.
void BM_EditKeystrokeInLongText(benchmark::State& state)
{
    Page page;
    std::wstring text = LongText(state.range(0) != 0);
    text.resize(kLength - 1);
    page.edit.SetWindowText(text.c_str());
    page.edit.SetSel(kLength / 2, kLength / 2);
    page.headless.RunUntilIdle();
    bool typed = true;
    for (auto _ : state) {
        // A letter, then Backspace: the text keeps its length.
        page.edit.SendMessage(WM_CHAR, typed ? L'x' : 8, 0);
        typed = !typed;
        page.headless.RunUntilIdle();
    }
}
BENCHMARK(BM_EditKeystrokeInLongText)->Arg(1)->Arg(0)->ArgName("mixed")->Unit(benchmark::kMillisecond);

} // namespace
