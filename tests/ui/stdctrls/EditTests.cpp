// Edits: colours on the screen, read-only and length limits as the native edit applies them,
// change notification and selection in code points.
#include <string>

#include "platform/ui/StdCtrls.h"
#include "tests/ui/stdctrls/StdCtrlsTestSupport.h"

namespace {

using stdtest::ProcessFor;

class EditTest : public stdtest::ShownFormTest {
protected:
    TEdit* AddEdit() {
        auto* edit = New<TEdit>(form());
        edit->SetBounds(10, 10, 150, 24);
        edit->SetParent(form());
        return edit;
    }
    static void Type(TCustomEdit* edit, const std::wstring& text) {
        // Each wchar_t goes as its own WM_CHAR with a repeat count of 1. The text is sent straight
        // to the native edit, so it passes through ReadOnly and MaxLength as the control applies
        // them.
        for (wchar_t c : text) ::SendMessageW(edit->Handle(), WM_CHAR, c, 1);
    }
};

struct ColorCase {
    const char* name;
    TColor color;
    bool readOnly;  // read-only edits ask their parent with WM_CTLCOLORSTATIC
};

class EditColors : public EditTest, public testing::WithParamInterface<ColorCase> {};

TEST_P(EditColors, BackgroundShowsColor) {
    TEdit* edit = AddEdit();
    edit->SetColor(GetParam().color);
    edit->SetReadOnly(GetParam().readOnly);
    edit->SetText("ab");
    Settle();
    const auto shot = stdtest::CaptureScreen(stdtest::ScreenRectOf(*edit));
    // Far right of the text, inside the client edge.
    EXPECT_EQ(shot->Pixel(shot->Width() - 6, shot->Height() / 2), ColorToRGB(GetParam().color));
}

INSTANTIATE_TEST_SUITE_P(Colors, EditColors,
                         testing::Values(ColorCase{"Aqua", clAqua, false}, ColorCase{"InfoBk", clInfoBk, false},
                                         ColorCase{"InfoBkReadOnly", clInfoBk, true},
                                         ColorCase{"AquaReadOnly", clAqua, true}),
                         [](const testing::TestParamInfo<ColorCase>& info) { return info.param.name; });

TEST_F(EditTest, SingleBorderIsTheClientEdge) {
    TEdit* edit = AddEdit();
    // The default single border shows as WS_EX_CLIENTEDGE; bsNone removes it, and the edit stays
    // single-line.
    EXPECT_NE(::GetWindowLongPtrW(edit->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    edit->SetBorderStyle(bsNone);
    EXPECT_EQ(::GetWindowLongPtrW(edit->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    EXPECT_EQ(::GetWindowLongPtrW(edit->Handle(), GWL_STYLE) & ES_MULTILINE, 0);
}

TEST_F(EditTest, ReadOnlyRefusesTypingUntilCleared) {
    TEdit* edit = AddEdit();
    edit->SetText("keep");
    edit->SetReadOnly(true);
    EXPECT_NE(::GetWindowLongPtrW(edit->Handle(), GWL_STYLE) & ES_READONLY, 0);
    ::SendMessageW(edit->Handle(), EM_SETSEL, 4, 4);
    Type(edit, L"xy");
    EXPECT_EQ(edit->Text(), "keep");

    edit->SetReadOnly(false);
    Type(edit, L"xy");
    EXPECT_EQ(edit->Text(), "keepxy");
}

TEST_F(EditTest, ReadOnlyBeforeTheWindowExistsIsCreatedReadOnly) {
    auto* edit = New<TEdit>(form());
    edit->SetReadOnly(true);
    edit->SetParent(form());
    EXPECT_NE(::GetWindowLongPtrW(edit->Handle(), GWL_STYLE) & ES_READONLY, 0);
}

TEST_F(EditTest, MaxLengthLimitsTypingBeforeAndAfterCreation) {
    auto* early = New<TEdit>(form());
    early->SetMaxLength(5);
    early->SetParent(form());
    TEdit* late = AddEdit();
    late->SetMaxLength(3);
    // early gets its limit before its window exists and late after. Typing 8 characters should
    // leave "abcde" and "abc" respectively.
    for (auto [edit, limit] : {std::pair{early, 5}, std::pair{late, 3}}) {
        EXPECT_EQ(::SendMessageW(edit->Handle(), EM_GETLIMITTEXT, 0, 0), limit);
        Type(edit, L"abcdefgh");
        EXPECT_EQ(edit->Text(), std::string("abcdefgh").substr(0, static_cast<std::size_t>(limit)));
    }
    // The refused -1 leaves the earlier limit of 3 in place.
    EXPECT_THROW(late->SetMaxLength(-1), EInvalidOperation);
    EXPECT_EQ(late->MaxLength(), 3);
}

TEST_F(EditTest, OnChangeFollowsTypingAndTextButNotCreation) {
    auto* edit = New<TEdit>(form());
    int changes = 0;
    edit->OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, edit);
        ++changes;
    };
    edit->SetText("start");
    // Whatever SetText fired before the window existed is counted out; the check is only that
    // creating the window adds no change.
    const int beforeWindow = changes;
    edit->SetParent(form());
    edit->HandleNeeded();
    EXPECT_EQ(changes, beforeWindow);
    EXPECT_EQ(edit->Text(), "start");

    // One typed character and one SetText each add exactly one change.
    Type(edit, L"x");
    EXPECT_EQ(changes, beforeWindow + 1);
    edit->SetText("new");
    EXPECT_EQ(changes, beforeWindow + 2);
}

TEST_F(EditTest, TypingMarksModified) {
    TEdit* edit = AddEdit();
    edit->SetText("a");
    EXPECT_FALSE(edit->Modified());
    Type(edit, L"b");
    EXPECT_TRUE(edit->Modified());
    edit->SetModified(false);
    EXPECT_FALSE(edit->Modified());
}

// Positions count code points of the UTF-8 text, also past characters outside the BMP.
TEST_F(EditTest, SelectionCountsCodePoints) {
    TEdit* edit = AddEdit();
    // Code-point indexes are a 0, U+1F600 1, b 2, U+4E2D 3 and z 4. Start 2 with length 2 selects
    // b and U+4E2D, and SelectAll counts 5, although UTF-16 would count 6 because of the surrogate
    // pair.
    edit->SetText("a\xF0\x9F\x98\x80" "b\xE4\xB8\xADz");  // a, U+1F600, b, U+4E2D, z
    edit->SetSelStart(2);
    edit->SetSelLength(2);
    EXPECT_EQ(edit->SelStart(), 2);
    EXPECT_EQ(edit->SelLength(), 2);
    EXPECT_EQ(edit->SelText(), "b\xE4\xB8\xAD");
    edit->SelectAll();
    EXPECT_EQ(edit->SelLength(), 5);
    EXPECT_THROW(edit->SetSelStart(-1), EInvalidOperation);
}

TEST_F(EditTest, ImeModeIsStoredAndPublished) {
    TEdit* edit = AddEdit();
    EXPECT_EQ(edit->ImeMode(), imDontCare);
    // Set by name through SetOrdProp, so the test fails unless ImeMode is reachable as a published
    // property.
    SetOrdProp(edit, "ImeMode", imSAlpha);
    EXPECT_EQ(edit->ImeMode(), imSAlpha);
}

}  // namespace
