// Hot keys (shortcut values and rules in the native control) and cool bars (bands with their
// controls, edges in the non-client area).
#include "platform/ui/CoolBar.h"
#include "platform/ui/HotKey.h"
#include "platform/ui/StdCtrls.h"
#include "tests/ui/comctrls/ComCtrlsTestSupport.h"

#include <commctrl.h>

namespace {

using comtest::MessageLog;

// Each case is checked both ways. The native WORD holds the key in its low byte and the HOTKEYF
// flags in its high byte; for example, scCtrl | 'S' converts to MAKEWORD('S', HOTKEYF_CONTROL).
TEST(HotKeyValues, ShortCutsConvertBothWays) {
    const struct {
        TShortCut ShortCut;
        WORD Native;
    } cases[] = {
        {'A', MAKEWORD('A', 0)},
        {scCtrl | 'S', MAKEWORD('S', HOTKEYF_CONTROL)},
        {scShift | scAlt | VK_F4, MAKEWORD(VK_F4, HOTKEYF_SHIFT | HOTKEYF_ALT)},
        {scShift | scCtrl | scAlt | '1', MAKEWORD('1', HOTKEYF_SHIFT | HOTKEYF_CONTROL | HOTKEYF_ALT)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortCutToHotKeyValue(c.ShortCut), c.Native);
        EXPECT_EQ(HotKeyValueToShortCut(c.Native), c.ShortCut);
    }
}

class HotKeyTest : public comtest::ShownFormTest {};

// The key is set before the control has a parent, yet HKM_GETHOTKEY must still read it from the
// window.
TEST_F(HotKeyTest, TheKeyAndTheRulesReachTheNativeControl) {
    auto* hotKey = New<THotKey>(form());
    hotKey->SetHotKey(scCtrl | 'P');
    hotKey->SetBounds(10, 10, 120, 21);
    hotKey->SetParent(form());
    EXPECT_EQ(::SendMessageW(hotKey->Handle(), HKM_GETHOTKEY, 0, 0), MAKEWORD('P', HOTKEYF_CONTROL));
    {
        // The log covers all three setters. hcNone must become HKCOMB_NONE in wParam, and the
        // hkCtrl modifier must become HOTKEYF_CONTROL in the low word of lParam.
        MessageLog log(*hotKey);
        hotKey->SetHotKey(scShift | scAlt | 'Z');
        hotKey->SetInvalidKeys(THKInvalidKeys{hcNone});
        hotKey->SetModifiers(THKModifiers{hkCtrl});
        EXPECT_TRUE(log.Saw(HKM_SETHOTKEY));
        EXPECT_EQ(log.Last(HKM_SETRULES).WParam, static_cast<WPARAM>(HKCOMB_NONE));
        EXPECT_EQ(LOWORD(log.Last(HKM_SETRULES).LParam), HOTKEYF_CONTROL);
    }
    EXPECT_EQ(hotKey->HotKey(), scShift | scAlt | 'Z');
    // A key typed without modifiers gets Ctrl by the rules.
    int changes = 0;
    hotKey->OnChange = [&](TObject*) { ++changes; };
    hotKey->SetFocus();
    comtest::ProcessFor(20);
    // Because HKCOMB_NONE marks an unmodified key as invalid, the typed 'K' is given the Ctrl
    // modifier, and OnChange fires at least once.
    comtest::PressKey('K');
    EXPECT_EQ(hotKey->HotKey(), scCtrl | 'K');
    EXPECT_GE(changes, 1);
}

// The native control asks its parent for its colours (WM_CTLCOLOREDIT), which reaches the
// control as a reflected notification answered with Color.
TEST_F(HotKeyTest, ColorIsTheBackgroundShown) {
    auto* hotKey = Add<THotKey>(10, 10, 160, 24);
    hotKey->SetColor(clAqua);
    Settle();
    std::unique_ptr<TBitmap> shown = comtest::CaptureWindow(hotKey->Handle());
    // The pixel 6 pixels in from the right at mid-height lies clear of the text, which is drawn
    // from the left.
    EXPECT_EQ(shown->Pixel(shown->Width() - 6, shown->Height() / 2), clAqua);
}

class CoolBarTest : public comtest::ShownFormTest {};

TEST_F(CoolBarTest, BandsHoldTheirControls) {
    auto* bar = Add<TCoolBar>(0, 0, 400, 60);
    auto* edit = Add<TEdit>(0, 0, 100, 21);
    TCoolBand* first = bar->Bands()->Add();
    first->SetText("Address");
    first->SetControl(edit);
    bar->Bands()->Add()->SetText("Empty");
    // Handing the edit to a band reparents it to the cool bar.
    EXPECT_EQ(edit->Parent(), bar);
    const HWND h = bar->Handle();
    ASSERT_EQ(::SendMessageW(h, RB_GETBANDCOUNT, 0, 0), 2);
    REBARBANDINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = RBBIM_CHILD;
    ::SendMessageW(h, RB_GETBANDINFOW, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.hwndChild, edit->Handle());
    EXPECT_EQ(::GetParent(edit->Handle()), h);
    RECT band{};
    ::SendMessageW(h, RB_GETRECT, 0, reinterpret_cast<LPARAM>(&band));
    EXPECT_TRUE(comtest::InsideRect(edit->BoundsRect(), comtest::ToRect(band))) << "the band placed its control";

    // Freeing the edit clears the band's Control but keeps both bands. Deleting band 1 then leaves
    // one native band.
    Free(edit);
    EXPECT_EQ(first->Control(), nullptr);
    EXPECT_EQ(::SendMessageW(h, RB_GETBANDCOUNT, 0, 0), 2);
    bar->Bands()->Delete(1);
    EXPECT_EQ(bar->NativeBandCount(), 1);
}

TEST_F(CoolBarTest, EdgeBordersTakeTheirRoomFromTheClientArea) {
    // Starting from 300 x 50, each edge takes 2 pixels: ebTop alone gives 300 x 48, and all four
    // give 296 x 46.
    const struct {
        TEdgeBorders Edges;
        int Width, Height;
    } cases[] = {
        {TEdgeBorders{}, 300, 50},
        {TEdgeBorders{ebTop}, 300, 48},
        {TEdgeBorders{ebLeft, ebTop, ebRight, ebBottom}, 296, 46},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Edges.Bits());
        auto* bar = New<TCoolBar>(form());
        bar->SetAlign(alNone);
        bar->SetBounds(0, 0, 300, 50);
        bar->SetEdgeBorders(c.Edges);
        bar->SetParent(form());
        const TRect client = bar->ClientRect();
        EXPECT_EQ(client.Width(), c.Width);
        EXPECT_EQ(client.Height(), c.Height);
        // Each bar is freed so that the cases do not stack up on the form.
        Free(bar);
    }
}

}  // namespace
