// The skinned window of a framework form on real windows: the client area under the skinned
// frame, switching skins without a trace, forms left alone, the registry with real windows and
// the maximised form.
#include <gtest/gtest.h>

#include "tests/windows/FormTestSupport.h"  // first: the colour helpers precede <windows.h>

#include "draw/VELSkinUtils.h"
#include "engine/SkinMessages.h"
#include "platform/rtl/FormFile.h"
#include "platform/rtl/Loader.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "tests/support/GdiObjectCount.h"
#include "tests/ui/support/UiTestSupport.h"

using namespace enginetest;
using namespace formtest;

namespace {

// The outer frame of a window: how far the client area lies inside the window rectangle.
struct Frame {
    // Each value is the distance in pixels from one window edge to the matching client edge; all
    // four are zero when the client area fills the whole window.
    int Left, Top, Right, Bottom;
    bool operator==(const Frame&) const = default;
};

// gtest calls this to print a Frame in failure messages as {left, top, right, bottom} instead of
// as raw bytes.
void PrintTo(const Frame& f, std::ostream* out) {
    *out << "{" << f.Left << ", " << f.Top << ", " << f.Right << ", " << f.Bottom << "}";
}

// The client origin is mapped to the screen and measured against the window rectangle. Example:
// the window spans x 30..430, the client origin lies at x 34 and the client is 392 wide, so Left =
// 34 - 30 = 4 and Right = 430 - (34 + 392) = 4.
Frame FrameOf(HWND window) {
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    // client.right and client.bottom serve as the width and height because GetClientRect always
    // reports a client rectangle whose top-left corner is 0,0.
    return {origin.x - outer.left, origin.y - outer.top, outer.right - (origin.x + client.right),
            outer.bottom - (origin.y + client.bottom)};
}

// The client rectangle starts at 0,0, so its right edge is the client width.
int ClientWidthOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return client.right;
}

// Sets the system's border width multiplier (which makes the sizing frame wider) for its lifetime.
class BorderMetric {
public:
    // The current multiplier is read first so that the destructor can write it back. A border of 0
    // leaves the system setting as it is, which the case that takes the system's own frame relies
    // on.
    explicit BorderMetric(int border) {
        SystemParametersInfoW(SPI_GETBORDER, 0, &FOld, 0);
        if (border > 0) SystemParametersInfoW(SPI_SETBORDER, static_cast<UINT>(border), nullptr, 0);
    }
    // The stored value is written back even when the constructor changed nothing, which then
    // restores the value it read.
    ~BorderMetric() { SystemParametersInfoW(SPI_SETBORDER, static_cast<UINT>(FOld), nullptr, 0); }
    BorderMetric(const BorderMetric&) = delete;
    BorderMetric& operator=(const BorderMetric&) = delete;

private:
    // SPI_GETBORDER overwrites this default; if that call fails, 1 is the value the destructor
    // restores.
    int FOld = 1;
};

// Every test of the file holds a SkinWindowClasses, so the windows layer's factory is installed
// for the test and the previous factory comes back when the fixture goes.
class FormWindowTest : public testing::Test {
protected:
    SkinWindowClasses Classes;
};

// --- the client area under the skinned frame ---------------------------------------------------

struct FrameCase {
    const char* Name;
    int Border;              // SPI_SETBORDER for the test (0: as the system has it)
    int SystemSideFrame;     // the side frame the system gives a sizeable form then
    int ClientWidthGain;     // what skinning adds to the client width
};

// The FrameWindowTest fixture with a FrameCase parameter, so each case runs with the factory
// installed.
class ClientAreaTest : public FormWindowTest, public testing::WithParamInterface<FrameCase> {};

