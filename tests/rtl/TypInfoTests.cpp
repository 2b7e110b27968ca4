// Published properties: look-up by name through the class chain, kinds and type names,
// ordinal/string/object/event access, enumerations and sets, and the declared order.
#include <gtest/gtest.h>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/ImageList.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TypInfo.h"

enum TBorderStyle { bsNone, bsSingle };
// Lists the names in value order, so value 0 maps to "bsNone". GetEnumName and GetEnumValue use
// this table.
VEL_ENUM_INFO(TBorderStyle, bsNone, bsSingle)
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
VEL_ENUM_INFO(TButtonLayout, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom)
enum TBevelEdge { beLeft, beTop, beRight, beBottom };
VEL_ENUM_INFO(TBevelEdge, beLeft, beTop, beRight, beBottom)
using TBevelEdges = TSet<TBevelEdge>;
// Ties the set type to its element enum. Element n is bit n, so beTop is 0x2 and all four elements
// together are 0xF.
VEL_SET_INFO(TBevelEdges, TBevelEdge)

namespace {

using TNotifyEvent = std::function<void(TObject*)>;

// Publishes five properties in a mix of forms: getter with setter, direct field, getter only
// (read-only), and an event field.
class TTestControl : public TComponent {
    VEL_CLASS(TTestControl, TComponent)
public:
    using TComponent::TComponent;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& s) { FCaption = s; }
    TColor Color() const { return FColor; }
    void SetColor(TColor c) { FColor = c; }
    int Width() const { return FWidth; }

    // Color is given ColorType explicitly, so its type name is TColor instead of Integer. The bool
    // field is published as the Boolean enumeration. Width has no setter, so it is not writable.
    static void DeclareProperties(TPropertyList& list) {
        TPublisher<TTestControl>(list)
            .Property("Caption", &TTestControl::Caption, &TTestControl::SetCaption)
            .Property("Color", &TTestControl::Color, &TTestControl::SetColor, ColorType())
            .Property("ParentColor", &TTestControl::FParentColor)
            .Property("Width", &TTestControl::Width)  // read-only
            .Property("OnClick", &TTestControl::FOnClick);
    }

    // Public fields, so the tests can read back what property writes stored.
    bool FParentColor = false;
    TNotifyEvent FOnClick;

private:
    std::string FCaption;
    TColor FColor = clBtnFace;
    // The initial value 75 is what GetOrdProp reads through the read-only getter.
    int FWidth = 75;
};

// Adds eight more published properties and republishes Caption with a wide type.
class TTestButton : public TTestControl {
    VEL_CLASS(TTestButton, TTestControl)
public:
    using TTestControl::TTestControl;
    // The button deletes whatever Glyph points to, which is why the tests hand it a heap TBitmap.
    ~TTestButton() override { delete FGlyph; }

    TBitmap* Glyph() const { return FGlyph; }
    void SetGlyph(TBitmap* glyph) { FGlyph = glyph; }

    static void DeclareProperties(TPropertyList& list);

    TButtonLayout FLayout = blGlyphLeft;
    // All four edges start set, so the initial ordinal value is 0xF.
    TBevelEdges FBevelEdges{beLeft, beTop, beRight, beBottom};
    TBorderStyle FBorderStyle = bsSingle;
    std::wstring FHint = L"hint";
    std::int64_t FBig = 0;
    TObject* FImages = nullptr;
    std::wstring FWideCaption;

private:
    TBitmap* FGlyph = nullptr;
};

// Own properties are appended after the inherited ones. The republished Caption takes over the
// inherited entry's slot at index 0 instead of being appended.
void TTestButton::DeclareProperties(TPropertyList& list) {
    TPublisher<TTestButton>(list)
        .Property("Layout", &TTestButton::FLayout)
        .Property("Glyph", &TTestButton::Glyph, &TTestButton::SetGlyph)
        .Property("BevelEdges", &TTestButton::FBevelEdges)
        .Property("BorderStyle", &TTestButton::FBorderStyle)
        .Property("Hint", &TTestButton::FHint)
        .Property("Big", &TTestButton::FBig)
        .Property("Images", &TTestButton::FImages)
        // Republished with a wide caption: replaces the inherited one in its place.
        .Property("Caption", &TTestButton::FWideCaption);
}

