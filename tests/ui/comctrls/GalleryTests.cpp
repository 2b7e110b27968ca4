// The gallery: one form holding one of every framework control, unskinned. It proves what the
// control skinners will build on: each control reports its class name (window class included),
// is found under the right pair of the skinner table, answers the native geometry queries the
// skinners send, and lets the state changes made through the framework pass its WindowProc as
// messages. A picture of the gallery is left in the build tree as the "before" image.
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/gfx/ImageList.h"
#include "platform/gfx/Png.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CheckBoxes.h"
#include "platform/ui/ComboBoxEx.h"
#include "platform/ui/ComboBoxes.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Frames.h"
#include "platform/ui/Grids.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/HotKey.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/TabControls.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/TrackBar.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/UpDown.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/comctrls/ComCtrlsTestSupport.h"

#include <commctrl.h>

namespace {

using comtest::InsideRect;
using comtest::MessageLog;
using comtest::ToRect;

// The skinner table's control classes in table order; the table is searched from the last pair
// to the first and the first class the control is wins.
struct SkinnerPair {
    // The class a control is tested against with Is. Name is the text that PairName reports and
    // that the tests compare against.
    TClass Class;
    const char* Name;
};
// Built once, on the first call, as a function-local static. Its size of 27 matches the entries
// listed below. Order matters: because MatchingPair searches from the end, a class listed near the
// top takes only the controls that no later pair takes.
const std::array<SkinnerPair, 27>& SkinnerPairs() {
    static const std::array<SkinnerPair, 27> pairs{{
        {TCustomControl::StaticClass(), "TCustomControl"},
        {TCustomFrame::StaticClass(), "TCustomFrame"},
        {TScrollBox::StaticClass(), "TScrollBox"},
        {TCoolBar::StaticClass(), "TCoolBar"},
        {TToolBar::StaticClass(), "TToolBar"},
        {TCustomStatusBar::StaticClass(), "TCustomStatusBar"},
        {TDateTimePicker::StaticClass(), "TDateTimePicker"},
        {TCustomTreeView::StaticClass(), "TCustomTreeView"},
        {TCustomUpDown::StaticClass(), "TCustomUpDown"},
        {TCustomHotKey::StaticClass(), "TCustomHotKey"},
        {TProgressBar::StaticClass(), "TProgressBar"},
        {TTrackBar::StaticClass(), "TTrackBar"},
        {TCustomTabControl::StaticClass(), "TCustomTabControl"},
        {TCustomGrid::StaticClass(), "TCustomGrid"},
        {TSpeedButton::StaticClass(), "TSpeedButton"},
        {TCustomPanel::StaticClass(), "TCustomPanel"},
        {TCustomGroupBox::StaticClass(), "TCustomGroupBox"},
        {TScrollBar::StaticClass(), "TScrollBar"},
        {TCustomListControl::StaticClass(), "TCustomListControl"},
        {TCustomListView::StaticClass(), "TCustomListView"},
        {TRadioButton::StaticClass(), "TRadioButton"},
        {TCustomComboBox::StaticClass(), "TCustomComboBox"},
        {TCustomComboBoxEx::StaticClass(), "TCustomComboBoxEx"},
        {TCustomCheckBox::StaticClass(), "TCustomCheckBox"},
        {TCustomEdit::StaticClass(), "TCustomEdit"},
        {TButton::StaticClass(), "TButton"},
        {TCustomLabel::StaticClass(), "TCustomLabel"},
    }};
    return pairs;
}

// Index of the pair that takes the control, -1 when none does.
int MatchingPair(const TObject* control) {
    // Walks from index 26 down to 0 and returns the first index whose class the control Is. For
    // example, a TRadioButton is checked against TCustomCheckBox (23) before TRadioButton (20), so
    // it lands on 20 only because it is not a TCustomCheckBox.
    const auto& pairs = SkinnerPairs();
    // The index is a signed int so the loop can step past 0 to -1 and stop; a size_t would wrap
    // around instead.
    for (int i = static_cast<int>(pairs.size()) - 1; i >= 0; --i)
        if (control->Is(pairs[static_cast<std::size_t>(i)].Class)) return i;
    return -1;
}

// -1 maps to "(none)", the same text EveryControlIsTakenByItsSkinnerPair expects for an entry
// whose ExpectedPair is nullptr, so both cases compare as strings.
std::string PairName(int index) { return index < 0 ? "(none)" : SkinnerPairs()[static_cast<std::size_t>(index)].Name; }

// A strip of solid 16 x 16 squares.
std::unique_ptr<TImageList> MakeImages(std::initializer_list<TColor> colors) {
    // The strip is 16 pixels wide per colour: three colours give a 48 x 16 bitmap, with colour k
    // filling columns 16k to 16k+15.
    TBitmap strip;
    strip.SetSize(16 * static_cast<int>(colors.size()), 16);
    int x = 0;
    for (TColor c : colors) {
        for (int y = 0; y < 16; ++y)
            for (int i = 0; i < 16; ++i) strip.SetPixel(x + i, y, c);
        x += 16;
    }
    // The list is made 16 x 16, the size of one square. The gallery uses image indexes 0 to 2 for
    // the three colours given.
    auto images = std::make_unique<TImageList>(16, 16);
    images->Add(strip);
    return images;
}

// The whole gallery, shared by every test in the suite. Form is the owned root. Each control
// pointer is non-owning: the control was created with the form, or the frame, as its owner.
struct Gallery {
    TOwned<TForm> Form;
    std::unique_ptr<TImageList> Images;
    TButton* Button = nullptr;
    TBitBtn* BitBtn = nullptr;
    TCheckBox* CheckBox = nullptr;
    TRadioButton* RadioButton = nullptr;
    TEdit* Edit = nullptr;
    TMemo* Memo = nullptr;
    TMaskEdit* MaskEdit = nullptr;
    TComboBox* ComboBox = nullptr;
    TComboBoxEx* ComboBoxEx = nullptr;
    TListBox* ListBox = nullptr;
    TScrollBar* ScrollBar = nullptr;
    TGroupBox* GroupBox = nullptr;
    TPanel* Panel = nullptr;
    TLabel* Label = nullptr;
    TSpeedButton* SpeedButton = nullptr;
    TStatusBar* StatusBar = nullptr;
    TToolBar* ToolBar = nullptr;
    TCoolBar* CoolBar = nullptr;
    TTabControl* TabControl = nullptr;
    TPageControl* PageControl = nullptr;
    // The page control's three pages. Page i shows image 2 - i, so the first tab shows index 2.
    TTabSheet* Sheets[3] = {};
    TTrackBar* TrackBar = nullptr;
    TProgressBar* ProgressBar = nullptr;
    TUpDown* UpDown = nullptr;
    TDateTimePicker* DateTimePicker = nullptr;
    TListView* ListView = nullptr;
    TTreeView* TreeView = nullptr;
    THotKey* HotKey = nullptr;
    TStringGrid* StringGrid = nullptr;
    TScrollBox* ScrollBox = nullptr;
    TFrame* Frame = nullptr;
};

// Creates a T owned by owner (the form when null), sets its bounds, then puts it under parent
// (also the form when null). Returns the new control as a non-owning pointer.
template <class T>
T* Place(Gallery& g, int left, int top, int width, int height, TWinControl* parent = nullptr, TComponent* owner = nullptr) {
    T* control = New<T>(owner ? owner : g.Form.get());
    control->SetBounds(left, top, width, height);
    control->SetParent(parent ? parent : g.Form.get());
    return control;
}

// Content rows start below the tool bar and the cool bar.
constexpr int Top = 72;

// Rows sit at Top, Top+32, Top+100, Top+168 and Top+276. The form is shown and painted at the end,
// so every handle exists before a test runs.
void BuildGallery(Gallery& g) {
    g.Form = MakeOwned<TForm>();
    g.Form->SetCaption("Gallery");
    g.Form->SetBounds(20, 20, 780, 600);
    g.Images = MakeImages({clRed, clLime, clBlue});

    // Each tool button is owned by the form but parented to the tool bar, which lays it out with
    // its caption.
    g.ToolBar = Place<TToolBar>(g, 0, 0, 780, 28);
    g.ToolBar->SetShowCaptions(true);
    for (const char* caption : {"File", "Edit"}) {
        auto* button = New<TToolButton>(g.Form.get());
        button->SetCaption(caption);
        button->SetParent(g.ToolBar);
    }
    g.CoolBar = Place<TCoolBar>(g, 0, 30, 780, 34);
    TCoolBand* band = g.CoolBar->Bands()->Add();
    band->SetText("Band");
    band->SetMinHeight(22);
    // The edit is parented to the cool bar and handed to the band, which then places it
    // (CoolBarTest.BandsHoldTheirControls checks this placement).
    band->SetControl(Place<TEdit>(g, 0, 0, 150, 21, g.CoolBar));

    g.Button = Place<TButton>(g, 8, Top, 90, 25);
    g.Button->SetCaption("Button");
    g.BitBtn = Place<TBitBtn>(g, 104, Top, 90, 25);
    g.BitBtn->SetCaption("BitBtn");
    g.CheckBox = Place<TCheckBox>(g, 200, Top, 100, 20);
    g.CheckBox->SetCaption("CheckBox");
    g.RadioButton = Place<TRadioButton>(g, 306, Top, 100, 20);
    g.RadioButton->SetCaption("RadioButton");
    g.Edit = Place<TEdit>(g, 412, Top, 120, 21);
    g.Edit->SetText("Edit");
    g.MaskEdit = Place<TMaskEdit>(g, 540, Top, 120, 21);
    g.MaskEdit->SetText("MaskEdit");

    g.Memo = Place<TMemo>(g, 8, Top + 32, 180, 60);
    // Twelve lines in a 60-pixel memo overflow its height. That keeps the vertical bar shown, as
    // ScrollBarsAnswerWithTheirGeometry requires.
    g.Memo->SetScrollBars(ssVertical);
    for (int i = 0; i < 12; ++i) g.Memo->Lines()->Add("Memo line " + std::to_string(i));
    g.ComboBox = Place<TComboBox>(g, 196, Top + 32, 140, 24);
    for (const char* item : {"One", "Two", "Three"}) g.ComboBox->Items()->Add(item);
    g.ComboBox->SetItemIndex(0);
    g.ComboBoxEx = Place<TComboBoxEx>(g, 344, Top + 32, 140, 24);
    g.ComboBoxEx->ItemsEx()->AddItem("Ex one");
    g.ComboBoxEx->ItemsEx()->AddItem("Ex two");
    g.ComboBoxEx->SetItemIndex(0);
    g.ListBox = Place<TListBox>(g, 492, Top + 32, 120, 60);
    // Ten items in a 60-pixel list box overflow it, so its vertical bar shows too.
    for (int i = 0; i < 10; ++i) g.ListBox->Items()->Add("List item " + std::to_string(i));

    g.ScrollBar = Place<TScrollBar>(g, 8, Top + 100, 180, 17);
    g.ScrollBar->SetParams(30, 0, 100);
    g.GroupBox = Place<TGroupBox>(g, 196, Top + 100, 140, 60);
    g.GroupBox->SetCaption("GroupBox");
    g.Panel = Place<TPanel>(g, 344, Top + 100, 140, 60);
    g.Panel->SetCaption("Panel");
    // The label and the speed button are set up by hand, with the same owner, bounds and parent
    // order that Place uses.
    g.Label = New<TLabel>(g.Form.get());
    g.Label->SetBounds(492, Top + 100, 100, 16);
    g.Label->SetCaption("Label");
    g.Label->SetParent(g.Form.get());
    g.SpeedButton = New<TSpeedButton>(g.Form.get());
    g.SpeedButton->SetBounds(600, Top + 100, 70, 25);
    g.SpeedButton->SetCaption("Speed");
    g.SpeedButton->SetParent(g.Form.get());

    g.TabControl = Place<TTabControl>(g, 8, Top + 168, 240, 100);
    for (const char* tab : {"First", "Second", "Third"}) g.TabControl->Tabs()->Add(tab);
    g.TabControl->SetImages(g.Images.get());
    // Tab 1 starts selected. TabControlsAnswerWithTheirTabLayout compares against TabIndex()
    // rather than a constant, so it holds whether or not the state-change test has already moved
    // the index to 2.
    g.TabControl->SetTabIndex(1);
    g.PageControl = Place<TPageControl>(g, 256, Top + 168, 240, 100);
    for (int i = 0; i < 3; ++i) {
        g.Sheets[i] = New<TTabSheet>(g.Form.get());
        g.Sheets[i]->SetCaption("Page " + std::to_string(i + 1));
        // Page 1 gets image 2, Page 2 image 1 and Page 3 image 0. This is why the tab test expects
        // image 2 for the page control's first tab.
        g.Sheets[i]->SetImageIndex(2 - i);
        g.Sheets[i]->SetPageControl(g.PageControl);
    }
    g.PageControl->SetImages(g.Images.get());
    // The button sits on the first page, so it shows only while Page 1 is active.
    Place<TButton>(g, 8, 8, 100, 25, g.Sheets[0])->SetCaption("On page 1");
    g.TrackBar = Place<TTrackBar>(g, 504, Top + 168, 200, 45);
    // With range 0..20, frequency 5 and position 5, the thumb sits a quarter of the way along. The
    // selection covers 5..15.
    g.TrackBar->SetRange(0, 20);
    g.TrackBar->SetFrequency(5);
    g.TrackBar->SetPosition(5);
    g.TrackBar->SetSelStart(5);
    g.TrackBar->SetSelEnd(15);
    g.ProgressBar = Place<TProgressBar>(g, 504, Top + 218, 200, 18);
    g.ProgressBar->SetPosition(40);
    g.UpDown = Place<TUpDown>(g, 504, Top + 242, 16, 24);
    g.UpDown->SetPosition(3);
    g.DateTimePicker = Place<TDateTimePicker>(g, 528, Top + 242, 180, 21);
    g.DateTimePicker->SetDateTime(EncodeDate(2024, 2, 29));

    g.ListView = Place<TListView>(g, 8, Top + 276, 240, 110);
    g.ListView->SetViewStyle(vsReport);
    g.ListView->SetSmallImages(g.Images.get());
    // The column widths of 110 and 80 are the ones ListViewHeaderAnswersWithTheColumns reads back
    // from the header, side by side.
    for (auto [caption, width] : {std::pair{"Name", 110}, std::pair{"Size", 80}}) {
        TListColumn* column = g.ListView->Columns()->Add();
        column->SetCaption(caption);
        column->SetWidth(width);
    }
    for (int i = 0; i < 4; ++i) {
        TListItem* item = g.ListView->Items()->Add();
        item->SetCaption("Item " + std::to_string(i));
        // The items cycle through images 0, 1, 2, 0 and get sizes of 10 to 40 KB.
        item->SetImageIndex(i % 3);
        item->SubItems()->Add(std::to_string((i + 1) * 10) + " KB");
    }
    g.TreeView = Place<TTreeView>(g, 256, Top + 276, 160, 110);
    for (int i = 0; i < 4; ++i) {
        // Four roots, each with three children and expanded, make 16 rows. That overflows the
        // 110-pixel tree, so its vertical bar shows.
        TTreeNode* node = g.TreeView->Items()->Add(nullptr, "Node " + std::to_string(i));
        for (int j = 0; j < 3; ++j) g.TreeView->Items()->AddChild(node, "Child " + std::to_string(j));
        node->Expand();
    }
    g.HotKey = Place<THotKey>(g, 424, Top + 276, 120, 21);
    g.HotKey->SetHotKey(scCtrl | scShift | 'K');
    g.StringGrid = Place<TStringGrid>(g, 424, Top + 304, 200, 84);
    g.StringGrid->SetCells(1, 1, "Cell");
    g.ScrollBox = Place<TScrollBox>(g, 632, Top + 276, 130, 110);
    // The button at top 160 lies below the 110-pixel box, which gives the scroll box content
    // beyond its height.
    Place<TButton>(g, 10, 160, 80, 25, g.ScrollBox)->SetCaption("Far below");
    g.Frame = Place<TFrame>(g, 552, Top + 100 + 32, 210, 30);
    // The button is owned and parented by the frame, not the form, unlike the other controls.
    auto* framed = New<TButton>(g.Frame);  // a frame owns its controls
    framed->SetBounds(4, 2, 100, 25);
    framed->SetCaption("In frame");
    framed->SetParent(g.Frame);

    g.StatusBar = Place<TStatusBar>(g, 0, 0, 780, 20);
    for (auto [text, width] : {std::pair{"Ready", 120}, std::pair{"Panel two", 160}}) {
        TStatusPanel* panel = g.StatusBar->Panels()->Add();
        panel->SetText(text);
        panel->SetWidth(width);
    }

    // Show, bring to the front, and pump messages for 50 ms. Then repaint the form and all
    // children at once and pump again, so the gallery is drawn before the first test reads it.
    g.Form->Show();
    ::SetForegroundWindow(g.Form->Handle());
    comtest::ProcessFor(50);
    ::RedrawWindow(g.Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    comtest::ProcessFor(50);
}

struct GalleryEntry {
    TControl* Control;
    const char* ClassName;
    // Compared through PairName, so a control that no pair takes reads "(none)".
    const char* ExpectedPair;  // nullptr: no pair takes it
};

class GalleryTest : public testing::Test {
protected:
    // Built once for the whole suite. Tests share this state, and changes made by one test remain
    // for the tests that run after it.
    static void SetUpTestSuite() {
        FGallery = new Gallery;
        BuildGallery(*FGallery);
    }
    // After the gallery is deleted, ProcessFor(0) drains the messages its destruction left queued.
    static void TearDownTestSuite() {
        delete FGallery;
        FGallery = nullptr;
        comtest::ProcessFor(0);
    }

    static Gallery& g() { return *FGallery; }

    // The expected class name and pair for each control. The tab sheet is expected to match no
    // pair at all.
    static std::vector<GalleryEntry> Entries() {
        Gallery& x = g();
        return {
            {x.Button, "TButton", "TButton"},
            {x.BitBtn, "TBitBtn", "TButton"},
            {x.CheckBox, "TCheckBox", "TCustomCheckBox"},
            {x.RadioButton, "TRadioButton", "TRadioButton"},
            {x.Edit, "TEdit", "TCustomEdit"},
            {x.Memo, "TMemo", "TCustomEdit"},
            {x.MaskEdit, "TMaskEdit", "TCustomEdit"},
            {x.ComboBox, "TComboBox", "TCustomComboBox"},
            {x.ComboBoxEx, "TComboBoxEx", "TCustomComboBoxEx"},
            {x.ListBox, "TListBox", "TCustomListControl"},
            {x.ScrollBar, "TScrollBar", "TScrollBar"},
            {x.GroupBox, "TGroupBox", "TCustomGroupBox"},
            {x.Panel, "TPanel", "TCustomPanel"},
            {x.Label, "TLabel", "TCustomLabel"},
            {x.SpeedButton, "TSpeedButton", "TSpeedButton"},
            {x.StatusBar, "TStatusBar", "TCustomStatusBar"},
            {x.ToolBar, "TToolBar", "TToolBar"},
            {x.CoolBar, "TCoolBar", "TCoolBar"},
            {x.TabControl, "TTabControl", "TCustomTabControl"},
            {x.PageControl, "TPageControl", "TCustomTabControl"},
            {x.Sheets[0], "TTabSheet", nullptr},
            {x.TrackBar, "TTrackBar", "TTrackBar"},
            {x.ProgressBar, "TProgressBar", "TProgressBar"},
            {x.UpDown, "TUpDown", "TCustomUpDown"},
            {x.DateTimePicker, "TDateTimePicker", "TDateTimePicker"},
            {x.ListView, "TListView", "TCustomListView"},
            {x.TreeView, "TTreeView", "TCustomTreeView"},
            {x.HotKey, "THotKey", "TCustomHotKey"},
            {x.StringGrid, "TStringGrid", "TCustomGrid"},
            {x.ScrollBox, "TScrollBox", "TScrollBox"},
            {x.Frame, "TFrame", "TCustomFrame"},
        };
    }

private:
    static Gallery* FGallery;
};

Gallery* GalleryTest::FGallery = nullptr;

// A windowed control's native window class must carry the same name as its framework class. The
// wide class name is turned into UTF-8 for the comparison.
TEST_F(GalleryTest, EveryControlReportsItsClassNameAlsoAsItsWindowClass) {
    for (const GalleryEntry& e : Entries()) {
        SCOPED_TRACE(e.ClassName);
        EXPECT_STREQ(e.Control->ClassName(), e.ClassName);
        if (auto* windowed = dynamic_cast<TWinControl*>(e.Control)) {
            ASSERT_TRUE(windowed->HandleAllocated());
            EXPECT_EQ(Utf8Encode(comtest::ClassNameOf(windowed->Handle())), e.ClassName);
        } else {
            // Windowless controls are painted by their parent.
            EXPECT_TRUE(e.Control->Is(TGraphicControl::StaticClass()));
        }
    }
}

TEST_F(GalleryTest, EveryControlIsTakenByItsSkinnerPair) {
    for (const GalleryEntry& e : Entries()) {
        SCOPED_TRACE(e.ClassName);
        EXPECT_EQ(PairName(MatchingPair(e.Control)), e.ExpectedPair ? e.ExpectedPair : "(none)");
    }
}

// The two-level cases a wrong base class would break: the search order, not only "is".
TEST_F(GalleryTest, LaterPairsDoNotStealControlsOfEarlierOnes) {
    // In every case but the last, the forbidden class sits later in the table than the control's
    // own pair, so it would win the search if Is were true. For example, TCustomEdit (24) comes
    // before TCustomComboBox (21).
    const struct {
        TObject* Control;
        TClass MustNotBe;
    } cases[] = {
        {g().RadioButton, TCustomCheckBox::StaticClass()},
        {g().PageControl, TCustomPanel::StaticClass()},
        {g().ToolBar, TCustomPanel::StaticClass()},
        {g().StatusBar, TCustomPanel::StaticClass()},
        {g().TrackBar, TCustomPanel::StaticClass()},
        {g().DateTimePicker, TCustomComboBox::StaticClass()},
        {g().DateTimePicker, TCustomEdit::StaticClass()},
        {g().HotKey, TCustomEdit::StaticClass()},
        {g().ComboBox, TCustomEdit::StaticClass()},
        {g().ListView, TCustomEdit::StaticClass()},
        {g().TreeView, TCustomEdit::StaticClass()},
        {g().SpeedButton, TButton::StaticClass()},
        {g().Label, TButton::StaticClass()},
    };
    for (const auto& c : cases) {
        // MustNotBe->Name gives the forbidden class's name for the trace.
        SCOPED_TRACE(std::string(c.Control->ClassName()) + " is not " + c.MustNotBe->Name);
        EXPECT_FALSE(c.Control->Is(c.MustNotBe));
    }
}

TEST_F(GalleryTest, TabControlsAnswerWithTheirTabLayout) {
    for (TCustomTabControl* tabs : {static_cast<TCustomTabControl*>(g().TabControl), static_cast<TCustomTabControl*>(g().PageControl)}) {
        SCOPED_TRACE(tabs->ClassName());
        const HWND h = tabs->Handle();
        RECT client{};
        ::GetClientRect(h, &client);
        // Both tab controls were given three tabs or pages.
        EXPECT_EQ(::SendMessageW(h, TCM_GETITEMCOUNT, 0, 0), 3);
        EXPECT_EQ(::SendMessageW(h, TCM_GETCURSEL, 0, 0), tabs->TabIndex());

        RECT first{}, second{};
        ASSERT_TRUE(::SendMessageW(h, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first)));
        ASSERT_TRUE(::SendMessageW(h, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second)));
        EXPECT_TRUE(InsideRect(ToRect(first), ToRect(client)));
        // Tab 1 must start at or after tab 0's right edge; the -2 allows the two tabs to overlap
        // by 2 pixels.
        EXPECT_GE(second.left, first.right - 2) << "tabs side by side";

        // With FALSE, TCM_ADJUSTRECT shrinks the rectangle from the window area to the display
        // area below the tabs.
        RECT display = client;
        ::SendMessageW(h, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
        EXPECT_TRUE(InsideRect(ToRect(display), ToRect(client)));
        EXPECT_GE(display.top, first.bottom) << "the page area is below the tabs";

        // TCIF_IMAGE through the ANSI query, as the skinner asks it.
        TCITEMA item{};
        item.mask = TCIF_IMAGE;
        // The message id selects the ANSI layout, so TCITEMA is right even though the message is
        // sent with SendMessageW.
        ASSERT_TRUE(::SendMessageW(h, TCM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        EXPECT_EQ(item.iImage, tabs == g().PageControl ? 2 : 0);
        EXPECT_NE(::SendMessageW(h, TCM_GETIMAGELIST, 0, 0), 0);
    }
    // Pages fill the display area.
    RECT display{};
    ::GetClientRect(g().PageControl->Handle(), &display);
    ::SendMessageW(g().PageControl->Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    // The first page's bounds must equal the display area computed the same way as in the loop
    // above.
    EXPECT_EQ(g().Sheets[0]->BoundsRect(), ToRect(display));
}

// This test relies on running before StateChangesThroughTheFrameworkPassWindowProc, which comes
// later in the file; that test moves the thumb to 12, which would put it right of the middle.
TEST_F(GalleryTest, TrackBarAnswersWithItsChannelThumbAndTicks) {
    const HWND h = g().TrackBar->Handle();
    RECT client{}, channel{}, thumb{};
    ::GetClientRect(h, &client);
    ::SendMessageW(h, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    ::SendMessageW(h, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    EXPECT_TRUE(InsideRect(ToRect(channel), ToRect(client)));
    EXPECT_TRUE(InsideRect(ToRect(thumb), ToRect(client)));
    // The channel must take more than half the client width.
    EXPECT_GT(channel.right - channel.left, (client.right - client.left) / 2);
    const int thumbCentre = (thumb.left + thumb.right) / 2;
    EXPECT_GT(thumbCentre, channel.left);
    // Position 5 of 0..20 is at a quarter of the range, so the thumb centre lies between the
    // channel's left end and its midpoint.
    EXPECT_LT(thumbCentre, (channel.left + channel.right) / 2) << "position 5 of 0..20 is left of the middle";
    // Frequency 5 over 0..20: ticks at 5, 10, 15 between the two ends.
    EXPECT_EQ(::SendMessageW(h, TBM_GETNUMTICS, 0, 0), 5);
    // Tick index 0 is the first tick between the two ends (at 5), so it must lie inside the
    // channel.
    const LRESULT tic = ::SendMessageW(h, TBM_GETTICPOS, 0, 0);
    EXPECT_GT(tic, channel.left);
    EXPECT_LT(tic, channel.right);
}

TEST_F(GalleryTest, ComboBoxesAnswerWithTheirButtonsAndLists) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    // GetComboBoxInfo gives rcButton in client coordinates, which is why it is compared with
    // GetClientRect.
    ASSERT_TRUE(::GetComboBoxInfo(g().ComboBox->Handle(), &info));
    RECT client{};
    ::GetClientRect(g().ComboBox->Handle(), &client);
    EXPECT_TRUE(InsideRect(ToRect(info.rcButton), ToRect(client)));
    EXPECT_GT(info.rcButton.left, client.right / 2) << "the button is on the right";
    EXPECT_NE(info.hwndList, nullptr);

    // The extended combo box wraps a child combo box, and it is that inner window that carries the
    // drop-down button.
    const auto inner = reinterpret_cast<HWND>(::SendMessageW(g().ComboBoxEx->Handle(), CBEM_GETCOMBOCONTROL, 0, 0));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(::GetParent(inner), g().ComboBoxEx->Handle());
    COMBOBOXINFO innerInfo{};
    innerInfo.cbSize = sizeof(innerInfo);
    EXPECT_TRUE(::GetComboBoxInfo(inner, &innerInfo));
    EXPECT_FALSE(ToRect(innerInfo.rcButton).IsEmpty());
}

TEST_F(GalleryTest, ScrollBarsAnswerWithTheirGeometry) {
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof(bar);
    // OBJID_CLIENT asks about the scroll bar control itself. rcScrollBar is in screen coordinates,
    // so it is compared with GetWindowRect.
    ASSERT_TRUE(::GetScrollBarInfo(g().ScrollBar->Handle(), OBJID_CLIENT, &bar));
    RECT window{};
    ::GetWindowRect(g().ScrollBar->Handle(), &window);
    EXPECT_EQ(ToRect(bar.rcScrollBar), ToRect(window));
    // A thumb top below its bottom means the thumb has a nonzero length.
    EXPECT_LT(bar.xyThumbTop, bar.xyThumbBottom);

    // Controls with their own vertical bar, each filled beyond its height.
    for (TWinControl* control : std::initializer_list<TWinControl*>{g().Memo, g().ListBox, g().TreeView}) {
        SCOPED_TRACE(control->ClassName());
        SCROLLBARINFO vertical{};
        vertical.cbSize = sizeof(vertical);
        ASSERT_TRUE(::GetScrollBarInfo(control->Handle(), OBJID_VSCROLL, &vertical));
        // rgstate[0] describes the bar as a whole; a clear STATE_SYSTEM_INVISIBLE bit means the
        // overflowing content made the bar show.
        EXPECT_EQ(vertical.rgstate[0] & STATE_SYSTEM_INVISIBLE, 0u);
        RECT controlWindow{};
        ::GetWindowRect(control->Handle(), &controlWindow);
        EXPECT_TRUE(InsideRect(ToRect(vertical.rcScrollBar), ToRect(controlWindow)));
        // The bar's left edge must lie past the control's horizontal midpoint.
        EXPECT_GT(vertical.rcScrollBar.left, (controlWindow.left + controlWindow.right) / 2) << "on the right side";
    }
}

TEST_F(GalleryTest, ListViewHeaderAnswersWithTheColumns) {
    const auto header = reinterpret_cast<HWND>(::SendMessageW(g().ListView->Handle(), LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    // The class name is compared case-insensitively.
    EXPECT_EQ(::lstrcmpiW(comtest::ClassNameOf(header).c_str(), L"SysHeader32"), 0);
    ASSERT_EQ(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 2);
    RECT name{}, size{};
    ASSERT_TRUE(::SendMessageW(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&name)));
    ASSERT_TRUE(::SendMessageW(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&size)));
    // Only the first column's caption is changed later, never its width, so the header keeps 110
    // and 80.
    EXPECT_EQ(name.right - name.left, g().ListView->Columns()->Items(0)->Width());
    EXPECT_EQ(size.right - size.left, 80);
    // The Size column starts exactly where the Name column ends.
    EXPECT_EQ(size.left, name.right);
}

TEST_F(GalleryTest, DateTimePickerInComboModeHasNoUpDownChild) {
    // Without an up-down child, the picker shows its drop-down form.
    EXPECT_EQ(comtest::FindChildOfClass(g().DateTimePicker->Handle(), L"msctls_updown32"), nullptr);
}

// Every state change made through the framework is a message to the control's own window, so
// whoever replaced WindowProc (a skinner) sees it.
TEST_F(GalleryTest, StateChangesThroughTheFrameworkPassWindowProc) {
    // Each change is a setter call, the control it targets, and the native message that setter
    // must send.
    struct Change {
        const char* What;
        TControl* Control;
        std::function<void()> Make;
        UINT Message;
    };
    Gallery& x = g();
    const std::vector<Change> changes = {
        {"tab index", x.TabControl, [&] { x.TabControl->SetTabIndex(2); }, TCM_SETCURSEL},
        {"active page", x.PageControl, [&] { x.PageControl->SetActivePage(x.Sheets[1]); }, TCM_SETCURSEL},
        {"column caption", x.ListView, [&] { x.ListView->Columns()->Items(0)->SetCaption("File name"); }, LVM_SETCOLUMNW},
        {"track position", x.TrackBar, [&] { x.TrackBar->SetPosition(12); }, TBM_SETPOS},
        {"check state", x.CheckBox, [&] { x.CheckBox->SetChecked(true); }, BM_SETCHECK},
        {"radio state", x.RadioButton, [&] { x.RadioButton->SetChecked(true); }, BM_SETCHECK},
        {"progress position", x.ProgressBar, [&] { x.ProgressBar->SetPosition(70); }, PBM_SETPOS},
        {"scroll position", x.ScrollBar, [&] { x.ScrollBar->SetPosition(60); }, SBM_SETSCROLLINFO},
        {"up-down position", x.UpDown, [&] { x.UpDown->SetPosition(7); }, UDM_SETPOS32},
        {"picked date", x.DateTimePicker, [&] { x.DateTimePicker->SetDate(EncodeDate(2025, 7, 14)); }, DTM_SETSYSTEMTIME},
        {"hot key", x.HotKey, [&] { x.HotKey->SetHotKey(scAlt | 'Q'); }, HKM_SETHOTKEY},
        {"status text", x.StatusBar, [&] { x.StatusBar->Panels()->Items(0)->SetText("Busy"); }, SB_SETTEXTW},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.What);
        // A new log is attached before each setter call and dropped at the end of the iteration,
        // so each log sees only its own change.
        MessageLog log(*c.Control);
        c.Make();
        EXPECT_TRUE(log.Saw(c.Message));
    }
    // And the native controls took the changes.
    EXPECT_EQ(::SendMessageW(x.TabControl->Handle(), TCM_GETCURSEL, 0, 0), 2);
    // Switching the active page shows page 2 and hides page 1.
    EXPECT_EQ(::SendMessageW(x.PageControl->Handle(), TCM_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(::IsWindowVisible(x.Sheets[1]->Handle()));
    EXPECT_FALSE(::IsWindowVisible(x.Sheets[0]->Handle()));
    EXPECT_EQ(::SendMessageW(x.TrackBar->Handle(), TBM_GETPOS, 0, 0), 12);
    // The header text is read back through a 64-character buffer to confirm that the new caption
    // reached the native header.
    wchar_t caption[64] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = caption;
    item.cchTextMax = 64;
    ::SendMessageW(x.ListView->HeaderHandle(), HDM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(caption, L"File name");
}

// The unskinned picture: read back from the screen and saved beside the tests.
TEST_F(GalleryTest, SavesTheUnskinnedPicture) {
    ::RedrawWindow(g().Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // RDW_FRAME also repaints the non-client frames, and the 100 ms pump lets that painting finish
    // before the capture.
    comtest::ProcessFor(100);
    std::unique_ptr<TBitmap> picture = comtest::CaptureWindow(g().Form->Handle());
    // Any old file is deleted first, so the existence check proves that this run wrote the
    // picture.
    const std::string path = testsupport::NativePath(VELSKIN_GALLERY_PNG);
    ::DeleteFileW(Utf8Decode(path).c_str());
    SaveBitmapToPng(*picture, path);
    EXPECT_NE(::GetFileAttributesW(Utf8Decode(path).c_str()), INVALID_FILE_ATTRIBUTES);

    // What was read back is the gallery: the list view's window background and the tab
    // control's face are both there, and the picture is far from a flat fill.
    std::set<std::uint32_t> colors;
    for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < picture->Width(); ++x) colors.insert(picture->ScanLine(y)[x] & 0xFFFFFF);
    // More than 8 distinct colours rules out a blank or single-colour capture.
    EXPECT_GT(colors.size(), 8u);
    RECT form{}, list{};
    ::GetWindowRect(g().Form->Handle(), &form);
    ::GetWindowRect(g().ListView->Handle(), &list);
    const TColor window = ColorToRGB(clWindow);
    // Bottom-right corner inside the list view's frame: beyond the items, plain window colour.
    const int x = list.right - form.left - 8, y = list.bottom - form.top - 8;
    EXPECT_EQ(picture->Pixel(x, y), window);
}

}  // namespace
