// What the standard controls publish, by name and type: the skin engine changes its drawing by
// what it finds here, so absent properties matter as much as present ones.
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StdCtrls.h"

#include <gtest/gtest.h>

namespace {

// A row names a class and a property; a null typeName means the property must not be published,
// and kind is then unused.
struct PublishCase {
    TClass cls;
    const char* property;
    const char* typeName;  // nullptr: not published
    TTypeKind kind;
};

// Booleans are listed as tkEnumeration, TColor and integer types as tkInteger, sets as tkSet,
// strings as tkLString and events as tkMethod. Null rows pin what a class hides: TButton publishes
// no Color or Glyph, while TBitBtn publishes Glyph as TBitmap; TPanel hides the BevelEdges that
// TEdit and TMemo publish; TLabel has no BorderStyle or TabStop; TProgressBar publishes its range
// and step as Integer but no Color or BorderStyle.
const PublishCase kCases[] = {
    {TButton::StaticClass(), "Caption", "String", tkLString},
    {TButton::StaticClass(), "WordWrap", "Boolean", tkEnumeration},
    {TButton::StaticClass(), "Default", "Boolean", tkEnumeration},
    {TButton::StaticClass(), "Cancel", "Boolean", tkEnumeration},
    {TButton::StaticClass(), "ModalResult", "TModalResult", tkInteger},
    {TButton::StaticClass(), "TabStop", "Boolean", tkEnumeration},
    {TButton::StaticClass(), "OnClick", "TNotifyEvent", tkMethod},
    {TButton::StaticClass(), "Font", "TFont", tkClass},
    {TButton::StaticClass(), "Color", nullptr, tkUnknown},
    {TButton::StaticClass(), "Glyph", nullptr, tkUnknown},
    {TButton::StaticClass(), "BorderStyle", nullptr, tkUnknown},
    {TBitBtn::StaticClass(), "Glyph", "TBitmap", tkClass},
    {TBitBtn::StaticClass(), "NumGlyphs", "TNumGlyphs", tkInteger},
    {TBitBtn::StaticClass(), "Layout", "TButtonLayout", tkEnumeration},
    {TBitBtn::StaticClass(), "Margin", "Integer", tkInteger},
    {TBitBtn::StaticClass(), "Spacing", "Integer", tkInteger},
    {TBitBtn::StaticClass(), "Kind", "TBitBtnKind", tkEnumeration},
    {TBitBtn::StaticClass(), "WordWrap", "Boolean", tkEnumeration},
    {TBitBtn::StaticClass(), "Color", nullptr, tkUnknown},
    {TEdit::StaticClass(), "BorderStyle", "TBorderStyle", tkEnumeration},
    {TEdit::StaticClass(), "Color", "TColor", tkInteger},
    {TEdit::StaticClass(), "ParentColor", "Boolean", tkEnumeration},
    {TEdit::StaticClass(), "BevelEdges", "TBevelEdges", tkSet},
    {TEdit::StaticClass(), "ReadOnly", "Boolean", tkEnumeration},
    {TEdit::StaticClass(), "MaxLength", "Integer", tkInteger},
    {TEdit::StaticClass(), "Text", "String", tkLString},
    {TEdit::StaticClass(), "ImeMode", "TImeMode", tkEnumeration},
    {TEdit::StaticClass(), "OnChange", "TNotifyEvent", tkMethod},
    {TEdit::StaticClass(), "Caption", nullptr, tkUnknown},
    {TMemo::StaticClass(), "BorderStyle", "TBorderStyle", tkEnumeration},
    {TMemo::StaticClass(), "Lines", "TStrings", tkClass},
    {TMemo::StaticClass(), "ScrollBars", "TScrollStyle", tkEnumeration},
    {TMemo::StaticClass(), "BevelEdges", "TBevelEdges", tkSet},
    {TMaskEdit::StaticClass(), "BorderStyle", "TBorderStyle", tkEnumeration},
    {TMaskEdit::StaticClass(), "EditMask", "String", tkLString},
    {TPanel::StaticClass(), "BorderStyle", "TBorderStyle", tkEnumeration},
    {TPanel::StaticClass(), "Color", "TColor", tkInteger},
    {TPanel::StaticClass(), "ParentColor", "Boolean", tkEnumeration},
    {TPanel::StaticClass(), "Caption", "String", tkLString},
    {TPanel::StaticClass(), "BevelOuter", "TBevelCut", tkEnumeration},
    {TPanel::StaticClass(), "BevelInner", "TBevelCut", tkEnumeration},
    {TPanel::StaticClass(), "BevelWidth", "Integer", tkInteger},
    {TPanel::StaticClass(), "Alignment", "TAlignment", tkEnumeration},
    {TPanel::StaticClass(), "Align", "TAlign", tkEnumeration},
    {TPanel::StaticClass(), "Anchors", "TAnchors", tkSet},
    {TPanel::StaticClass(), "BevelEdges", nullptr, tkUnknown},
    {TLabel::StaticClass(), "Caption", "String", tkLString},
    {TLabel::StaticClass(), "Color", "TColor", tkInteger},
    {TLabel::StaticClass(), "ParentColor", "Boolean", tkEnumeration},
    {TLabel::StaticClass(), "WordWrap", "Boolean", tkEnumeration},
    {TLabel::StaticClass(), "Transparent", "Boolean", tkEnumeration},
    {TLabel::StaticClass(), "Layout", "TTextLayout", tkEnumeration},
    {TLabel::StaticClass(), "AutoSize", "Boolean", tkEnumeration},
    {TLabel::StaticClass(), "ShowAccelChar", "Boolean", tkEnumeration},
    {TLabel::StaticClass(), "FocusControl", "TWinControl", tkClass},
    {TLabel::StaticClass(), "BorderStyle", nullptr, tkUnknown},
    {TLabel::StaticClass(), "TabStop", nullptr, tkUnknown},
    {TProgressBar::StaticClass(), "Position", "Integer", tkInteger},
    {TProgressBar::StaticClass(), "Min", "Integer", tkInteger},
    {TProgressBar::StaticClass(), "Max", "Integer", tkInteger},
    {TProgressBar::StaticClass(), "Step", "Integer", tkInteger},
    {TProgressBar::StaticClass(), "Orientation", "TProgressBarOrientation", tkEnumeration},
    {TProgressBar::StaticClass(), "Smooth", "Boolean", tkEnumeration},
    {TProgressBar::StaticClass(), "Color", nullptr, tkUnknown},
    {TProgressBar::StaticClass(), "BorderStyle", nullptr, tkUnknown},
};

// Only type information is read, so no shown form is needed.
class PublishedProperties : public testing::TestWithParam<PublishCase> {};

// A row passes when the property is absent exactly as expected, or present under the expected type
// name and kind.
TEST_P(PublishedProperties, PublishedUnderItsTypeOrAbsent) {
    const PublishCase& c = GetParam();
    const TPropInfo* prop = GetPropInfo(c.cls, c.property);
    if (!c.typeName) {
        // For an absent property only the null lookup is checked.
        EXPECT_EQ(prop, nullptr);
        return;
    }
    // ASSERT stops the test before a null prop is read.
    ASSERT_NE(prop, nullptr);
    // Name and kind must both match, so a Boolean showing up as tkInteger fails.
    EXPECT_EQ(prop->TypeName(), c.typeName);
    EXPECT_EQ(prop->Kind(), c.kind);
}

// Each case is named class_property, for example TButton_Caption; gtest wants these names unique,
// so each class and property pair may appear only once in kCases.
INSTANTIATE_TEST_SUITE_P(Table, PublishedProperties, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PublishCase>& info) {
                             return std::string(info.param.cls->Name) + "_" + info.param.property;
                         });

// Visible, Enabled, Tag are reachable on every standard control (the engine and the host set them
// by name).
TEST(PublishedCommonProperties, EveryControlHasVisibleEnabledTag) {
    // Eight classes times five names make forty checks; Left and Width are checked as well, and
    // the message names the class and property that is missing.
    for (TClass cls : {TButton::StaticClass(), TBitBtn::StaticClass(), TEdit::StaticClass(), TMemo::StaticClass(),
                       TMaskEdit::StaticClass(), TPanel::StaticClass(), TLabel::StaticClass(),
                       TProgressBar::StaticClass()})
        for (const char* name : {"Visible", "Enabled", "Tag", "Left", "Width"})
            EXPECT_NE(GetPropInfo(cls, name), nullptr) << cls->Name << "." << name;
}

}  // namespace