// Publishes nothing of its own: inherits the whole list.
class TTestSpeedButton : public TTestButton {
    // Has its own class info but no DeclareProperties, and its property list equals TTestButton's.
    VEL_CLASS(TTestSpeedButton, TTestButton)
public:
    using TTestButton::TTestButton;
};

}  // namespace

// Each property is looked up on the speed button, which finds it through two inherited lists.
// onControl marks the properties that TTestControl also has.
TEST(TypInfo, KindsAndTypeNamesThroughTheClassChain) {
    TOwned<TTestSpeedButton> button = MakeOwned<TTestSpeedButton>();
    TOwned<TTestControl> control = MakeOwned<TTestControl>();
    struct Case {
        const char* name;
        TTypeKind kind;
        const char* typeName;
        bool onControl;
        bool writable;
    };
    const Case cases[] = {
        {"Caption", tkWString, "WideString", false, true},  // the control's is tkLString
        {"Color", tkInteger, "TColor", true, true},
        {"ParentColor", tkEnumeration, "Boolean", true, true},
        {"Width", tkInteger, "Integer", true, false},
        {"OnClick", tkMethod, "TNotifyEvent", true, true},
        {"Layout", tkEnumeration, "TButtonLayout", false, true},
        {"Glyph", tkClass, "TBitmap", false, true},
        {"BevelEdges", tkSet, "TBevelEdges", false, true},
        {"BorderStyle", tkEnumeration, "TBorderStyle", false, true},
        {"Hint", tkWString, "WideString", false, true},
        {"Big", tkInt64, "Int64", false, true},
        {"Images", tkClass, "TObject", false, true},
    };
    for (const Case& c : cases) {
        const TPropInfo* p = GetPropInfo(button.get(), c.name);
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->Name, c.name);
        EXPECT_EQ(p->Kind(), c.kind) << c.name;
        EXPECT_EQ(p->TypeName(), c.typeName) << c.name;
        EXPECT_EQ(p->IsWritable(), c.writable) << c.name;
        EXPECT_TRUE(HasPublishedProperty(button.get(), c.name)) << c.name;
        // Caption exists on the control too, but as a narrow string, hence the extra condition.
        EXPECT_EQ(HasPublishedProperty(control.get(), c.name), c.onControl || std::string(c.name) == "Caption")
            << c.name;
    }
    // Name look-up ignores case, and each class sees its own Caption: tkLString on the control,
    // tkWString on the button.
    EXPECT_EQ(GetPropInfo(control.get(), "caption")->Kind(), tkLString);
    EXPECT_EQ(GetPropInfo(button.get(), "caption")->Kind(), tkWString);
    struct Absent {
        const TObject* object;
        const char* name;
    };
    // An unknown name, an empty name, a property of a subclass asked of its base, and a null
    // object all give null and false.
    const Absent absent[] = {{button.get(), "WordWrap"}, {button.get(), ""}, {control.get(), "Glyph"},
                             {nullptr, "Caption"}};
    for (const Absent& a : absent) {
        EXPECT_EQ(GetPropInfo(a.object, a.name), nullptr) << a.name;
        EXPECT_FALSE(HasPublishedProperty(a.object, a.name)) << a.name;
    }
    // TBitmap publishes nothing, so it has no published "Width" even though it has a width.
    TBitmap bitmap;  // gfx classes publish nothing
    EXPECT_FALSE(HasPublishedProperty(&bitmap, "Width"));
}

