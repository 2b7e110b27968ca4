// What the comctl32 controls publish: the skin engine draws differently when a property exists,
// so presence, absence and type names are part of each class's interface.
#include "platform/ui/CoolBar.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/HotKey.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabControls.h"
#include "platform/ui/TrackBar.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/UpDown.h"

#include <gtest/gtest.h>

namespace {

// Checks what each comctl32 wrapper class publishes against one table. A type name means the
// property must exist with exactly that type name, and nullptr means GetPropInfo must find
// nothing. SCOPED_TRACE labels every row with class and property, so a failure names the row that
// broke. The second test creates a fresh instance of four classes by their TClass and reads
// BevelEdges by name, so it checks the default a newly created control carries.
TEST(ComCtrlsPublished, PropertiesAndTheirTypes) {
    const struct {
        TClass Class;
        const char* Property;
        const char* TypeName;  // nullptr: must not be published
    } cases[] = {
        {TTabControl::StaticClass(), "Tabs", "TStrings"},
        {TTabControl::StaticClass(), "TabIndex", "Integer"},
        {TTabControl::StaticClass(), "TabPosition", "TTabPosition"},
        {TTabControl::StaticClass(), "Images", "TImageList"},
        {TPageControl::StaticClass(), "ActivePage", "TTabSheet"},
        {TPageControl::StaticClass(), "TabPosition", "TTabPosition"},
        {TTabSheet::StaticClass(), "Caption", "String"},
        {TTabSheet::StaticClass(), "TabVisible", "Boolean"},
        {TTabSheet::StaticClass(), "PageControl", "TPageControl"},
        {TTabSheet::StaticClass(), "ImageIndex", "Integer"},
        {TTabSheet::StaticClass(), "Color", nullptr},
        {TTrackBar::StaticClass(), "Orientation", "TTrackBarOrientation"},
        {TTrackBar::StaticClass(), "TickMarks", "TTickMark"},
        {TTrackBar::StaticClass(), "TickStyle", "TTickStyle"},
        {TTrackBar::StaticClass(), "SelStart", "Integer"},
        {TUpDown::StaticClass(), "Associate", "TWinControl"},
        {TUpDown::StaticClass(), "Orientation", "TUDOrientation"},
        {TDateTimePicker::StaticClass(), "Kind", "TDateTimeKind"},
        {TDateTimePicker::StaticClass(), "DateMode", "TDTDateMode"},
        {TDateTimePicker::StaticClass(), "Color", "TColor"},
        {TDateTimePicker::StaticClass(), "BevelEdges", "TBevelEdges"},
        {TDateTimePicker::StaticClass(), "BorderStyle", nullptr},
        {TStatusBar::StaticClass(), "Color", "TColor"},
        {TStatusBar::StaticClass(), "ParentColor", "Boolean"},
        {TStatusBar::StaticClass(), "SizeGrip", "Boolean"},
        {TStatusBar::StaticClass(), "Panels", "TStatusPanels"},
        {TListView::StaticClass(), "BorderStyle", "TBorderStyle"},
        {TListView::StaticClass(), "BevelEdges", "TBevelEdges"},
        {TListView::StaticClass(), "ParentColor", "Boolean"},
        {TListView::StaticClass(), "ViewStyle", "TViewStyle"},
        {TListView::StaticClass(), "SmallImages", "TImageList"},
        {TListView::StaticClass(), "Columns", "TListColumns"},
        {TTreeView::StaticClass(), "BorderStyle", "TBorderStyle"},
        {TTreeView::StaticClass(), "BevelEdges", "TBevelEdges"},
        {TTreeView::StaticClass(), "Color", "TColor"},
        {THotKey::StaticClass(), "BevelEdges", "TBevelEdges"},
        {THotKey::StaticClass(), "Color", "TColor"},
        {THotKey::StaticClass(), "HotKey", "TShortCut"},
        {THotKey::StaticClass(), "BorderStyle", nullptr},
        {TCoolBar::StaticClass(), "Color", "TColor"},
        {TCoolBar::StaticClass(), "ParentColor", "Boolean"},
        {TCoolBar::StaticClass(), "EdgeBorders", "TEdgeBorders"},
        {TListColumn::StaticClass(), "Caption", "String"},
        {TListColumn::StaticClass(), "Alignment", "TAlignment"},
    };
    for (const auto& c : cases) {
        // Built from the class name and the property name, for example "TListView.Columns".
        SCOPED_TRACE(std::string(c.Class->Name) + "." + c.Property);
        const TPropInfo* prop = GetPropInfo(c.Class, c.Property);
        // Rows with no type name only check absence, then move on.
        if (!c.TypeName) {
            EXPECT_EQ(prop, nullptr);
            continue;
        }
        // ASSERT stops this row before TypeName() is called on a null pointer.
        ASSERT_NE(prop, nullptr);
        EXPECT_EQ(prop->TypeName(), c.TypeName);
    }
}

// The frame the skin engine draws follows BevelEdges; an empty default would mean "no frame".
TEST(ComCtrlsPublished, BevelEdgesDefaultToTheFullSet) {
    // The classes are registered before instances are created from their TClass values.
    RegisterComCtrlsClasses();
    for (TClass cls : {THotKey::StaticClass(), TDateTimePicker::StaticClass(), TListView::StaticClass(), TTreeView::StaticClass()}) {
        SCOPED_TRACE(cls->Name);
        // CreateComponent is given no owner, so TOwned is what frees each control when its
        // iteration ends.
        TOwned<TComponent> control(CreateComponent(cls, nullptr));
        // Read through GetOrdProp by property name, so the value checked is the one published for
        // BevelEdges. It must be the same number for all four classes.
        EXPECT_EQ(GetOrdProp(control.get(), "BevelEdges"), 0xF);
    }
}

}  // namespace