// The skin's side and bottom frames are 4 pixels, so the client area grows by twice the difference
// from the system's side frame. Example: EightPixels has an 8-pixel system frame, so 2 × (8 - 4) =
// 8 pixels are gained; FourPixels gains 0.
TEST_P(ClientAreaTest, TheOuterWidthStaysAndTheClientWidthFollowsTheFrame) {
    const FrameCase& c = GetParam();
    // The metric is set before the form is made, so the form's plain frame already has the widened
    // border.
    BorderMetric border(c.Border);
    BuiltSkin skin(FourPixelFrameSkin());
    TOwned<TForm> form = MakeForm();
    form->SetBounds(30, 30, 400, 300);
    HWND handle = form->Handle();
    Frame plain = FrameOf(handle);
    // The case's expected gain only holds for this system side frame, so the test stops here when
    // the machine gives another one.
    ASSERT_EQ(plain.Left, c.SystemSideFrame) << "the system's frame is not what the case needs";
    RECT before{};
    GetWindowRect(handle, &before);
    int clientBefore = ClientWidthOf(handle);

    auto* engine = NewActiveEngine(*form, skin.Path());
    engine->AttachForm(form.get());
    TvelSkinWindowVCL* window = FormWindowOf(*engine, handle);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->Skinned());

    EXPECT_EQ(ClientWidthOf(handle), clientBefore + c.ClientWidthGain);
    RECT after{};
    GetWindowRect(handle, &after);
    // The outer width is unchanged: skinning moves only the client edges inside the same window
    // rectangle.
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    Frame skinned = FrameOf(handle);
    EXPECT_EQ(skinned.Left, 4);
    EXPECT_EQ(skinned.Right, 4);
    EXPECT_EQ(skinned.Bottom, 4);
    // The top keeps at least the system's own caption height.
    EXPECT_EQ(skinned.Top, std::max(20, plain.Top));
    // The skin window keeps the side frame the system gave before skinning, which must match the
    // case.
    EXPECT_EQ(window->PlainLeftFrame(), c.SystemSideFrame);

    // Removing the skin gives the form its size and frame back.
    engine->SetActive(false);
    // After deactivation the client width, the outer width and the side frame must all be as they
    // were before the engine came.
    RECT removed{};
    GetWindowRect(handle, &removed);
    EXPECT_EQ(ClientWidthOf(handle), clientBefore);
    EXPECT_EQ(removed.right - removed.left, before.right - before.left);
    EXPECT_EQ(FrameOf(handle).Left, c.SystemSideFrame);
}

// Each case's Name becomes the suffix of its test name. FourPixels takes the system's border and
// expects a 4-pixel frame and no gain; EightPixels sets the multiplier to 5 and expects an 8-pixel
// frame and an 8-pixel gain.
INSTANTIATE_TEST_SUITE_P(Frames, ClientAreaTest,
                         testing::Values(FrameCase{"FourPixels", 0, 4, 0}, FrameCase{"EightPixels", 5, 8, 8}),
                         [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.Name); });

// Without a border style the skin draws neither title nor borders, so the client area keeps the
// full 300-pixel width given in SetBounds.
TEST_F(FormWindowTest, ABorderlessFormHasNoTitleNoBordersAndNoRegion) {
    BuiltSkin skin(FourPixelFrameSkin());
    TOwned<TForm> form = MakeForm();
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->SetBounds(30, 30, 300, 200);
    auto* engine = NewActiveEngine(*form, skin.Path());
    engine->AttachForm(form.get());
    TvelSkinWindowVCL* window = FormWindowOf(*engine, form->Handle());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Skinned());
    EXPECT_FALSE(window->TitleVisible());
    EXPECT_FALSE(window->BordersVisible());
    EXPECT_EQ(FrameOf(form->Handle()), (Frame{0, 0, 0, 0}));
    EXPECT_EQ(ClientWidthOf(form->Handle()), 300);
    EXPECT_FALSE(HasWindowRegion(form->Handle()));
}

// A form inside another form gets the skin's side and bottom borders but no title.
TEST_F(FormWindowTest, AFormWithAParentHasBordersButNoTitleAndNoRegion) {
    BuiltSkin skin(FourPixelFrameSkin());
    TOwned<TForm> host = MakeForm();
    host->SetBounds(30, 30, 500, 400);
    TOwned<TForm> embedded = MakeForm();
    embedded->SetParent(host.get());
    embedded->SetBounds(10, 10, 300, 200);
    auto* engine = NewActiveEngine(*host, skin.Path());
    // The embedded form is registered directly by its handle, not through AttachForm.
    engine->AddWindow(embedded->Handle(), false);
    TvelSkinWindowVCL* window = FormWindowOf(*engine, embedded->Handle());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Skinned());
    EXPECT_FALSE(window->TitleVisible());
    EXPECT_TRUE(window->BordersVisible());
    // Top is 0 because there is no title; the other three sides are the skin's 4-pixel borders.
    EXPECT_EQ(FrameOf(embedded->Handle()), (Frame{4, 0, 4, 4}));
    EXPECT_FALSE(HasWindowRegion(embedded->Handle()));
    // The window is unregistered while the embedded form still exists.
    engine->RemoveWindow(embedded->Handle());
}

// --- switching skins leaves no trace ------------------------------------------------------------