// GetPropList lists inherited properties first in declared order, then the class's own. A class
// that publishes nothing gets its parent's list, and TComponent's is empty.
TEST(TypInfo, DeclaredOrder) {
    auto names = [](TClass cls) {
        std::vector<std::string> out;
        for (const TPropInfo* p : GetPropList(cls)) out.push_back(p->Name);
        return out;
    };
    const std::vector<std::string> control{"Caption", "Color", "ParentColor", "Width", "OnClick"};
    const std::vector<std::string> button{"Caption", "Color", "ParentColor", "Width", "OnClick", "Layout",
                                          "Glyph",   "BevelEdges", "BorderStyle", "Hint", "Big", "Images"};
    EXPECT_EQ(names(TTestControl::StaticClass()), control);
    EXPECT_EQ(names(TTestButton::StaticClass()), button);
    EXPECT_EQ(names(TTestSpeedButton::StaticClass()), button);
    EXPECT_TRUE(names(TComponent::StaticClass()).empty());
    // Index 0 is the republished Caption, owned by TTestButton. Index 1, Color, is still owned by
    // TTestControl.
    EXPECT_EQ(GetPropList(TTestButton::StaticClass())[0]->Owner, TTestButton::StaticClass());
    EXPECT_EQ(GetPropList(TTestButton::StaticClass())[1]->Owner, TTestControl::StaticClass());
}

// GetOrdProp and SetOrdProp cover integers, Boolean (0/1), enum ordinals, set bitmasks and 64-bit
// values. For example, BevelEdges starts at 0xF and is written as (1<<1)|(1<<3) = 0xA, which reads
// back as {beTop, beBottom}.
TEST(TypInfo, OrdinalAccess) {
    TOwned<TTestSpeedButton> button = MakeOwned<TTestSpeedButton>();
    struct Case {
        const char* name;
        std::int64_t initial;
        std::int64_t written;
    };
    const Case cases[] = {
        {"Color", clBtnFace, 0x123456},
        {"ParentColor", 0, 1},
        {"Layout", blGlyphLeft, blGlyphBottom},
        {"BorderStyle", bsSingle, bsNone},
        {"BevelEdges", 0xF, (1 << beTop) | (1 << beBottom)},
        {"Big", 0, std::int64_t{1} << 40},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetOrdProp(button.get(), c.name), c.initial) << c.name;
        SetOrdProp(button.get(), c.name, c.written);
        EXPECT_EQ(GetOrdProp(button.get(), c.name), c.written) << c.name;
    }
    // The writes reached the real setter and fields, not a copy.
    EXPECT_EQ(button->Color(), 0x123456);
    EXPECT_TRUE(button->FParentColor);
    EXPECT_EQ(button->FLayout, blGlyphBottom);
    EXPECT_EQ(button->FBevelEdges, (TBevelEdges{beTop, beBottom}));
    // A read-only property can still be read.
    EXPECT_EQ(GetOrdProp(button.get(), "Width"), 75);
}

// Each misuse throws EPropertyError. The message names the property, plus the class when the
// property is unknown, or the property's type name when the kind is wrong.
TEST(TypInfo, AccessErrors) {
    TOwned<TTestButton> button = MakeOwned<TTestButton>();
    struct Case {
        const char* what;
        std::function<void()> action;
        const char* message;
    };
    const Case cases[] = {
        {"unknown", [&] { GetOrdProp(button.get(), "WordWrap"); }, "Property WordWrap does not exist in TTestButton"},
        {"read-only", [&] { SetOrdProp(button.get(), "Width", 1); }, "Property Width is read-only"},
        {"string as ordinal", [&] { GetOrdProp(button.get(), "Caption"); },
         "Property Caption of type WideString is not ordinal"},
        {"ordinal as string", [&] { GetStrProp(button.get(), "Color"); },
         "Property Color of type TColor is not a string"},
        {"ordinal as object", [&] { GetObjectProp(button.get(), "Layout"); },
         "Property Layout of type TButtonLayout is not a class"},
        {"object as event", [&] { GetMethodProp<TNotifyEvent>(button.get(), "Glyph"); },
         "Property Glyph of type TBitmap is not an event"},
    };
    for (const Case& c : cases) {
        try {
            c.action();
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const EPropertyError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.what;
        }
    }
    // A property info of one class used on an object of another.
    TOwned<TTestControl> control = MakeOwned<TTestControl>();
    // A TPropInfo is tied to its owning class: using TTestButton's Layout info on a TTestControl
    // throws.
    EXPECT_THROW(GetOrdProp(control.get(), GetPropInfo(button.get(), "Layout")), EPropertyError);
}

