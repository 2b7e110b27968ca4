// The two skinner tables: which skinner class a control or a raw window gets.
#include <string>

#include "platform/ui/StdCtrls.h"
#include "tests/skinners/SkinnerTestSupport.h"

namespace skintest {
namespace {

// Fixture for the two lookup tables. Its helpers build the table's choice for a control or a key,
// name its class, check the binding, and free the skinner again.
class SkinnerTableTest : public SkinnerTest {
protected:
    // Creates the table's skinner for control and says which class it is ("" for none); the
    // skinner is restored and freed again.
    std::string SkinnerFor(TControl* control) {
        TvelSkinControlIntf* skinner = CreateControlSkinner(control, &owner());
        std::string name;
        if (!skinner) return name;
        if (dynamic_cast<RecordingSkinner*>(skinner)) name = "Recording";
        else if (dynamic_cast<ThirdSkinner*>(skinner)) name = "Third";
        else if (dynamic_cast<OtherSkinner*>(skinner)) name = "Other";
        else name = "?";
        // The skinner must be bound to the control that was passed in, not to some other control
        // of the same class.
        EXPECT_EQ(skinner->SkinnedControl(), control);
        skinner->RestoreWindowProc();
        skinner->Detach();
        delete skinner;
        return name;
    }
    // Same as SkinnerFor for raw windows. A raw skinner reports the window handle and no control,
    // and Detach followed by delete is enough to release it.
    std::string WndSkinnerFor(const std::string& key, HWND window) {
        TvelSkinControlIntf* skinner = CreateWndSkinner(key, window, &owner());
        std::string name;
        if (!skinner) return name;
        name = dynamic_cast<RecordingWndSkinner*>(skinner) ? "Recording"
               : dynamic_cast<OtherWndSkinner*>(skinner)  ? "Other"
                                                          : "?";
        EXPECT_EQ(skinner->GetHandle(), window);
        EXPECT_EQ(skinner->SkinnedControl(), nullptr);
        skinner->Detach();
        delete skinner;
        return name;
    }
};

// Among the registered pairs whose class the control inherits from, the last one registered wins,
// however general it is. TEdit is not a TButton, and TMemo is not a base of either control.
TEST_F(SkinnerTableTest, LastRegisteredPairTheControlInheritsFromWins) {
    TestButton* button = AddButton(10, 10, 80, 25);
    auto* edit = New<TEdit>(form());
    edit->SetParent(form());

    struct Case {
        const char* what;
        void (*fill)();
        std::string button, edit;
    };
    const Case cases[] = {
        {"empty table", [] {}, "", ""},
        {"only a pair for buttons",
         [] { RegisterSkinner<TButton, OtherSkinner>(); }, "Other", ""},
        {"specific pair first, general pair last: the last wins even for a button",
         [] {
             RegisterSkinner<TButton, OtherSkinner>();
             RegisterSkinner<TWinControl, ThirdSkinner>();
         },
         "Third", "Third"},
        {"general pair first, specific pair last",
         [] {
             RegisterSkinner<TWinControl, ThirdSkinner>();
             RegisterSkinner<TButton, OtherSkinner>();
         },
         "Other", "Third"},
        {"the same class twice: the later pair",
         [] {
             RegisterSkinner<TButton, OtherSkinner>();
             RegisterSkinner<TButton, RecordingSkinner>();
         },
         "Recording", ""},
        {"a pair of a class nobody here inherits from",
         [] { RegisterSkinner<TMemo, OtherSkinner>(); }, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Registrations accumulate, so each case empties both tables before filling them.
        ClearSkinnerTables();
        c.fill();
        EXPECT_EQ(SkinnerFor(button), c.button);
        EXPECT_EQ(SkinnerFor(edit), c.edit);
    }
    // A null control gets no skinner at all rather than raising an error.
    EXPECT_EQ(CreateControlSkinner(nullptr, &owner()), nullptr);
}

TEST_F(SkinnerTableTest, RegistrationCountsAndClearing) {
    RegisterSkinner<TButton, OtherSkinner>();
    RegisterSkinner<TEdit, OtherSkinner>();
    RegisterWndSkinner<OtherWndSkinner>("Button");
    // Only the two control pairs are counted in the first table; the raw key is counted separately
    // in the second.
    EXPECT_EQ(SkinnerClassCount(), 2);
    EXPECT_EQ(WndSkinnerClassCount(), 1);
    ClearSkinnerTables();
    EXPECT_EQ(SkinnerClassCount(), 0);
    EXPECT_EQ(WndSkinnerClassCount(), 0);
}

TEST_F(SkinnerTableTest, TheSkinnerIsMadeOnTheControlAndInitialized) {
    TestButton* button = AddButton(10, 10, 80, 25);
    RegisterSkinner<TButton, RecordingSkinner>();
    TvelSkinControlIntf* made = CreateControlSkinner(button, &owner());
    auto* skinner = dynamic_cast<RecordingSkinner*>(made);
    ASSERT_NE(skinner, nullptr);
    // The new skinner holds the control, the owner as its window, and the engine taken from that
    // owner. It starts with State 0, not detached, and its message path already in place.
    EXPECT_EQ(skinner->Control, button);
    EXPECT_EQ(skinner->Window, &owner());
    EXPECT_EQ(skinner->Engine, engine());
    EXPECT_EQ(skinner->State, 0);
    EXPECT_FALSE(skinner->Detached);
    EXPECT_TRUE(Logged("Initialize(installed)"));
    EXPECT_TRUE(skinner->MessagePathInstalled());
    skinner->RestoreWindowProc();
    delete made;
}

// Raw keys follow the opposite rule to control pairs: the first equal key wins. Keys match whole
// and case-sensitively, and only their first 67 characters are kept.
TEST_F(SkinnerTableTest, RawKeysFirstEqualRecordWinsAndKeysAreCutTo67) {
    HWND window = AddRawWindow(10, 60, 80, 25);
    // This key is 67 'K's followed by extra text, so cutting it to 67 characters leaves exactly
    // std::string(67, 'K').
    const std::string longKey = std::string(67, 'K') + "tail beyond the kept length";
    struct Case {
        const char* what;
        void (*fill)(const std::string& longKey);
        std::string key;
        std::string expected;
    };
    const Case cases[] = {
        {"empty table", [](const std::string&) {}, "Button", ""},
        {"first equal key wins",
         [](const std::string&) {
             RegisterWndSkinner<OtherWndSkinner>("Button");
             RegisterWndSkinner<RecordingWndSkinner>("Button");
         },
         "Button", "Other"},
        {"keys are compared whole, not as prefixes",
         [](const std::string&) { RegisterWndSkinner<OtherWndSkinner>("Button"); }, "Button1", ""},
        {"case matters",
         [](const std::string&) { RegisterWndSkinner<OtherWndSkinner>("Button"); }, "button", ""},
        {"a long key is kept as its first 67 characters",
         [](const std::string& k) { RegisterWndSkinner<RecordingWndSkinner>(k); }, std::string(67, 'K'),
         "Recording"},
        {"a long key looked up meets the record it was cut to",
         [](const std::string& k) { RegisterWndSkinner<RecordingWndSkinner>(k); }, longKey, "Recording"},
        {"66 characters are another key",
         [](const std::string& k) { RegisterWndSkinner<RecordingWndSkinner>(k); }, std::string(66, 'K'), ""},
        {"later different key does not hide an earlier match",
         [](const std::string&) {
             RegisterWndSkinner<RecordingWndSkinner>("Edit");
             RegisterWndSkinner<OtherWndSkinner>("Button");
         },
         "Edit", "Recording"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearSkinnerTables();
        c.fill(longKey);
        EXPECT_EQ(WndSkinnerFor(c.key, window), c.expected);
    }
}

}  // namespace
}  // namespace skintest
