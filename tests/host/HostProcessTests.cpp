// velhost.exe as a process of its own, watched from outside: the single-instance guard, the
// dialog it shows, the skins and messages its command line leads to, and Cancel ending it.
#include <gtest/gtest.h>

#include "host/HostDialog.h"
#include "platform/rtl/Utf8.h"
#include "tests/host/HostTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace hosttest;

// The read-only field that tells whether the engine holds a skin.
std::wstring SkinStateText(HWND dialog) {
    // Picks out the first TEdit child whose text starts with "Ready" or "No skin". Otherwise it
    // returns a note with the number of edits searched, which then shows up in the failed
    // comparison.
    const std::vector<HWND> edits = ChildWindows(dialog, L"TEdit");
    for (HWND edit : edits) {
        const std::wstring text = ControlText(edit);
        if (text.rfind(L"Ready", 0) == 0 || text.rfind(L"No skin", 0) == 0) return text;
    }
    return L"(no skin state field among " + std::to_wstring(edits.size()) + L" edits)";
}

TEST(HostProcess, ASecondCopyShowsOneMessageAndLeavesTheFirstRunning) {
    HostProcess first;
    // The first copy must be showing its dialog before the second starts, so the guard finds it.
    const HWND dialog = first.WaitForDialog();
    ASSERT_NE(dialog, nullptr);

    HostProcess second;
    const HWND box = second.WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(CaptionOf(box), L"提示");
    // The guard's message is the host title followed by "已经运行...". The UTF-8 strings are decoded
    // to compare with the wide window text.
    EXPECT_EQ(MessageBoxText(box), Utf8Decode(std::string(HostTitle) + "已经运行..."));
    EXPECT_EQ(ChildWindows(box, L"Button").size(), 1u);  // OK only
    ::Sleep(300);
    // After a 300 ms pause the second copy still shows exactly one dialog-class window, the
    // message box, and never creates a host dialog.
    EXPECT_EQ(second.ShownWindows(L"#32770").size(), 1u);
    EXPECT_TRUE(ProcessWindows(second.Id(), L"THostDialog").empty());

    PressOk(box);
    ASSERT_TRUE(second.WaitForExit());
    // Answering the box ends the second copy with exit code 0.
    EXPECT_EQ(second.ExitCode(), 0u);

    // The first goes on, and its Cancel button ends it.
    EXPECT_TRUE(first.Running());
    EXPECT_TRUE(::IsWindowVisible(dialog));
    EXPECT_TRUE(first.ShownWindows(L"#32770").empty());
    // Finds the Cancel button among the first dialog's TBitBtn children by its text.
    const std::vector<HWND> cancel = ChildWindows(dialog, L"TBitBtn", L"Cancel");
    ASSERT_EQ(cancel.size(), 1u);
    ::PostMessageW(cancel.front(), BM_CLICK, 0, 0);
    ASSERT_TRUE(first.WaitForExit());
    EXPECT_EQ(first.ExitCode(), 0u);
}

TEST(HostProcess, WithoutArgumentsTheDialogComesUpInTheStandardLookWithoutAMessage) {
    HostProcess host;
    const HWND dialog = host.WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    ::Sleep(300);
    EXPECT_TRUE(host.ShownWindows(L"#32770").empty());
    EXPECT_EQ(host.ShownWindows(L"THostDialog").size(), 1u);
    EXPECT_EQ(CaptionOf(dialog), Utf8Decode(HostTitle));
    RECT client{};
    ::GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, 472);
    EXPECT_EQ(client.bottom, 316);
    const struct {
        const wchar_t* className;
        std::size_t count;
    } children[] = {{L"TEdit", 5}, {L"TMemo", 1}, {L"TBitBtn", 2}, {L"TProgressBar", 1}};
    for (const auto& c : children) EXPECT_EQ(ChildWindows(dialog, c.className).size(), c.count) << c.className;
    EXPECT_FALSE(::IsWindowVisible(ChildWindows(dialog, L"TProgressBar").front()));
    // No arguments means no skin, so the state field starts with "No skin".
    EXPECT_EQ(SkinStateText(dialog).rfind(L"No skin", 0), 0u) << SkinStateText(dialog);

    ::PostMessageW(dialog, WM_CLOSE, 0, 0);
    ASSERT_TRUE(host.WaitForExit());
    EXPECT_EQ(host.ExitCode(), 0u);
}

TEST(HostProcess, SkinsAndProblemsFromTheCommandLine) {
    testsupport::ScratchFile damaged(".vsk");
    {
        std::vector<std::uint8_t> bytes = testsupport::ReadFileBytes(SampleSkin("light"));
        bytes.resize(bytes.size() / 2);  // cut off: no archive directory
        testsupport::WriteFileBytes(damaged.Path(), bytes);
    }
    const struct {
        std::vector<std::string> args;
        // Exact rows must match the whole message text. The unknown-argument row only needs to
        // contain its message.
        std::string message;  // empty: no message box at all
        bool exact;
        // The prefix the skin state field must start with once the dialog is up.
        const wchar_t* state;
    } cases[] = {
        {{"--skin", SampleSkin("light")}, "", true, L"Ready"},
        {{"--skin", SampleSkin("locked"), "--password", LockedPassword}, "", true, L"Ready"},
        {{"--skin", SampleSkin("locked"), "--password", "wrong"}, "Wrong password!", true, L"No skin"},
        {{"--skin", damaged.Path()}, "Failed to read skin file!", true, L"No skin"},
        {{"--frobnicate"}, "Unknown argument: --frobnicate", false, L"No skin"},
    };
    for (const auto& c : cases) {
        std::string label;
        for (const std::string& a : c.args) label += " " + a;
        SCOPED_TRACE(label);
        HostProcess host(c.args);
        // Each row that carries a message must show the box titled with the host name before the
        // dialog appears. Pressing OK lets the dialog come up.
        if (!c.message.empty()) {
            const HWND box = host.WaitForMessageBox();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(CaptionOf(box), Utf8Decode(HostTitle));
            const std::wstring text = MessageBoxText(box);
            if (c.exact)
                EXPECT_EQ(text, Utf8Decode(c.message));
            else
                EXPECT_NE(text.find(Utf8Decode(c.message)), std::wstring::npos) << Utf8Encode(text);
            // The dialog waits for the message to be answered.
            EXPECT_TRUE(host.ShownWindows(L"THostDialog").empty());
            ::Sleep(200);
            EXPECT_EQ(host.ShownWindows(L"#32770").size(), 1u);
            PressOk(box);
        }
        // With or without a message the dialog comes up. The damaged and wrong-password rows still
        // open it, just without a skin.
        const HWND dialog = host.WaitForDialog();
        ASSERT_NE(dialog, nullptr);
        ::Sleep(200);
        EXPECT_TRUE(host.ShownWindows(L"#32770").empty());
        // The state field shows whether the command line left a skin loaded.
        EXPECT_EQ(SkinStateText(dialog).rfind(c.state, 0), 0u) << Utf8Encode(SkinStateText(dialog));
        ::PostMessageW(dialog, WM_CLOSE, 0, 0);
        EXPECT_TRUE(host.WaitForExit());
        EXPECT_EQ(host.ExitCode(), 0u);
    }
}

}  // namespace