// Narrow properties hold UTF-8, and wide access converts in both directions. Reading the control's
// narrow Caption as wide starts with the two CJK characters followed by " OK", and re-encoding
// gives the original bytes.
TEST(TypInfo, StringKinds) {
    TOwned<TTestControl> control = MakeOwned<TTestControl>();
    TOwned<TTestButton> button = MakeOwned<TTestButton>();
    const std::string utf8 = "\xE7\x9A\xAE\xE8\x82\xA4 OK \xF0\x9F\x98\x80";  // two CJK characters, an emoji
    SetStrProp(control.get(), "Caption", utf8);
    EXPECT_EQ(control->Caption(), utf8);
    EXPECT_EQ(GetStrProp(control.get(), "Caption"), utf8);
    std::wstring wide = GetWideStrProp(control.get(), "Caption");
    EXPECT_EQ(wide.substr(0, 5), std::wstring(L"\u76AE\u80A4 OK"));
    EXPECT_EQ(Utf8Encode(wide), utf8);

    // The button's Caption is wide, and narrow access encodes it as UTF-8.
    SetWideStrProp(button.get(), "Caption", L"\u76AE\u80A4");
    EXPECT_EQ(GetWideStrProp(button.get(), "Caption"), L"\u76AE\u80A4");
    EXPECT_EQ(GetStrProp(button.get(), "Caption"), "\xE7\x9A\xAE\xE8\x82\xA4");
    // A narrow write to a wide property is converted, so Hint stores L"abc".
    SetStrProp(button.get(), "Hint", "abc");
    EXPECT_EQ(button->FHint, L"abc");
    // The control's own caption stays untouched by the button's republished one.
    EXPECT_EQ(button->Caption(), "");
}

// An object property may be null, and both getters then return null without throwing. Typed reads
// and writes check the object's class and raise EInvalidCast on a mismatch.
TEST(TypInfo, ObjectPropertiesAndTheCheckedCast) {
    TOwned<TTestButton> button = MakeOwned<TTestButton>();
    EXPECT_EQ(GetObjectProp(button.get(), "Glyph"), nullptr);
    EXPECT_EQ(GetObjectPropAs<TBitmap>(button.get(), "Glyph"), nullptr);
    // The button frees this bitmap in its destructor.
    auto* glyph = new TBitmap;
    SetObjectProp(button.get(), "Glyph", glyph);
    EXPECT_EQ(button->Glyph(), glyph);
    EXPECT_EQ(GetObjectPropAs<TBitmap>(button.get(), "Glyph"), glyph);
    // Passing a class reference performs the same check as GetObjectPropAs<T>.
    EXPECT_EQ(GetObjectProp(button.get(), "Glyph", TBitmap::StaticClass()), glyph);

    // An object of the wrong class behind a property: the checked cast raises.
    TImageList images;
    // Images is declared as TObject*, so any object can be stored. The check happens only when it
    // is read back as a specific class.
    SetObjectProp(button.get(), "Images", &images);
    EXPECT_EQ(GetObjectPropAs<TImageList>(button.get(), "Images"), &images);
    try {
        GetObjectPropAs<TBitmap>(button.get(), "Images");
        FAIL() << "no exception";
    } catch (const EInvalidCast& e) {
        EXPECT_EQ(e.Message(), "Invalid class typecast: TImageList is not TBitmap");
    }
    EXPECT_THROW(GetObjectProp(button.get(), "Images", TBitmap::StaticClass()), EInvalidCast);
    // A setter typed TBitmap* refuses another class.
    EXPECT_THROW(SetObjectProp(button.get(), "Glyph", &images), EInvalidCast);
    // The refused set leaves the previous glyph in place.
    EXPECT_EQ(button->Glyph(), glyph);
    // images is destroyed before the button, so the button's pointer to it is cleared first.
    button->FImages = nullptr;
}

