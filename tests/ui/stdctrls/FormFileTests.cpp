// A form file with the standard controls nested in each other streams into working controls with
// their parents set; and a form full of them gives back every GDI object it took.
#include "platform/rtl/Loader.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StdCtrls.h"
#include "tests/support/GdiObjectCount.h"
#include "tests/ui/stdctrls/StdCtrlsTestSupport.h"

#include <commctrl.h>  // after the Win32 headers

namespace {

// Edit1 and Label1 are nested in Panel1; Memo1, the two bit buttons and Bar sit directly on the
// form. GoButton's Caption comes before its Kind in the file, yet the test expects "Go" to remain.
const char kFormFile[] = R"(object StreamForm: TForm
  Left = 60
  Top = 60
  Width = 400
  Height = 300
  Caption = 'Streamed'
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 220
    Height = 120
    BevelOuter = bvLowered
    BorderStyle = bsSingle
    Color = $FF000018  // clInfoBk
    object Edit1: TEdit
      Left = 80
      Top = 10
      Width = 100
      Height = 21
      Text = 'hello'
      MaxLength = 5
      ReadOnly = True
      Color = $FFFF00  // clAqua
    end
    object Label1: TLabel
      Left = 10
      Top = 14
      Caption = '&Name'
      FocusControl = Edit1
      Tag = 9999
    end
  end
  object Memo1: TMemo
    Left = 240
    Top = 8
    Width = 140
    Height = 100
    Lines = ('one' 'two')
    ScrollBars = ssVertical
  end
  object OkButton: TBitBtn
    Left = 8
    Top = 140
    Width = 75
    Height = 27
    Kind = bkOK
  end
  object GoButton: TBitBtn
    Left = 90
    Top = 140
    Width = 75
    Height = 27
    Caption = 'Go'
    Kind = bkYes
  end
  object Bar: TProgressBar
    Left = 8
    Top = 180
    Width = 200
    Height = 16
    Step = 1
    Position = 30
  end
end
)";

class FormFileTest : public testing::Test {
protected:
    // Registers the control classes before each test so the reader can resolve the class names in
    // the form text.
    void SetUp() override { RegisterStdCtrlsClasses(); }
};

TEST_F(FormFileTest, NestedControlsStreamWithTheirParents) {
    TOwned<TForm> form = MakeOwned<TForm>();
    ReadRootComponent(*form, kFormFile, "stream.dfm");

    auto* panel = As<TPanel>(form->FindComponent("Panel1"));
    auto* edit = As<TEdit>(form->FindComponent("Edit1"));
    auto* label = As<TLabel>(form->FindComponent("Label1"));
    auto* memo = As<TMemo>(form->FindComponent("Memo1"));
    auto* ok = As<TBitBtn>(form->FindComponent("OkButton"));
    auto* go = As<TBitBtn>(form->FindComponent("GoButton"));
    auto* bar = As<TProgressBar>(form->FindComponent("Bar"));
    // The assert stops the test before any dereference if a lookup or cast yields null.
    ASSERT_TRUE(panel && edit && label && memo && ok && go && bar);

    EXPECT_EQ(panel->Parent(), form.get());
    EXPECT_EQ(edit->Parent(), panel);
    EXPECT_EQ(label->Parent(), panel);
    EXPECT_EQ(memo->Parent(), form.get());
    EXPECT_EQ(label->FocusControl(), edit);
    EXPECT_EQ(label->Tag(), 9999);
    EXPECT_GT(label->Width(), 0);  // sized to its caption once loaded

    EXPECT_EQ(panel->BevelOuter(), bvLowered);
    EXPECT_EQ(panel->Color(), clInfoBk);
    // The nesting holds for the native windows too: the edit's window has the panel's window as
    // its parent.
    EXPECT_EQ(::GetParent(edit->Handle()), panel->Handle());
    EXPECT_EQ(::SendMessageW(edit->Handle(), EM_GETLIMITTEXT, 0, 0), 5);
    EXPECT_NE(::GetWindowLongPtrW(edit->Handle(), GWL_STYLE) & ES_READONLY, 0);
    EXPECT_EQ(edit->Text(), "hello");
    EXPECT_EQ(edit->Color(), clAqua);

    EXPECT_EQ(memo->Lines()->Count(), 2);
    // The two lines are joined with CR LF and no trailing line break.
    EXPECT_EQ(memo->Text(), "one\r\ntwo");
    EXPECT_NE(::GetWindowLongPtrW(memo->Handle(), GWL_STYLE) & WS_VSCROLL, 0);

    EXPECT_EQ(ok->Caption(), "OK");
    EXPECT_EQ(ok->ModalResult(), mrOk);
    EXPECT_TRUE(ok->Default());
    EXPECT_EQ(go->Caption(), "Go");  // the file's caption wins over the kind's
    EXPECT_EQ(go->ModalResult(), mrYes);

    EXPECT_EQ(bar->Step(), 1);
    // Reads the position back from the native progress bar, not from the wrapper.
    EXPECT_EQ(::SendMessageW(bar->Handle(), PBM_GETPOS, 0, 0), 30);
}

TEST_F(FormFileTest, UnknownEnumerationValueIsAClearError) {
    TOwned<TForm> form = MakeOwned<TForm>();
    const char bad[] = "object F: TForm\n  object P: TPanel\n    BevelOuter = bvSideways\n  end\nend\n";
    try {
        ReadRootComponent(*form, bad, "bad.dfm");
        // FAIL is reached only if the load returns normally; the exception's message must name the
        // bad value.
        FAIL() << "loaded an unknown bevel";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.Message()).find("bvSideways"), std::string::npos) << e.Message();
    }
}

// Building, showing, painting and freeing a form of every standard control leaves the GDI object
// count where it was.
TEST_F(FormFileTest, ShownFormOfEveryControlGivesBackItsGdiObjects) {
    // Each round frees its form when TOwned goes out of scope. The 32 x 16 glyph with NumGlyphs 2
    // and the disabled GoButton make both glyph frames and the disabled drawing take part, and
    // RedrawWindow with RDW_UPDATENOW paints every child before the round ends.
    const auto showAndFree = [] {
        TOwned<TForm> form = MakeOwned<TForm>();
        ReadRootComponent(*form, kFormFile, "stream.dfm");
        TBitmap glyph;
        glyph.SetSize(32, 16);
        glyph.SetPixel(3, 3, clRed);
        As<TBitBtn>(form->FindComponent("OkButton"))->SetGlyph(&glyph);
        As<TBitBtn>(form->FindComponent("OkButton"))->SetNumGlyphs(2);
        As<TBitBtn>(form->FindComponent("GoButton"))->SetEnabled(false);
        form->Show();
        ::RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        stdtest::ProcessFor(50);
    };
    showAndFree();  // first use creates what lives for the whole program (classes, stock fonts)
    stdtest::ProcessFor(20);
    // The baseline is taken after the warm-up round, so a leak shows as growth over the three
    // later rounds.
    const long before = testsupport::GdiObjectCount();
    for (int i = 0; i < 3; ++i) showAndFree();
    stdtest::ProcessFor(20);
    EXPECT_EQ(testsupport::GdiObjectCount(), before);
}

}  // namespace
