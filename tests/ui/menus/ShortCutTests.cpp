// Shortcut values, their names and the menu's shortcut dispatch; accelerator marks in captions.
#include <gtest/gtest.h>

#include "tests/ui/menus/MenuTestSupport.h"

namespace {

// A shortcut and its text, checked in both directions.
struct NamedShortCut {
    TShortCut ShortCut;
    const char* Text;
};

// Generated text lists modifiers as Shift, Ctrl, Alt, and uses short key names such as Del and
// PgUp.
const NamedShortCut NamedShortCuts[] = {
    {scCtrl | 'S', "Ctrl+S"},
    {scShift | scCtrl | VK_F1, "Shift+Ctrl+F1"},
    {scAlt | VK_RETURN, "Alt+Enter"},
    {scShift | scCtrl | scAlt | 'Z', "Shift+Ctrl+Alt+Z"},
    {VK_DELETE, "Del"},
    {VK_INSERT, "Ins"},
    {VK_PRIOR, "PgUp"},
    {VK_NEXT, "PgDn"},
    {VK_ESCAPE, "Esc"},
    {VK_SPACE, "Space"},
    {VK_TAB, "Tab"},
    {VK_BACK, "Bksp"},
    {VK_HOME, "Home"},
    {VK_END, "End"},
    {VK_LEFT, "Left"},
    {VK_UP, "Up"},
    {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},
    {'A', "A"},
    {'7', "7"},
    {VK_F12, "F12"},
    {scCtrl | VK_NUMPAD5, "Ctrl+Num 5"},
};

TEST(ShortCutTextTest, NamesAndTheirInverse) {
    for (const NamedShortCut& n : NamedShortCuts) {
        SCOPED_TRACE(n.Text);
        EXPECT_EQ(ShortCutToText(n.ShortCut), n.Text);
        EXPECT_EQ(TextToShortCut(n.Text), n.ShortCut);
    }
    // Zero, meaning no shortcut, gives empty text.
    EXPECT_EQ(ShortCutToText(0), "");
}

// Parsing ignores case and modifier order. Any text it cannot read gives 0, including empty text,
// a trailing "+", an unknown key name and a two-letter key.
TEST(ShortCutTextTest, ReadingIgnoresCaseAndModifierOrderAndRejectsUnknownText) {
    const NamedShortCut cases[] = {
        {scCtrl | 'S', "ctrl+s"},
        {scShift | scCtrl | VK_F1, "SHIFT+ctrl+f1"},
        {scShift | scCtrl | 'A', "Ctrl+Shift+A"},
        {scAlt | VK_RETURN, "alt+ENTER"},
        {0, ""},
        {0, "Ctrl+"},
        {0, "Foo"},
        {0, "Ctrl+NoSuchKey"},
        {0, "Ctrl+SS"},
    };
    for (const NamedShortCut& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(TextToShortCut(c.Text), c.ShortCut);
    }
}

// ShortCut keeps only Shift, Ctrl and Alt from the state, and gives 0 for a value that is not a
// virtual key. ShortCutToKey splits a shortcut back into key and state.
TEST(ShortCutTextTest, KeysAndShiftStates) {
    EXPECT_EQ(ShortCut('S', ssCtrl), scCtrl | 'S');
    EXPECT_EQ(ShortCut(VK_F5, ssShift | ssAlt), scShift | scAlt | VK_F5);
    EXPECT_EQ(ShortCut(VK_F5, ssLeft), VK_F5) << "mouse buttons are no modifiers";
    EXPECT_EQ(ShortCut(0x1234, 0), 0) << "not a virtual key";
    WORD key = 0;
    TShiftState shift = 0;
    ShortCutToKey(scShift | scCtrl | VK_HOME, key, shift);
    EXPECT_EQ(key, VK_HOME);
    EXPECT_EQ(shift, static_cast<TShiftState>(ssShift | ssCtrl));
}

// "&&" is a literal ampersand and never a mark. In "A&&&B" the pair is literal and the third '&'
// marks B. A trailing '&' is dropped and marks nothing. The hotkey is returned upper-case, and a
// non-ASCII character works too.
TEST(HotkeyTest, AcceleratorMarks) {
    struct Case {
        const char* Caption;
        const char* Stripped;
        char32_t Hotkey;
    };
    const Case cases[] = {
        {"&Open", "Open", U'O'},
        {"Save &as", "Save as", U'A'},
        {"A&&B", "A&B", 0},
        {"A&&&B", "A&B", U'B'},
        {"Plain", "Plain", 0},
        {"Trailing&", "Trailing", 0},
        {"", "", 0},
        {"&文件", "文件", U'文'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption);
        EXPECT_EQ(StripHotkey(c.Caption), c.Stripped);
        EXPECT_EQ(GetHotkey(c.Caption), c.Hotkey);
    }
    EXPECT_TRUE(IsAccel(U'o', "&Open"));
    EXPECT_TRUE(IsAccel(U'O', "&open"));
    EXPECT_FALSE(IsAccel(U'p', "&Open"));
    // The literal "&&" does not make '&' an accelerator.
    EXPECT_FALSE(IsAccel(U'&', "A&&B"));
}

// --- IsShortCut ---------------------------------------------------------------------------------

class IsShortCutTest : public ::testing::Test {
protected:
    // The keyboard state is saved because HoldModifiers overwrites it for the thread, and TearDown
    // puts it back.
    void SetUp() override {
        GetKeyboardState(SavedKeys);
        for (const char* caption : {"Save", "Find", "Print (disabled)", "Print", "Exit"}) {
            TMenuItem* item = New<TMenuItem>(Owner.get());
            item->SetCaption(caption);
            item->OnClick = [this, item](TObject*) { Clicked += item->Caption() + ";"; };
            Items.push_back(item);
        }
        TMenuItem* edit = New<TMenuItem>(Owner.get());
        edit->SetCaption("Edit");
        // Find is not added here. It goes under Edit, so the search must go into sub-items.
        // Items[2] and Items[3] both use Ctrl+P, and the first of them is disabled.
        Menu->Items()->Add({Items[0], edit, Items[2], Items[3], Items[4]});
        edit->Add(Items[1]);  // nested: found anywhere in the tree
        Items[0]->SetShortCut(scCtrl | 'S');
        Items[1]->SetShortCut(scCtrl | 'F');
        Items[2]->SetShortCut(scCtrl | 'P');
        Items[2]->SetEnabled(false);
        Items[3]->SetShortCut(scCtrl | 'P');
        Items[4]->SetShortCut(scAlt | 'X');
    }
    void TearDown() override { SetKeyboardState(SavedKeys); }