// SetMethodProp stores a callable in the std::function field. Invoking the field reaches the
// lambda, and GetMethodProp hands back a non-empty callable.
TEST(TypInfo, Events) {
    TOwned<TTestControl> control = MakeOwned<TTestControl>();
    TObject* sender = nullptr;
    SetMethodProp<TNotifyEvent>(control.get(), "OnClick", [&](TObject* s) { sender = s; });
    ASSERT_TRUE(control->FOnClick);
    control->FOnClick(control.get());
    EXPECT_EQ(sender, control.get());
    TNotifyEvent read = GetMethodProp<TNotifyEvent>(control.get(), "OnClick");
    ASSERT_TRUE(read);
    sender = nullptr;
    read(nullptr);
    EXPECT_EQ(sender, nullptr);
}

// Each name maps to its value and back, and the value look-up ignores case. Boolean's names are
// False and True.
TEST(TypInfo, EnumerationNames) {
    struct Case {
        const TTypeInfo* type;
        int value;
        const char* name;
    };
    const Case cases[] = {
        {TypeInfoOf<TBorderStyle>(), 0, "bsNone"},       {TypeInfoOf<TBorderStyle>(), 1, "bsSingle"},
        {TypeInfoOf<TButtonLayout>(), 2, "blGlyphTop"}, {TypeInfoOf<TButtonLayout>(), 3, "blGlyphBottom"},
        {BooleanType(), 0, "False"},                    {BooleanType(), 1, "True"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetEnumName(c.type, c.value), c.name);
        EXPECT_EQ(GetEnumValue(c.type, c.name), c.value);
        EXPECT_EQ(GetEnumValue(c.type, UpperCase(c.name)), c.value) << "case-insensitive";
    }
    // An out-of-range value gives an empty name, and an unknown name gives -1.
    EXPECT_EQ(GetEnumName(TypeInfoOf<TBorderStyle>(), 2), "");
    EXPECT_EQ(GetEnumName(TypeInfoOf<TBorderStyle>(), -1), "");
    EXPECT_EQ(GetEnumValue(TypeInfoOf<TBorderStyle>(), "bsSizeable"), -1);
    EXPECT_EQ(TypeInfoOf<TBorderStyle>()->Name, "TBorderStyle");
    // One type-info object per type.
    EXPECT_EQ(GetPropInfo(TTestButton::StaticClass(), "BorderStyle")->PropType, TypeInfoOf<TBorderStyle>());
    // Named integer types are shared by name, yet TColor is a separate type object from plain
    // Integer.
    EXPECT_EQ(ColorType(), NamedIntegerType("TColor"));
    EXPECT_NE(ColorType(), IntegerType());
}

// SetToString lists the names in element order inside brackets. StringToSet reverses this.
TEST(TypInfo, Sets) {
    const TTypeInfo* edges = TypeInfoOf<TBevelEdges>();
    EXPECT_EQ(edges->Kind, tkSet);
    EXPECT_EQ(edges->CompType, TypeInfoOf<TBevelEdge>());
    struct Case {
        std::uint32_t bits;
        const char* text;
    };
    const Case cases[] = {
        {0, "[]"},
        {1u << beLeft, "[beLeft]"},
        {(1u << beTop) | (1u << beBottom), "[beTop,beBottom]"},
        {0xF, "[beLeft,beTop,beRight,beBottom]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetToString(edges, c.bits), c.text);
        EXPECT_EQ(StringToSet(edges, c.text), c.bits) << c.text;
    }
    // Passing false omits the brackets. 0x5 is bits 0 and 2, so the result is beLeft and beRight.
    EXPECT_EQ(SetToString(edges, 0x5, false), "beLeft,beRight");
    // Parsing ignores spaces, letter case and element order, and the brackets are optional.
    EXPECT_EQ(StringToSet(edges, " [ beright , BELEFT ] "), 0x5u);
    EXPECT_EQ(StringToSet(edges, "beTop"), 0x2u);
    // An unknown element, an empty element, an unclosed bracket and an element of another enum
    // each throw.
    for (const char* bad : {"[beMiddle]", "[beLeft,,beTop]", "[beLeft", "[bsNone]"})
        EXPECT_THROW(StringToSet(edges, bad), EPropertyError) << bad;
}
