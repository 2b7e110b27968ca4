// Memos: scroll-bar styles and the Lines that mirror the window's text.
#include <stdexcept>
#include <string>

#include "platform/ui/StdCtrls.h"
#include "tests/ui/stdctrls/StdCtrlsTestSupport.h"

namespace {

class MemoTest : public stdtest::ShownFormTest {
protected:
    // A 200 by 120 memo at (10, 10), owned by the shared form.
    TMemo* AddMemo() {
        auto* memo = New<TMemo>(form());
        memo->SetBounds(10, 10, 200, 120);
        memo->SetParent(form());
        return memo;
    }
    // The buffer has room for the terminator; resizing to the count GetWindowTextW returns drops
    // it.
    static std::wstring WindowText(HWND window) {
        std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
        return text;
    }
};

struct ScrollCase {
    TScrollStyle scrollBars;
    bool horizontal;
    bool vertical;
};

class MemoScrollBars : public MemoTest, public testing::WithParamInterface<ScrollCase> {};

TEST_P(MemoScrollBars, StyleFollowsScrollBarsAlsoAfterCreation) {
    TMemo* memo = AddMemo();
    // The first handle is kept to show that a scroll-bar change recreates the window.
    const HWND first = memo->Handle();
    int seen = 0;
    const TWndMethod original = memo->WindowProc;
    // The counter shows whether the replaced WindowProc still gets messages once the window is
    // recreated.
    memo->WindowProc = [&](TMessage& m) {
        ++seen;
        original(m);
    };
    memo->SetScrollBars(GetParam().scrollBars);
    const LONG_PTR style = ::GetWindowLongPtrW(memo->Handle(), GWL_STYLE);
    EXPECT_EQ((style & WS_HSCROLL) != 0, GetParam().horizontal);
    EXPECT_EQ((style & WS_VSCROLL) != 0, GetParam().vertical);
    EXPECT_NE(style & ES_MULTILINE, 0);
    EXPECT_NE(style & ES_WANTRETURN, 0);
    if (GetParam().scrollBars != ssNone) {
        EXPECT_NE(memo->Handle(), first) << "a new window for the new style";
        EXPECT_GT(seen, 0) << "the replaced WindowProc serves the new window";
    }
    // Restored before seen and the lambda go out of scope.
    memo->WindowProc = original;
}

INSTANTIATE_TEST_SUITE_P(Styles, MemoScrollBars,
                         testing::Values(ScrollCase{ssNone, false, false}, ScrollCase{ssHorizontal, true, false},
                                         ScrollCase{ssVertical, false, true}, ScrollCase{ssBoth, true, true}));

TEST_F(MemoTest, LinesWriteTheWindowText) {
    TMemo* memo = AddMemo();
    memo->Lines()->Add("one");
    memo->Lines()->Add("zwei \xE4\xB8\x89");
    memo->Lines()->Insert(0, "zero");
    // Lines join with CR LF in the window text, Insert(0) puts zero first, and the narrow caption
    // arrives as the wide text shown.
    EXPECT_EQ(WindowText(memo->Handle()), L"zero\r\none\r\nzwei \x4E09");
    EXPECT_EQ(::SendMessageW(memo->Handle(), EM_GETLINECOUNT, 0, 0), 3);
    memo->Lines()->Delete(1);
    memo->Lines()->Put(0, "first");
    // After Delete(1) drops one and Put(0) replaces zero, Text gives back the same narrow bytes
    // Add wrote.
    EXPECT_EQ(memo->Text(), "first\r\nzwei \xE4\xB8\x89");
}

TEST_F(MemoTest, LinesReadWhatTheUserTyped) {
    TMemo* memo = AddMemo();
    // Each character goes in as WM_CHAR with a repeat count of 1; the carriage return breaks the
    // line, so Lines reads two lines.
    for (wchar_t c : std::wstring(L"ab\rcd")) ::SendMessageW(memo->Handle(), WM_CHAR, c, 1);
    ASSERT_EQ(memo->Lines()->Count(), 2);
    EXPECT_EQ(memo->Lines()->Strings(0), "ab");
    EXPECT_EQ(memo->Lines()->Strings(1), "cd");
}

TEST_F(MemoTest, AssignedLinesBeforeTheWindowShowInIt) {
    auto* memo = New<TMemo>(form());
    TStringList source;
    source.Add("alpha");
    source.Add("beta");
    // Lines given before the memo has a parent must appear once its window exists.
    memo->SetLines(&source);
    memo->SetParent(form());
    EXPECT_EQ(WindowText(memo->Handle()), L"alpha\r\nbeta");
    EXPECT_EQ(memo->Lines()->Count(), 2);
}

TEST_F(MemoTest, ProgrammaticTextReportsOneChange) {
    TMemo* memo = AddMemo();
    int changes = 0;
    memo->OnChange = [&](TObject*) { ++changes; };
    // SetText of two lines and Assign of three lines each fire OnChange once, not once per line.
    memo->SetText("x\r\ny");
    EXPECT_EQ(changes, 1);
    TStringList lines;
    lines.Add("1");
    lines.Add("2");
    lines.Add("3");
    memo->Lines()->Assign(&lines);
    EXPECT_EQ(changes, 2);
}

TEST_F(MemoTest, BadLineIndexRaises) {
    TMemo* memo = AddMemo();
    memo->SetText("only");
    // With one line, index 1 and -1 are refused, and so is inserting at 3; the failed calls leave
    // the text as it was.
    EXPECT_THROW(memo->Lines()->Strings(1), std::out_of_range);
    EXPECT_THROW(memo->Lines()->Delete(-1), std::out_of_range);
    EXPECT_THROW(memo->Lines()->Insert(3, "x"), std::out_of_range);
    EXPECT_EQ(memo->Text(), "only");
}

}  // namespace