class SkinSwitchTest : public FormWindowTest {
protected:
    // The log is installed and Before is taken before any engine exists, so Before is the look of
    // the unskinned form. The engine is activated before it gets a skin file, and the form is
    // attached last.
    void SetUp() override {
        Form = MakeDialogForm();
        // The form's own limits, which the skin must leave alone: only MinHeight is open.
        Form->Constraints()->SetMinWidth(250);
        Form->Constraints()->SetMaxHeight(900);
        LogMessages(*Form, Log);
        Before = StateOf(*Form);
        Engine = New<TvelSkinEngine>(Form.get());
        Engine->SetActive(true);
        Engine->SetSkinFile(SampleSkin("light"));
        Engine->AttachForm(Form.get());
        Window = FormWindowOf(*Engine, Form->Handle());
    }

    // Whether a frame repaint reaches the form's own procedure as WM_NCPAINT.
    bool NcPaintReachesTheForm() {
        // The message is sent straight to the form; the count rises only if the message was passed
        // through to the form's own procedure.
        int before = CountOf(Log, WM_NCPAINT);
        SendMessageW(Form->Handle(), WM_NCPAINT, 1, 0);
        return CountOf(Log, WM_NCPAINT) > before;
    }

    std::vector<UINT> Log;
    TOwned<TForm> Form;
    FormState Before;
    TvelSkinEngine* Engine = nullptr;
    TvelSkinWindowVCL* Window = nullptr;
};

TEST_F(SkinSwitchTest, RemovingTheSkinPutsEverythingBack) {
    ASSERT_NE(Window, nullptr);
    ASSERT_TRUE(Window->Skinned());
    FormState light = StateOf(*Form);
    // While skinned, the window style has no system menu bit.
    EXPECT_EQ(light.Style & WS_SYSMENU, 0);
    EXPECT_EQ(light.Color, Engine->FormColor());
    EXPECT_EQ(light.MinWidth, 250) << "the form's own limit stays";
    // MinHeight was left open in SetUp, so the skin sets it to the title height plus 6. Example: a
    // 20-pixel title gives 26.
    EXPECT_EQ(light.MinHeight, Engine->SkinTitleHeight() + 6);
    // While skinned, the form has a window region (GetWindowRgn does not answer ERROR).
    EXPECT_NE(light.RegionType, ERROR);
    // While skinned, the frame is painted by the skin and WM_NCPAINT does not reach the form's own
    // procedure.
    EXPECT_FALSE(NcPaintReachesTheForm());
    EXPECT_EQ(SendMessageW(Form->Handle(), SKM_QUERYSKINNED, 0, 0), 1);

    // Switching skins while active keeps the window skinned and gives the form the new skin's form
    // colour.
    Engine->SetSkinFile(SampleSkin("dark"));
    ASSERT_TRUE(Window->Skinned());
    EXPECT_EQ(Form->Color(), Engine->FormColor());

    Engine->SetActive(false);
    FormState removed = StateOf(*Form);
    // Equality with Before covers style, ex-style, colour, sizes, limits, control rectangles and
    // region in one comparison; Describe prints both states when they differ.
    EXPECT_EQ(removed, Before) << "before:  " << Describe(Before) << "\nremoved: " << Describe(removed);
    EXPECT_TRUE(NcPaintReachesTheForm());
    EXPECT_EQ(SendMessageW(Form->Handle(), SKM_QUERYSKINNED, 0, 0), 0);
    // The form's own procedure answers the frame calculation again.
    int calcs = CountOf(Log, WM_NCCALCSIZE);
    // This SetWindowPos call is expected to make the window recalculate its frame, which the
    // WM_NCCALCSIZE count then shows.
    SetWindowPos(Form->Handle(), nullptr, 0, 0, 0, 0, 0x37);
    EXPECT_GT(CountOf(Log, WM_NCCALCSIZE), calcs);
    EXPECT_EQ(StateOf(*Form), Before);

    // Skinning again with the first skin must give exactly the first skinned state, so nothing
    // from the dark skin or the removal is left over.
    Engine->SetActive(true);
    Engine->SetSkinFile(SampleSkin("light"));
    FormState again = StateOf(*Form);
    EXPECT_EQ(again, light) << "first:  " << Describe(light) << "\nagain: " << Describe(again);
}

