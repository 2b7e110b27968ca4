// A form file with the comctl32 controls streams into working controls: pages join their page
// control through the parent the loader sets, references (ActivePage, Associate) resolve, and
// collections (columns, panels, bands) fill the native controls.
#include "platform/rtl/Loader.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/HotKey.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/TabControls.h"
#include "platform/ui/TrackBar.h"
#include "platform/ui/UpDown.h"
#include "tests/ui/comctrls/ComCtrlsTestSupport.h"

#include <commctrl.h>

namespace {

// Nesting in the text gives each control its owner and parent. ActivePage refers to Second, which
// only appears later, and Associate refers to NameEdit, declared earlier. StatusBar gives no
// bounds at all.
const char kFormFile[] = R"(object ComForm: TForm
  Left = 60
  Top = 60
  Width = 500
  Height = 400
  object Pages: TPageControl
    Left = 8
    Top = 8
    Width = 300
    Height = 150
    ActivePage = Second
    TabPosition = tpBottom
    object First: TTabSheet
      Caption = 'First'
      object NameEdit: TEdit
        Left = 8
        Top = 8
        Width = 100
        Height = 21
        Text = '5'
      end
      object Spin: TUpDown
        Left = 108
        Top = 8
        Width = 16
        Height = 21
        Associate = NameEdit
        Max = 9
        Position = 5
      end
    end
    object Second: TTabSheet
      Caption = 'Second'
      ImageIndex = 1
      object Track: TTrackBar
        Left = 8
        Top = 8
        Width = 200
        Height = 40
        Min = 10
        Max = 50
        Position = 40
        Frequency = 10
      end
    end
  end
  object Tabs: TTabControl
    Left = 320
    Top = 8
    Width = 160
    Height = 100
    Tabs = ('a' 'b' 'c')
    TabIndex = 2
  end
  object List: TListView
    Left = 8
    Top = 170
    Width = 300
    Height = 100
    ViewStyle = vsReport
    Columns = <
      item
        Caption = 'Name'
        Width = 120
      end
      item
        Alignment = taRightJustify
        Caption = 'Size'
        Width = 60
      end>
  end
  object Keys: THotKey
    Left = 320
    Top = 120
    Width = 120
    Height = 21
    HotKey = 16459
  end
  object Clock: TDateTimePicker
    Left = 320
    Top = 150
    Width = 150
    Height = 21
    Kind = dtkTime
  end
  object Status: TStatusBar
    Panels = <
      item
        Text = 'Ready'
        Width = 80
      end
      item
        Text = 'Second panel'
        Width = 100
      end>
  end
end
)";

TEST(ComCtrlsFormFile, NestedControlsStreamIntoWorkingNativeControls) {
    // The loader creates objects by class name, so both the comctrls and the standard classes
    // (TEdit) must be registered first.
    RegisterComCtrlsClasses();
    RegisterStdCtrlsClasses();
    TOwned<TForm> form = MakeOwned<TForm>();
    ReadRootComponent(*form, kFormFile, "comctrls.dfm");

    // As returns null when a name is missing or has the wrong type, and the ASSERT_TRUE below
    // stops the test before any null is used.
    auto* pages = As<TPageControl>(form->FindComponent("Pages"));
    auto* first = As<TTabSheet>(form->FindComponent("First"));
    auto* second = As<TTabSheet>(form->FindComponent("Second"));
    auto* edit = As<TEdit>(form->FindComponent("NameEdit"));
    auto* spin = As<TUpDown>(form->FindComponent("Spin"));
    auto* track = As<TTrackBar>(form->FindComponent("Track"));
    auto* tabs = As<TTabControl>(form->FindComponent("Tabs"));
    auto* list = As<TListView>(form->FindComponent("List"));
    auto* keys = As<THotKey>(form->FindComponent("Keys"));
    auto* clock = As<TDateTimePicker>(form->FindComponent("Clock"));
    auto* status = As<TStatusBar>(form->FindComponent("Status"));
    ASSERT_TRUE(pages && first && second && edit && spin && track && tabs && list && keys && clock && status);

    EXPECT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(first->PageControl(), pages);
    // Second is defined after ActivePage is read, so this checks that the forward reference
    // resolved once loading finished.
    EXPECT_EQ(pages->ActivePage(), second);
    EXPECT_EQ(::SendMessageW(pages->Handle(), TCM_GETITEMCOUNT, 0, 0), 2);
    // Index 1 is Second; the native selection must follow ActivePage, not just the wrapper.
    EXPECT_EQ(::SendMessageW(pages->Handle(), TCM_GETCURSEL, 0, 0), 1);
    // TabPosition = tpBottom must become the native TCS_BOTTOM style.
    EXPECT_TRUE(::GetWindowLongPtrW(pages->Handle(), GWL_STYLE) & TCS_BOTTOM);
    // The track bar's native parent is Second's window, so the page's parent was set while
    // loading.
    EXPECT_EQ(::GetParent(track->Handle()), second->Handle());

    EXPECT_EQ(spin->Associate(), edit);
    // The buddy is checked on the native up-down as well as through the wrapper's Associate.
    EXPECT_EQ(reinterpret_cast<HWND>(::SendMessageW(spin->Handle(), UDM_GETBUDDY, 0, 0)), edit->Handle());
    // Position 5 lies within the range, which has Max 9.
    EXPECT_EQ(::SendMessageW(spin->Handle(), UDM_GETPOS32, 0, 0), 5);

    // Min = 10 and Position = 40 must both reach the native track bar.
    EXPECT_EQ(::SendMessageW(track->Handle(), TBM_GETRANGEMIN, 0, 0), 10);
    EXPECT_EQ(::SendMessageW(track->Handle(), TBM_GETPOS, 0, 0), 40);

    EXPECT_EQ(::SendMessageW(tabs->Handle(), TCM_GETITEMCOUNT, 0, 0), 3);
    // TabIndex 2 selects the third of the three tabs ('c').
    EXPECT_EQ(tabs->TabIndex(), 2);

    const HWND header = list->HeaderHandle();
    // ASSERT because the rectangle query below needs the first header item to exist.
    ASSERT_EQ(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 2);
    RECT name{};
    ::SendMessageW(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&name));
    // The first column's Width = 120 must be the native header item's width.
    EXPECT_EQ(name.right - name.left, 120);

    // The streamed HotKey value must reach the native control as the Ctrl+K pair.
    EXPECT_EQ(::SendMessageW(keys->Handle(), HKM_GETHOTKEY, 0, 0), MAKEWORD('K', HOTKEYF_CONTROL));
    // Kind = dtkTime must become DTS_TIMEFORMAT on the native picker.
    EXPECT_TRUE(::GetWindowLongPtrW(clock->Handle(), GWL_STYLE) & DTS_TIMEFORMAT);

    // The file gives the status bar no Align, so alBottom comes from the control itself.
    EXPECT_EQ(status->Align(), alBottom);
    // With a wParam of 0, SB_GETPARTS returns only the number of parts: one per streamed panel.
    EXPECT_EQ(::SendMessageW(status->Handle(), SB_GETPARTS, 0, 0), 2);
    wchar_t text[32] = {};
    ::SendMessageW(status->Handle(), SB_GETTEXTW, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"Second panel");
}

}  // namespace
