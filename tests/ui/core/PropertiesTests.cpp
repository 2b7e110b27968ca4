// Colour and font inheritance, published properties and the form-file parent hook.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/rtl/Loader.h"
#include "tests/ui/core/CoreTestControls.h"
#include "tests/ui/support/UiTestSupport.h"

using namespace coretest;

namespace {

// A control publishing a chosen set of the standard properties, as a concrete class would.
class TPublishingBox : public TWinControl {
    VEL_CLASS(TPublishingBox, TWinControl)
public:
    // csAcceptsControls lets it be a parent, which the form-file test needs for the nested Inner.
    explicit TPublishingBox(TComponent* owner) : TWinControl(owner) {
        SetControlStyle(ControlStyle() | csAcceptsControls);
    }
    // Only the listed standard properties are published; the place properties the test checks are
    // published without being listed.
    static void DeclareProperties(TPropertyList& list) {
        DeclareStandardProperties(list, {"Caption", "Color", "ParentColor", "Font", "Align", "Anchors", "TabStop", "OnClick"});
    }
};

class TPublishingGraphic : public TGraphicControl {
    VEL_CLASS(TPublishingGraphic, TGraphicControl)
public:
    explicit TPublishingGraphic(TComponent* owner) : TGraphicControl(owner) {}
    // Publishes only Color and ParentColor, so Caption stays unpublished on it.
    static void DeclareProperties(TPropertyList& list) { DeclareStandardProperties(list, {"Color", "ParentColor"}); }
};

class TWrongPublisher : public TGraphicControl {
    VEL_CLASS(TWrongPublisher, TGraphicControl)
public:
    explicit TWrongPublisher(TComponent* owner) : TGraphicControl(owner) {}
    // Asks for TabOrder; building this class's property list raises EPropertyError.
    static void DeclareProperties(TPropertyList& list) { DeclareStandardProperties(list, {"TabOrder"}); }
};

}  // namespace

// Box and inner follow their parents' colour, while own has its own red; both followers start at
// clBtnFace.
TEST(ColorInheritance, ParentColorFollowsEveryChangeRecursively) {
    auto host = MakeOwned<TTestHost>();
    auto* box = New<TTestBox>(host.get());
    box->SetParent(host.get());
    box->SetBounds(0, 0, 200, 150);
    box->SetParentColor(true);
    auto* inner = New<TTestGraphic>(host.get());
    inner->SetParent(box);
    inner->SetBounds(10, 10, 40, 40);
    inner->SetParentColor(true);
    auto* own = New<TTestCustom>(host.get());
    own->SetParent(box);
    own->SetBounds(60, 10, 40, 40);
    own->SetColor(clRed);
    EXPECT_EQ(box->Color(), clBtnFace);
    EXPECT_EQ(inner->Color(), clBtnFace);

    host->Handle();
    uitest::PumpMessages(50);
    // The change cascades from host to box and on from box to inner, while own keeps red.
    host->SetColor(clAqua);
    EXPECT_EQ(box->Color(), clAqua);
    EXPECT_EQ(inner->Color(), clAqua);
    EXPECT_EQ(own->Color(), clRed);
    EXPECT_TRUE(box->ParentColor());
    EXPECT_TRUE(inner->ParentColor());
    uitest::PumpMessages(50);
    // Screen 120, 120 is host 20, 20, which is box client 10, 10, inner's top-left pixel.
    EXPECT_EQ(uitest::ScreenPixel(100 + 20, 100 + 20), static_cast<COLORREF>(ColorToRGB(clAqua)));

    box->SetColor(clYellow);  // an own colour ends the inheritance
    EXPECT_FALSE(box->ParentColor());
    // Inner still inherits, now from box, and the later host change stops at box.
    EXPECT_EQ(inner->Color(), clYellow);
    host->SetColor(clWhite);
    EXPECT_EQ(box->Color(), clYellow);
    uitest::PumpMessages(50);
    EXPECT_EQ(uitest::ScreenPixel(100 + 20, 100 + 20), static_cast<COLORREF>(ColorToRGB(clYellow)));
    // Screen 170, 120 is box client 60, 10, the top-left of own, so it is red.
    EXPECT_EQ(uitest::ScreenPixel(100 + 70, 100 + 20), static_cast<COLORREF>(ColorToRGB(clRed)));
    // The container's own background is erased with the brush of its Color.
    EXPECT_EQ(uitest::ScreenPixel(100 + 150, 100 + 100), static_cast<COLORREF>(ColorToRGB(clYellow)));
}

// DT_LEFT is zero, so bdRightToLeft swaps alignment by setting or dropping DT_RIGHT and adds
// DT_RTLREADING, and centred stays centred. bdRightToLeftNoAlign only adds the reading order,
// bdRightToLeftReadingOnly keeps the alignment and adds it, and left-to-right leaves the flags as
// given.
TEST(BiDiMode, DrawTextFlagsFollowTheReadingOrder) {
    struct Case {
        TBiDiMode Mode;
        unsigned Flags;
        unsigned Expected;
    };
    const Case cases[] = {
        {bdLeftToRight, DT_LEFT, DT_LEFT},
        {bdLeftToRight, DT_RIGHT, DT_RIGHT},
        {bdRightToLeft, DT_LEFT, DT_RIGHT | DT_RTLREADING},
        {bdRightToLeft, DT_RIGHT | DT_VCENTER, DT_VCENTER | DT_RTLREADING},
        {bdRightToLeft, DT_CENTER, DT_CENTER | DT_RTLREADING},
        {bdRightToLeftNoAlign, DT_LEFT, DT_RTLREADING},
        {bdRightToLeftReadingOnly, DT_RIGHT, DT_RIGHT | DT_RTLREADING},
    };
    auto control = MakeOwned<TTestGraphic>();
    for (const Case& c : cases) {
        control->SetBiDiMode(c.Mode);
        EXPECT_EQ(control->DrawTextBiDiModeFlags(c.Flags), c.Expected) << c.Mode << " " << c.Flags;
    }
    EXPECT_EQ(Win32Platform, 2);  // Wine reports the NT family
}