// Fifty rounds of two switches make the hundred switches; the GDI object count of the process must
// come out unchanged.
TEST_F(SkinSwitchTest, AHundredSwitchesGiveEveryGdiObjectBack) {
    ASSERT_NE(Window, nullptr);
    // One round first: caches of the framework and the system fill once.
    Engine->SetSkinFile(SampleSkin("dark"));
    Engine->SetSkinFile(SampleSkin("light"));
    long before = testsupport::GdiObjectCount();
    for (int i = 0; i < 50; ++i) {
        Engine->SetSkinFile(SampleSkin("dark"));
        Engine->SetSkinFile(SampleSkin("light"));
    }
    // The exact count must match, not merely stay below a limit.
    EXPECT_EQ(testsupport::GdiObjectCount(), before);
    // Turning the skin off and on again must also return every GDI object.
    Engine->SetActive(false);
    Engine->SetActive(true);
    EXPECT_EQ(testsupport::GdiObjectCount(), before);
    Engine->SetActive(false);
    // After all switches and the deactivation, the form still looks exactly as it did before the
    // engine.
    EXPECT_EQ(StateOf(*Form), Before);
}

// --- forms left alone ----------------------------------------------------------------------------

TEST_F(FormWindowTest, AFormWithTheDisabledTagKeepsItsFrameAndEveryMessage) {
    BuiltSkin skin(FourPixelFrameSkin());
    TOwned<TForm> form = MakeForm();
    form->SetBounds(30, 30, 400, 300);
    // The form's tag equals the engine's DisabledTag, which the assertion below checks, so the
    // engine must leave this form alone.
    form->SetTag(9999);
    std::vector<UINT> log;
    LogMessages(*form, log);
    FormState before = StateOf(*form);
    auto* engine = New<TvelSkinEngine>(form.get());
    ASSERT_EQ(engine->DisabledTag(), 9999);
    engine->SetSkinFile(skin.Path());
    engine->SetActive(true);
    engine->AttachForm(form.get());
    TvelSkinWindowVCL* window = FormWindowOf(*engine, form->Handle());
    ASSERT_NE(window, nullptr);
    // The window object is registered but is neither skinnable nor skinned.
    EXPECT_FALSE(window->Skinnable());
    EXPECT_FALSE(window->Skinned());
    EXPECT_EQ(StateOf(*form), before);

    // The log is cleared so that the counts below only see the four calls made here.
    log.clear();
    SendMessageW(form->Handle(), WM_NCPAINT, 1, 0);
    SetWindowPos(form->Handle(), nullptr, 0, 0, 0, 0, 0x37);
    SendMessageW(form->Handle(), WM_NCHITTEST, 0, MAKELPARAM(35, 35));
    SendMessageW(form->Handle(), WM_NCACTIVATE, 1, 0);
    // Each of the four non-client messages must reach the form's own procedure at least once; the
    // message number is streamed to show which one failed.
    for (UINT msg : {WM_NCPAINT, WM_NCCALCSIZE, WM_NCHITTEST, WM_NCACTIVATE}) EXPECT_GE(CountOf(log, msg), 1) << msg;
    EXPECT_EQ(SendMessageW(form->Handle(), SKM_QUERYSKINNED, 0, 0), 0);
    EXPECT_EQ(StateOf(*form), before);
}

// A form with a main menu is registered but not skinned, and keeps its menu.
TEST_F(FormWindowTest, AFormShowingAMainMenuKeepsItsStandardLookAndItsMenu) {
    BuiltSkin skin(FourPixelFrameSkin());
    TOwned<TForm> form = MakeForm();
    form->SetBounds(30, 30, 400, 300);
    auto* menu = New<TMainMenu>(form.get());
    auto* file = New<TMenuItem>(form.get());
    file->SetCaption("&File");
    menu->Items()->Add(file);
    form->SetMenu(menu);
    FormState before = StateOf(*form);
    auto* engine = NewActiveEngine(*form, skin.Path());
    engine->AttachForm(form.get());
    TvelSkinWindowVCL* window = FormWindowOf(*engine, form->Handle());
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->Skinned());
    EXPECT_EQ(form->Menu(), menu);
    // The native window must still carry the menu's handle, not just the framework property.
    EXPECT_EQ(GetMenu(form->Handle()), menu->Handle());
    EXPECT_EQ(StateOf(*form), before);
}

// --- the registry with real windows ---------------------------------------------------------------

