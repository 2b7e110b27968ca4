// Every GDI object and window the controls take is given back: controls made, shown, painted,
// used and freed leave the process's GDI object count where it was.
// Component.h before the Win32 headers (see MoreCtrlsRegistration.cpp).
#include "platform/rtl/Component.h"

#include "platform/ui/CheckBoxes.h"
#include "platform/ui/ComboBoxEx.h"
#include "platform/ui/ComboBoxes.h"
#include "platform/ui/Frames.h"
#include "platform/ui/Grids.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MoreCtrlsRegistration.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/SpeedButton.h"
#include "tests/support/GdiObjectCount.h"
#include "tests/ui/morectrls/MoreCtrlsTestSupport.h"

namespace {

using namespace moretest;

using ResourceTest = ShownFormTest;

// One of each control, painted, with their optional parts in use (images, glyphs, owner
// drawing, new windows).
void UseEveryControl(TWinControl* page, TImageList& images, TBitmap& glyph) {
    auto* check = New<TCheckBox>(page);
    check->SetParent(page);
    check->SetState(cbGrayed);
    check->SetAlignment(taLeftJustify);
    auto* radio = New<TRadioButton>(page);
    radio->SetParent(page);
    radio->SetChecked(true);
    auto* combo = New<TComboBox>(page);
    combo->SetParent(page);
    combo->Items()->Add("item");
    combo->SetStyle(csOwnerDrawFixed);
    combo->SetItemIndex(0);
    auto* comboEx = New<TComboBoxEx>(page);
    comboEx->SetParent(page);
    comboEx->SetImages(&images);
    comboEx->ItemsEx()->AddItem("item", 0);
    comboEx->SetImages(&images);  // a second native list replaces the first
    auto* list = New<TListBox>(page);
    list->SetParent(page);
    list->Items()->Add("item");
    auto* bar = New<TScrollBar>(page);
    bar->SetParent(page);
    bar->SetPosition(40);
    auto* group = New<TGroupBox>(page);
    group->SetParent(page);
    group->SetCaption("Group");
    auto* speed = New<TSpeedButton>(page);
    speed->SetParent(group);
    speed->SetGlyph(&glyph);
    speed->SetCaption("Go");
    auto* box = New<TScrollBox>(page);
    box->SetParent(page);
    auto* frame = New<TFrame>(page);
    frame->SetParent(page);
    auto* grid = New<TStringGrid>(frame);
    grid->SetParent(frame);
    grid->SetRowCount(50);
    grid->SetCells(1, 1, "text");
    grid->SetBorderStyle(bsNone);
    int top = 0;
    for (TWinControl* c : std::initializer_list<TWinControl*>{check, radio, combo, comboEx, list, bar, group, box, frame}) {
        c->SetTop(top);
        top += 30;
    }
}

TEST_F(ResourceTest, ControlsGiveBackEveryGdiObject) {
    RegisterMoreCtrlsClasses();
    TImageList images(16, 16);
    TBitmap strip;
    strip.SetSize(32, 16);
    images.Add(strip);
    TBitmap glyph;
    glyph.SetSize(16, 16);

    // A first round lets the system and the framework make what they keep for good (stock
    // objects, cached fonts).
    for (int round = 0; round < 2; ++round) {
        const long before = testsupport::GdiObjectCount();
        auto* page = New<TFrame>(form());
        page->SetParent(form());
        page->SetAlign(alClient);
        UseEveryControl(page, images, glyph);
        Settle();
        Free(page);
        ProcessFor(20);
        if (round == 1) {
            EXPECT_EQ(testsupport::GdiObjectCount(), before);
        }
    }
}

TEST(Registration, FormFilesFindTheClassesByName) {
    RegisterMoreCtrlsClasses();
    for (const char* name : {"TCheckBox", "TRadioButton", "TComboBox", "TComboBoxEx", "TListBox", "TScrollBar",
                             "TGroupBox", "TSpeedButton", "TScrollBox", "TFrame", "TStringGrid", "TDrawGrid"}) {
        const TClass cls = GetClass(name);
        ASSERT_NE(cls, nullptr) << name;
        TOwned<TComponent> made(CreateComponent(cls, nullptr));
        EXPECT_STREQ(made->ClassName(), name);
    }
}

}  // namespace