TEST(FontInheritance, ParentFontFollowsAndWindowsGetTheirFont) {
    auto host = MakeOwned<TTestHost>();
    auto* box = New<TTestBox>(host.get());
    box->SetParent(host.get());
    // The recorder goes in before the window exists, so the WM_SETFONT at creation and at each
    // later change is seen.
    TMessageRecorder recorder(box);
    host->Handle();
    host->Font()->SetName("Courier New");
    host->Font()->SetColor(clMaroon);
    EXPECT_EQ(box->Font()->Name(), "Courier New");
    EXPECT_EQ(box->Font()->Color(), clMaroon);
    EXPECT_TRUE(box->ParentFont());
    EXPECT_TRUE(recorder.Saw(WM_SETFONT));
    // The font the window was given is the inherited one.
    auto lastSetFont = std::find_if(recorder.Messages.rbegin(), recorder.Messages.rend(),
                                    [](const TMessage& m) { return m.Msg == WM_SETFONT; });
    // The last WM_SETFONT carries the font handle in WParam; its LOGFONT names the face the window
    // got.
    LOGFONTW logFont{};
    ASSERT_NE(::GetObjectW(reinterpret_cast<HGDIOBJ>(lastSetFont->WParam), sizeof logFont, &logFont), 0);
    EXPECT_STREQ(logFont.lfFaceName, L"Courier New");
    // Setting the box's own height ends its inheritance, so the host's later change to Arial no
    // longer reaches it.
    box->Font()->SetHeight(-20);
    EXPECT_FALSE(box->ParentFont());
    host->Font()->SetName("Arial");
    EXPECT_EQ(box->Font()->Name(), "Courier New");
}

TEST(PublishedProperties, ControlsPublishTheirPlaceAndChosenStandardProperties) {
    auto host = MakeOwned<TTestHost>();
    auto* box = New<TPublishingBox>(host.get());
    auto* graphic = New<TPublishingGraphic>(host.get());
    // Left, Top, Width, Height, Visible, Enabled and Tag are published on both controls without
    // being listed.
    for (const char* name : {"Left", "Top", "Width", "Height", "Visible", "Enabled", "Tag"}) {
        EXPECT_TRUE(IsPublishedProp(box, name)) << name;
        EXPECT_TRUE(IsPublishedProp(graphic, name)) << name;
    }
    EXPECT_FALSE(IsPublishedProp(host.get(), "Caption"));
    EXPECT_FALSE(IsPublishedProp(graphic, "Caption"));
    EXPECT_EQ(GetPropInfo(box, "Caption")->Kind(), tkLString);
    EXPECT_EQ(GetPropInfo(box, "Color")->TypeName(), "TColor");
    EXPECT_EQ(GetPropInfo(box, "Font")->Kind(), tkClass);
    EXPECT_EQ(GetPropInfo(box, "Anchors")->Kind(), tkSet);
    EXPECT_EQ(GetPropInfo(graphic, "ParentColor")->TypeName(), "Boolean");

    // Setting through the property table reaches the real setters, as the getters show.
    SetStrProp(box, "Caption", "Hello");
    EXPECT_EQ(box->Caption(), "Hello");
    SetOrdProp(box, "Color", clAqua);
    EXPECT_EQ(box->Color(), clAqua);
    SetOrdProp(box, "Align", alClient);
    EXPECT_EQ(box->Align(), alClient);
    EXPECT_EQ(GetObjectProp(box, "Font"), box->Font());
    // StaticClass gives the class description, so the error comes when the property list is built,
    // with no instance needed.
    EXPECT_THROW(GetPropList(TWrongPublisher::StaticClass()), EPropertyError);
}

TEST(FormFiles, NestedControlsGetTheEnclosingControlAsParent) {
    // The reader makes objects by class name, so every class named in the text must be registered
    // first.
    RegisterClasses<TTestHost, TPublishingBox, TPublishingGraphic>();
    const char* text =
        "object Host: TTestHost\n"
        "  object Outer: TPublishingBox\n"
        "    Left = 5\n"
        "    Width = 100\n"
        "    Height = 60\n"
        "    Caption = 'outer'\n"
        "    object Inner: TPublishingGraphic\n"
        "      Left = 3\n"
        "      ParentColor = True\n"
        "    end\n"
        "  end\n"
        "end\n";
    // The root is wrapped in TOwned, so it and every component it owns are freed when the test
    // ends.
    TOwned<TComponent> root(ReadComponent(std::string_view(text), nullptr, "test.dfm"));
    auto* host = As<TTestHost>(root.get());
    auto* outer = As<TPublishingBox>(host->FindComponent("Outer"));
    auto* inner = As<TPublishingGraphic>(host->FindComponent("Inner"));
    ASSERT_TRUE(outer && inner);
    // Nesting in the text sets Parent to the enclosing object, while Owner stays the root at every
    // level.
    EXPECT_EQ(outer->Parent(), host);
    EXPECT_EQ(inner->Parent(), outer);
    EXPECT_EQ(inner->Owner(), host);
    EXPECT_EQ(outer->Caption(), "outer");
    // Left 3 is kept as read, relative to Outer.
    EXPECT_EQ(inner->Left(), 3);
}