TEST_F(FormWindowTest, AddingAWindowTwiceMakesOneObjectOwnedByItsForm) {
    BuiltSkin skin(FourPixelFrameSkin());
    TOwned<TForm> owner = MakeForm();
    TOwned<TForm> other = MakeForm();
    auto* engine = NewActiveEngine(*owner, skin.Path());
    engine->AttachForm(owner.get());
    // The same handle is added again, with the other value of the second argument.
    engine->AddWindow(other->Handle(), false);
    TvelSkinWindowVCL* first = FormWindowOf(*engine, other->Handle());
    engine->AddWindow(other->Handle(), true);
    // Two objects in all, one for the owner and one for the other form; the second AddWindow made
    // no third one.
    ASSERT_EQ(engine->Windows().size(), 2u);
    EXPECT_EQ(FormWindowOf(*engine, other->Handle()), first);
    // The other form owns its window object; the engine's own form does not.
    EXPECT_EQ(first->Owner(), other.get());
    EXPECT_EQ(FormWindowOf(*engine, owner->Handle())->Owner(), nullptr);
    // The object goes with its form and leaves the registry.
    other.reset();
    ASSERT_EQ(engine->Windows().size(), 1u);
    EXPECT_EQ(engine->Windows()[0]->Handle(), owner->Handle());
}

TEST_F(FormWindowTest, RemovingAWindowRestoresTheFormWhileRemovingWindowIsSet) {
    BuiltSkin skin(FourPixelFrameSkin());
    TOwned<TForm> owner = MakeForm();
    TOwned<TForm> other = MakeDialogForm();
    std::vector<UINT> log;
    FormState before = StateOf(*other);
    // Records whether RemovingWindow was set when the frame was recalculated for the last time.
    bool removingAtLastCalc = false;
    TvelSkinEngine* engine = nullptr;
    // The form's own WindowProc is captured by value so that the wrapper can pass each message on
    // after looking at it.
    TWndMethod own = other->WindowProc;
    other->WindowProc = [&, own](TMessage& message) {
        // engine is captured by reference and is still null until it is assigned below, so
        // messages that arrive earlier are passed on without a check.
        if (message.Msg == WM_NCCALCSIZE && engine) removingAtLastCalc = engine->RemovingWindow();
        own(message);
    };
    engine = NewActiveEngine(*owner, skin.Path());
    engine->AddWindow(other->Handle(), false);
    ASSERT_NE(FormWindowOf(*engine, other->Handle()), nullptr);
    // Skinning must have changed the form, otherwise the equality check after removal would prove
    // nothing.
    EXPECT_NE(StateOf(*other), before);

    engine->RemoveWindow(other->Handle());
    // The last frame recalculation during RemoveWindow saw the flag set, and the flag is clear
    // again once RemoveWindow returns.
    EXPECT_TRUE(removingAtLastCalc);
    EXPECT_FALSE(engine->RemovingWindow());
    EXPECT_EQ(FormWindowOf(*engine, other->Handle()), nullptr);
    EXPECT_EQ(StateOf(*other), before) << Describe(StateOf(*other)) << "\n" << Describe(before);
    // The form's WindowProc is its own again: the frame goes to the system.
    EXPECT_EQ(SendMessageW(other->Handle(), SKM_QUERYSKINNED, 0, 0), 0);
}

TEST_F(FormWindowTest, AFormThatIsNoScreenFormIsAttachedThroughTheForm) {
    // A TCustomForm that is no TForm is outside the screen's TForm list.
    BuiltSkin skin(FourPixelFrameSkin());
    // The form has no owner; the TOwned holder frees it when the test ends.
    TOwned<TCustomForm> form(New<TCustomForm>(nullptr));
    form->SetBounds(30, 30, 300, 200);
    // Precondition: the screen's form lookup does not know this form.
    ASSERT_EQ(FindFormByHandle(form->Handle()), nullptr);
    auto* engine = NewActiveEngine(*form, skin.Path());
    engine->AttachForm(form.get());
    TvelSkinWindowVCL* window = FormWindowOf(*engine, form->Handle());
    ASSERT_NE(window, nullptr);
    // Even without the screen lookup, the window object is tied to this form and skinned.
    EXPECT_EQ(window->Form(), form.get());
    EXPECT_TRUE(window->Skinned());
}