    // The keyboard as the thread sees it: Ctrl and Shift held or not.
    void HoldModifiers(bool ctrl, bool shift) {
        // The high bit (0x80) marks a key as down. Both the generic and the left-side codes are
        // set.
        BYTE keys[256] = {};
        if (ctrl) keys[VK_CONTROL] = keys[VK_LCONTROL] = 0x80;
        if (shift) keys[VK_SHIFT] = keys[VK_LSHIFT] = 0x80;
        SetKeyboardState(keys);
    }

    BYTE SavedKeys[256] = {};
    TOwned<TComponent> Owner = MakeOwned<TComponent>();
    TMainMenu* Menu = New<TMainMenu>(Owner.get());
    std::vector<TMenuItem*> Items;
    std::string Clicked;
};

// Ctrl and Shift come from the thread's keyboard state, while Alt comes only from the message's
// key data. A held modifier the shortcut lacks also stops the match, and WM_CHAR is never treated
// as a shortcut.
TEST_F(IsShortCutTest, ClicksTheEnabledItemWithTheShortcut) {
    struct Case {
        const char* Name;
        UINT Msg;
        WPARAM Key;
        bool Ctrl;
        bool Shift;
        bool Alt;
        bool Found;
        const char* Clicked;
    };
    const Case cases[] = {
        {"top-level item", WM_KEYDOWN, 'S', true, false, false, true, "Save;"},
        {"nested item", WM_KEYDOWN, 'F', true, false, false, true, "Find;"},
        {"disabled twin skipped", WM_KEYDOWN, 'P', true, false, false, true, "Print;"},
        {"alt from the key data", WM_SYSKEYDOWN, 'X', false, false, true, true, "Exit;"},
        {"missing modifier", WM_KEYDOWN, 'S', false, false, false, false, ""},
        {"extra modifier", WM_KEYDOWN, 'S', true, true, false, false, ""},
        {"alt not held", WM_KEYDOWN, 'X', false, false, false, false, ""},
        {"not a key message", WM_CHAR, 'S', true, false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Clicked.clear();
        HoldModifiers(c.Ctrl, c.Shift);
        // The key data's repeat count is 1, with AltMask added when Alt is meant to be down.
        TMessage message = MakeMessage(c.Msg, c.Key, c.Alt ? AltMask | 1 : 1);
        EXPECT_EQ(Menu->IsShortCut(message), c.Found);
        EXPECT_EQ(Clicked, c.Clicked);
    }
}

// When every item with the shortcut is disabled, nothing is clicked and the key is not consumed.
TEST_F(IsShortCutTest, OnlyDisabledItemsMeansNotFound) {
    Items[3]->SetEnabled(false);
    HoldModifiers(true, false);
    TMessage message = MakeMessage(WM_KEYDOWN, 'P', 1);
    EXPECT_FALSE(Menu->IsShortCut(message));
    EXPECT_EQ(Clicked, "");
}

}  // namespace
