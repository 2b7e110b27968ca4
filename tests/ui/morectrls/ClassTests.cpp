// Identity of the controls: window class names, the place each class takes in the skinner
// table's order, and the published properties the engine looks up by name.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/CheckBoxes.h"
#include "platform/ui/ComboBoxEx.h"
#include "platform/ui/ComboBoxes.h"
#include "platform/ui/Frames.h"
#include "platform/ui/Grids.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/SpeedButton.h"
#include "tests/ui/morectrls/MoreCtrlsTestSupport.h"

namespace {

using moretest::ShownFormTest;

// Creates T with the form as owner and parent. It returns TControl* so that every instantiation
// fits the single function-pointer type in WindowedCase.
template <class T>
TControl* Make(TWinControl* form) {
    T* control = New<T>(form);
    control->SetParent(form);
    return control;
}

struct WindowedCase {
    const char* ExpectedClass;
    // One of the Make instantiations.
    TControl* (*Create)(TWinControl*);
};

class WindowClassTest : public ShownFormTest, public testing::WithParamInterface<WindowedCase> {};

TEST_P(WindowClassTest, WindowClassIsTheFrameworkClassName) {
    // The cast relies on every class listed in the instantiation being windowed, which
    // SpeedButtonHasNoWindowOfItsOwn shows is not true of TSpeedButton, so it is left out.
    auto* control = static_cast<TWinControl*>(GetParam().Create(form()));
    // GetClassNameW truncates to the 64-wide buffer, and the buffer is zero-filled so an empty
    // answer reads as "".
    wchar_t name[64] = {};
    ::GetClassNameW(control->Handle(), name, 64);
    EXPECT_EQ(Utf8Encode(name), GetParam().ExpectedClass);
    EXPECT_STREQ(control->ClassName(), GetParam().ExpectedClass);
    // FindControl must map the native handle back to the same object.
    EXPECT_EQ(FindControl(control->Handle()), control);
}

// Each case is named after its class name, so names must stay unique and usable as test names.
INSTANTIATE_TEST_SUITE_P(
    Controls, WindowClassTest,
    testing::Values(WindowedCase{"TCheckBox", &Make<TCheckBox>}, WindowedCase{"TRadioButton", &Make<TRadioButton>},
                    WindowedCase{"TComboBox", &Make<TComboBox>}, WindowedCase{"TComboBoxEx", &Make<TComboBoxEx>},
                    WindowedCase{"TListBox", &Make<TListBox>}, WindowedCase{"TScrollBar", &Make<TScrollBar>},
                    WindowedCase{"TGroupBox", &Make<TGroupBox>}, WindowedCase{"TScrollBox", &Make<TScrollBox>},
                    WindowedCase{"TFrame", &Make<TFrame>}, WindowedCase{"TStringGrid", &Make<TStringGrid>},
                    WindowedCase{"TDrawGrid", &Make<TDrawGrid>}),
    [](const testing::TestParamInfo<WindowedCase>& info) { return std::string(info.param.ExpectedClass); });

TEST_F(ShownFormTest, SpeedButtonHasNoWindowOfItsOwn) {
    auto* button = New<TSpeedButton>(form());
    button->SetParent(form());
    EXPECT_TRUE(Is<TGraphicControl>(button));
    EXPECT_FALSE(Is<TWinControl>(button));
}

// The skinner table in its order; the engine searches it from the end and takes the first class
// the control is.
const std::vector<std::string> SkinnerTable = {
    "TCustomControl",   "TCustomFrame",    "TScrollBox",        "TCoolBar",         "TToolBar",
    "TCustomStatusBar", "TDateTimePicker", "TCustomTreeView",   "TCustomUpDown",    "TCustomHotKey",
    "TProgressBar",     "TTrackBar",       "TCustomTabControl", "TCustomGrid",      "TSpeedButton",
    "TCustomPanel",     "TCustomGroupBox", "TScrollBar",        "TCustomListControl", "TCustomListView",
    "TRadioButton",     "TCustomComboBox", "TCustomComboBoxEx", "TCustomCheckBox",  "TCustomEdit",
    "TButton",          "TCustomLabel"};

// The outer loop walks the table from its end, and the inner loop walks the class chain upward.
// The result is the last table entry that is any ancestor, not the nearest ancestor. For example,
// TGroupBox inherits from TCustomControl (entry 0), but TCustomGroupBox (entry 16) is reached
// first from the end and wins. An empty string means no ancestor is in the table.
std::string SkinnerPairOf(TClass cls) {
    for (auto entry = SkinnerTable.rbegin(); entry != SkinnerTable.rend(); ++entry)
        for (TClass c = cls; c; c = c->Parent)
            if (*entry == c->Name) return *entry;
    return "";
}

// Each pair below holds only while the more specific entry stands later in the table than every
// other ancestor of that class that is also listed.
TEST(SkinnerTableOrder, EachControlMatchesItsOwnPair) {
    const struct {
        TClass Class;
        const char* Pair;
    } cases[] = {
        {TCheckBox::StaticClass(), "TCustomCheckBox"},   {TRadioButton::StaticClass(), "TRadioButton"},
        {TComboBox::StaticClass(), "TCustomComboBox"},   {TComboBoxEx::StaticClass(), "TCustomComboBoxEx"},
        {TListBox::StaticClass(), "TCustomListControl"}, {TScrollBar::StaticClass(), "TScrollBar"},
        {TGroupBox::StaticClass(), "TCustomGroupBox"},   {TSpeedButton::StaticClass(), "TSpeedButton"},
        {TScrollBox::StaticClass(), "TScrollBox"},       {TFrame::StaticClass(), "TCustomFrame"},
        {TStringGrid::StaticClass(), "TCustomGrid"},     {TDrawGrid::StaticClass(), "TCustomGrid"},
    };
    for (const auto& c : cases) EXPECT_EQ(SkinnerPairOf(c.Class), c.Pair) << c.Class->Name;
}

// These are the inheritance facts that make the table order matter. TGroupBox and TStringGrid also
// match the early TCustomControl entry, so their own entries must come after it.
// TScrollingWinControl is not in the table at all.
TEST(SkinnerTableOrder, ContainersDeriveFromTheirFrameworkBases) {
    EXPECT_TRUE(TGroupBox::StaticClass()->InheritsFrom(TCustomControl::StaticClass()));
    EXPECT_TRUE(TStringGrid::StaticClass()->InheritsFrom(TCustomControl::StaticClass()));
    EXPECT_TRUE(TFrame::StaticClass()->InheritsFrom(TScrollingWinControl::StaticClass()));
    EXPECT_TRUE(TScrollBox::StaticClass()->InheritsFrom(TScrollingWinControl::StaticClass()));
    EXPECT_TRUE(TSpeedButton::StaticClass()->InheritsFrom(TGraphicControl::StaticClass()));
}

// --- published properties ---------------------------------------------------------------------

struct PublishedCase {
    // The class to look the property up in.
    TClass Class;
    const char* Property;
    // Compared as a string against TPropInfo::TypeName.
    const char* TypeName;  // nullptr: must not be published
};

// Builds a label such as "TCheckBox.Caption" for failure messages.
std::string Describe(const PublishedCase& c) {
    return std::string(c.Class->Name) + "." + c.Property;
}

TEST(PublishedProperties, FollowTheLists) {
    const TClass listBox = TListBox::StaticClass(), stringGrid = TStringGrid::StaticClass(),
                 drawGrid = TDrawGrid::StaticClass(), scrollBox = TScrollBox::StaticClass();
    // Rows with a type name must be published with that exact type; rows with nullptr must not be
    // found at all.
    const PublishedCase cases[] = {
        {TCheckBox::StaticClass(), "Caption", "String"},
        {TCheckBox::StaticClass(), "Color", "TColor"},
        {TCheckBox::StaticClass(), "ParentColor", "Boolean"},
        {TCheckBox::StaticClass(), "State", "TCheckBoxState"},
        {TCheckBox::StaticClass(), "BorderStyle", nullptr},
        {TRadioButton::StaticClass(), "Caption", "String"},
        {TRadioButton::StaticClass(), "Color", "TColor"},
        {TRadioButton::StaticClass(), "ParentColor", "Boolean"},
        {TRadioButton::StaticClass(), "OnDblClick", "TNotifyEvent"},
        {TRadioButton::StaticClass(), "State", nullptr},
        {listBox, "BorderStyle", "TBorderStyle"},
        {listBox, "Color", "TColor"},
        {listBox, "ParentColor", "Boolean"},
        {listBox, "BevelEdges", "TBevelEdges"},
        {stringGrid, "BorderStyle", "TBorderStyle"},
        {stringGrid, "Color", "TColor"},
        {stringGrid, "ParentColor", "Boolean"},
        {stringGrid, "BevelEdges", "TBevelEdges"},
        {stringGrid, "FixedColor", "TColor"},
        {drawGrid, "BorderStyle", "TBorderStyle"},
        {drawGrid, "BevelEdges", "TBevelEdges"},
        {drawGrid, "OnDrawCell", "TDrawCellEvent"},
        {scrollBox, "BorderStyle", "TBorderStyle"},
        {scrollBox, "Color", "TColor"},
        {scrollBox, "ParentColor", "Boolean"},
        {scrollBox, "BevelEdges", "TBevelEdges"},
        {TGroupBox::StaticClass(), "Caption", "String"},
        {TGroupBox::StaticClass(), "Color", "TColor"},
        {TGroupBox::StaticClass(), "ParentColor", "Boolean"},
        {TGroupBox::StaticClass(), "BorderStyle", nullptr},
        {TFrame::StaticClass(), "Color", "TColor"},
        {TFrame::StaticClass(), "ParentColor", "Boolean"},
        {TFrame::StaticClass(), "BorderStyle", nullptr},
        {TSpeedButton::StaticClass(), "Caption", "String"},
        {TSpeedButton::StaticClass(), "Glyph", "TBitmap"},
        {TSpeedButton::StaticClass(), "NumGlyphs", "Integer"},
        {TSpeedButton::StaticClass(), "Layout", "TButtonLayout"},
        {TSpeedButton::StaticClass(), "Margin", "Integer"},
        {TSpeedButton::StaticClass(), "Spacing", "Integer"},
        {TSpeedButton::StaticClass(), "WordWrap", nullptr},
        {TComboBox::StaticClass(), "Style", "TComboBoxStyle"},
        {TComboBox::StaticClass(), "BorderStyle", nullptr},
        {TComboBoxEx::StaticClass(), "Style", "TComboBoxExStyle"},
        {TScrollBar::StaticClass(), "Kind", "TScrollBarKind"},
    };
    for (const PublishedCase& c : cases) {
        // A null result is treated as "not published".
        const TPropInfo* info = GetPropInfo(c.Class, c.Property);
        if (!c.TypeName) {
            EXPECT_EQ(info, nullptr) << Describe(c) << " must not be published";
            continue;
        }
        // ASSERT ends the test here, so a missing property is never dereferenced on the next line.
        ASSERT_NE(info, nullptr) << Describe(c);
        EXPECT_EQ(info->TypeName(), c.TypeName) << Describe(c);
    }
}

TEST(PublishedProperties, BorderStyleIsSingleAndBevelEdgesFullByDefault) {
    // Made without owner or parent, so these are the plain defaults, read back by property name.
    TOwned<TListBox> listBox = MakeOwned<TListBox>();
    TOwned<TStringGrid> grid = MakeOwned<TStringGrid>();
    TOwned<TScrollBox> scrollBox = MakeOwned<TScrollBox>();
    const TObject* objects[] = {listBox.get(), grid.get(), scrollBox.get()};
    for (const TObject* object : objects) {
        EXPECT_EQ(GetOrdProp(object, "BorderStyle"), bsSingle) << object->ClassName();
        // BevelEdges is a set, so the ordinal value is its bit mask with all four edges set.
        EXPECT_EQ(GetOrdProp(object, "BevelEdges"), (TBevelEdges{beLeft, beTop, beRight, beBottom}.Bits()))
            << object->ClassName();
    }
}

TEST(PublishedProperties, CaptionIsTheUtf8StringKind) {
    // Looks up Caption without a null check, relying on it being published, as FollowTheLists
    // checks.
    EXPECT_EQ(GetPropInfo(TCheckBox::StaticClass(), "Caption")->Kind(), tkLString);
    EXPECT_EQ(GetPropInfo(TSpeedButton::StaticClass(), "Caption")->Kind(), tkLString);
    EXPECT_EQ(GetPropInfo(TGroupBox::StaticClass(), "Caption")->Kind(), tkLString);
}

}  // namespace