TEST_F(FormWindowTest, AHandleOfNoFormGetsNoWindowYet) {
    TOwned<TForm> owner = MakeForm();
    auto* engine = NewActiveEngine(*owner, SampleSkin("light"));
    // A plain STATIC popup window that belongs to no framework form.
    HWND raw = CreateWindowExW(0, L"STATIC", L"raw", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(raw, nullptr);
    // Nothing is registered for a handle that belongs to no form.
    engine->AddWindow(raw, true);
    EXPECT_TRUE(engine->Windows().empty());
    // No form owns this window, so the test destroys it itself.
    DestroyWindow(raw);
}

// --- shown forms: first show, SkinAllForms, the maximised form ---------------------------------

TEST_F(FormWindowTest, TheMainFormSkinsTheScreenFormsWhenFirstShownAndSkinAllFormsFalseUnskinsThem) {
    BuiltSkin skin(FourPixelFrameSkin());
    // There is no main form yet, so CreateForm makes this form the application's main form.
    ASSERT_EQ(Application->MainForm(), nullptr);
    TForm* main = Application->CreateForm<TForm>();
    // The holder frees the main form at the end of the test.
    TOwned<TForm> mainHolder(main);
    main->SetBounds(20, 20, 360, 260);
    TOwned<TForm> second = MakeDialogForm("second");
    TOwned<TForm> disabled = MakeForm();
    // The tag equals the engine's disabled tag, so this form must be skipped when all forms are
    // skinned.
    disabled->SetTag(9999);
    FormState secondBefore = StateOf(*second);
    auto* engine = NewActiveEngine(*main, skin.Path());
    engine->AttachForm(main);
    // Before the first show only the attached main form is registered.
    ASSERT_EQ(engine->Windows().size(), 1u);
    TvelSkinWindowVCL* window = FormWindowOf(*engine, main->Handle());
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->FirstShowHandled());

    // The first show is handled in the message loop, so messages are pumped before checking.
    main->Show();
    uitest::PumpMessages(50);
    EXPECT_TRUE(window->FirstShowHandled());
    // The second form was picked up and changed by the skin, while the tagged form was not
    // registered.
    EXPECT_NE(FormWindowOf(*engine, second->Handle()), nullptr);
    EXPECT_EQ(engine->FindWindow(disabled->Handle()), nullptr);
    EXPECT_NE(StateOf(*second), secondBefore);

    // Turning SkinAllForms off unregisters every form except the engine's own, and gives the
    // second form back exactly as it was.
    engine->SetSkinAllForms(false);
    ASSERT_EQ(engine->Windows().size(), 1u);
    EXPECT_EQ(engine->Windows()[0]->Handle(), main->Handle());
    EXPECT_EQ(StateOf(*second), secondBefore) << Describe(StateOf(*second)) << "\n" << Describe(secondBefore);

    // The rule of the maximised form: the work area grown by 4 pixels on every side.
    main->SetBorderStyle(TFormBorderStyle::bsSingle);
    main->SetWindowState(wsMaximized);
    uitest::PumpMessages(50);
    TRect work;
    GetMonitorWorkArea(main->Handle(), work);
    RECT r{};
    GetWindowRect(main->Handle(), &r);
    // Example: a work area of 0,0 to 1920,1040 gives a window rectangle of -4,-4 to 1924,1044.
    EXPECT_EQ(r.left, work.Left - 4);
    EXPECT_EQ(r.top, work.Top - 4);
    EXPECT_EQ(r.right, work.Right + 4);
    EXPECT_EQ(r.bottom, work.Bottom + 4);
    // The main form is put back to its normal state once the maximised rule is checked.
    main->SetWindowState(wsNormal);
}

// --- the slot answers follow the form ------------------------------------------------------------

struct SlotCase {
    const char* Name;
    TFormBorderStyle Style;
    TBorderIcons Icons;
    // The expected answers of each case, in the order of the flags' names.
    bool SystemIcon, Close, Maximize, Minimize, Help, DialogFrame;
};

class SlotAnswerTest : public FormWindowTest, public testing::WithParamInterface<SlotCase> {};

TEST_P(SlotAnswerTest, TheCaptionButtonsFollowBorderStyleAndIcons) {
    const SlotCase& c = GetParam();
    // The owner only carries the engine; the form under test is registered by its handle.
    TOwned<TForm> owner = MakeForm();
    TOwned<TForm> form = MakeForm();
    form->SetBorderStyle(c.Style);
    form->SetBorderIcons(c.Icons);
    auto* engine = NewActiveEngine(*owner, SampleSkin("light"));
    engine->AddWindow(form->Handle(), false);
    TvelSkinWindowVCL* w = FormWindowOf(*engine, form->Handle());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->HasSystemIcon(), c.SystemIcon);
    EXPECT_EQ(w->HasCloseButton(), c.Close);
    EXPECT_EQ(w->HasMaximizeButton(), c.Maximize);
    EXPECT_EQ(w->HasMinimizeButton(), c.Minimize);
    EXPECT_EQ(w->HasHelpButton(), c.Help);
    EXPECT_EQ(w->IsDialogFrame(), c.DialogFrame);
    EXPECT_FALSE(w->IsMDIFrame());
    EXPECT_FALSE(w->IsMDIChild());
    // Constant answers of the form window, checked in every case whatever its border style and
    // icons.
    EXPECT_TRUE(w->InitializesAtOnce());
    EXPECT_TRUE(w->AnswersActivation());
    EXPECT_EQ(w->MenuBarHeight(), 0);
    EXPECT_EQ(w->IconHandle(), nullptr);  // an empty Icon: the application's
    EXPECT_TRUE(w->GetWideCaption().empty());  // Caption is no wide-string property
    engine->RemoveWindow(form->Handle());
}

// DialogNeverMinimises: a dialog frame answers no minimise, no maximise and no system icon even
// with those icons set. NoSystemMenuNoButtons: without biSystemMenu there is no close button
// either. ToolWindow: only the close button.
INSTANTIATE_TEST_SUITE_P(
    Forms, SlotAnswerTest,
    testing::Values(
        SlotCase{"Sizeable", bsSizeable, TBorderIcons{biSystemMenu, biMinimize, biMaximize}, true, true, true, true,
                 false, false},
        SlotCase{"SingleWithHelp", TFormBorderStyle::bsSingle, TBorderIcons{biSystemMenu, biHelp}, true, true, false,
                 false, true, false},
        SlotCase{"DialogNeverMinimises", bsDialog, TBorderIcons{biSystemMenu, biMinimize, biMaximize}, false, true,
                 false, false, false, true},
        SlotCase{"ToolWindow", bsSizeToolWin, TBorderIcons{biSystemMenu, biMaximize}, false, true, false, false, false,
                 false},
        SlotCase{"NoSystemMenuNoButtons", bsSizeable, TBorderIcons{biMinimize, biMaximize}, false, false, false, false,
                 false, false}),
    [](const testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.Name); });

// --- the engine's own paths with real windows ---------------------------------------------------

TEST_F(FormWindowTest, LoadingAFormWithAnActiveEngineSkinsIt) {
    // An in-memory form description with an engine child whose Active and SkinFile properties are
    // set; it is written to a form file and read back as a new form.
    TFormObject object;
    object.Name = "Streamed";
    object.ClassName = "TForm";
    TFormObject engineObject;
    engineObject.Name = "Engine";
    engineObject.ClassName = "TvelSkinEngine";
    engineObject.Properties = {{"Active", TFormValue::Boolean(true), 0, 0},
                               {"SkinFile", TFormValue::String(SampleSkin("dark")), 0, 0}};
    object.Children.push_back(engineObject);
    // ReadComponent has no owner here, so the TOwned holder frees the loaded form.
    TOwned<TForm> form(As<TForm>(ReadComponent(WriteFormFile(object), nullptr, "streamed.vfm")));
    // The engine is found by the name it was streamed with.
    auto* engine = As<TvelSkinEngine>(form->FindComponent("Engine"));
    TvelSkinWindowVCL* window = FormWindowOf(*engine, form->Handle());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Skinned());
    // Owner is null because the window object belongs to the engine's own form.
    EXPECT_EQ(window->Owner(), nullptr);  // the engine's own form: the engine frees it
    EXPECT_EQ(GetWindowLongPtrW(form->Handle(), GWL_STYLE) & WS_SYSMENU, 0);
    // Loading the form alone skinned it: the system menu style is gone and the form took the
    // skin's colour.
    EXPECT_EQ(form->Color(), engine->FormColor());
}

TEST_F(FormWindowTest, ARecreatedWindowStaysSkinnedAndComesBackWhole) {
    BuiltSkin skin(FourPixelFrameSkin());
    TOwned<TForm> form = MakeForm();
    form->SetBounds(30, 30, 400, 300);
    FormState before = StateOf(*form);
    auto* engine = NewActiveEngine(*form, skin.Path());
    engine->AttachForm(form.get());
    HWND first = form->Handle();
    // RecreateWnd gives the form a new handle; the assertion makes sure the test checks a new
    // window.
    form->RecreateWnd();
    ASSERT_NE(form->Handle(), first);
    // A window object is found for the new handle, with title, borders and the skin's 4-pixel side
    // frame back.
    TvelSkinWindowVCL* window = FormWindowOf(*engine, form->Handle());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->TitleVisible());
    EXPECT_TRUE(window->BordersVisible());
    EXPECT_EQ(GetWindowLongPtrW(form->Handle(), GWL_STYLE) & WS_SYSMENU, 0);
    EXPECT_EQ(FrameOf(form->Handle()).Left, 4);
    engine->SetActive(false);
    // Removing the skin after the recreation still restores the form's original state.
    EXPECT_EQ(StateOf(*form), before) << Describe(StateOf(*form)) << "\n" << Describe(before);
}

// Unlike the embedded form above, which kept its borders, an embedded form whose window is
// recreated has neither title nor borders.
TEST_F(FormWindowTest, AnEmbeddedFormLosesItsBordersWhenItsWindowIsRecreated) {
    BuiltSkin skin(FourPixelFrameSkin());
    TOwned<TForm> host = MakeForm();
    TOwned<TForm> embedded = MakeForm();
    embedded->SetParent(host.get());
    embedded->SetBounds(10, 10, 300, 200);
    auto* engine = NewActiveEngine(*host, skin.Path());
    engine->AddWindow(embedded->Handle(), false);
    embedded->RecreateWnd();
    TvelSkinWindowVCL* window = FormWindowOf(*engine, embedded->Handle());
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->TitleVisible());
    EXPECT_FALSE(window->BordersVisible());
    EXPECT_EQ(FrameOf(embedded->Handle()).Left, 0);
    engine->RemoveWindow(embedded->Handle());
}

// --- hostile skins ---------------------------------------------------------------------------------

TEST_F(FormWindowTest, ASkinWiderThanTheFormsMaximumLeavesTheFormsLimitsAlone) {
    // A title bar so wide that the skin's narrowest form is wider than the form may become.
    enginetest::FrameSizes sizes;
    // A title bar 3000 pixels wide is wider than the form's maximum width of 600.
    sizes.TitleBar1Width = 3000;
    BuiltSkin skin(enginetest::FrameSkinEntries(sizes));
    TOwned<TForm> form = MakeForm();
    form->SetBounds(30, 30, 400, 300);
    form->Constraints()->SetMaxWidth(600);
    form->Constraints()->SetMaxHeight(10);  // below the skin's least height too
    FormState before = StateOf(*form);
    auto* engine = NewActiveEngine(*form, skin.Path());
    engine->AttachForm(form.get());
    TvelSkinWindowVCL* window = FormWindowOf(*engine, form->Handle());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Skinned());
    // The skin sets neither minimum, since either one would exceed the form's own maxima.
    EXPECT_FALSE(window->MinWidthSet());
    EXPECT_FALSE(window->MinHeightSet());
    // The form's minimum width stays 0.
    EXPECT_EQ(form->Constraints()->MinWidth(), 0);
    engine->SetActive(false);
    EXPECT_EQ(StateOf(*form), before);
}

TEST_F(FormWindowTest, ASkinWithoutFramePicturesStillGivesTheFormBack) {
    // A skin with only a form colour entry and no frame pictures.
    BuiltSkin skin({testsupport::IntegerEntry("SKIN2_FORMCOLOR", 0x123456)});
    TOwned<TForm> form = MakeDialogForm();
    FormState before = StateOf(*form);
    auto* engine = NewActiveEngine(*form, skin.Path());
    engine->AttachForm(form.get());
    TvelSkinWindowVCL* window = FormWindowOf(*engine, form->Handle());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Skinned());
    // A frame repaint must still work without pictures; the frame is 4 pixels on the left and
    // bottom.
    SendMessageW(form->Handle(), WM_NCPAINT, 1, 0);
    Frame frame = FrameOf(form->Handle());
    EXPECT_EQ(frame.Left, 4);
    EXPECT_EQ(frame.Bottom, 4);
    // Removing such a skin still gives the form back as it was.
    engine->SetActive(false);
    EXPECT_EQ(StateOf(*form), before);
}

TEST_F(FormWindowTest, AFormMovedIntoAParentLosesItsTitle) {
    BuiltSkin skin(FourPixelFrameSkin());
    TOwned<TForm> host = MakeForm();
    host->SetBounds(30, 30, 500, 400);
    TOwned<TForm> form = MakeForm();
    form->SetBounds(10, 10, 300, 200);
    auto* engine = NewActiveEngine(*host, skin.Path());
    engine->AddWindow(form->Handle(), false);
    TvelSkinWindowVCL* window = FormWindowOf(*engine, form->Handle());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->TitleVisible());
    // The form gets a parent only after it was registered with a title.
    form->SetParent(host.get());
    // A control made on it now tells the form (WM_PARENTNOTIFY), if moving it did not already.
    auto* button = New<TButton>(form.get());
    button->SetParent(form.get());
    button->HandleNeeded();
    // The window object is looked up again by handle after the reparenting.
    window = FormWindowOf(*engine, form->Handle());
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->TitleVisible());
    // With no title, the client area starts at the window's top edge.
    EXPECT_EQ(FrameOf(form->Handle()).Top, 0);
    engine->RemoveWindow(form->Handle());
}

}  // namespace
