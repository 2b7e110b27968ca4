/*
 * Tests how OS flags follow from the major version, minor version and platform, and that the
 * running-system accessors agree with those rules. It checks lazy procedure binding against a fake
 * lookup that records each name asked for. It also checks the default caption and menu fonts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/LazyBinding.h"
#include "draw/SystemInfo.h"

namespace {

TEST(OsFlags, RulesOfMajorMinorAndPlatform) {
    struct Case {
        int major, minor, platform;
        bool win95, xp, vista;
    };
    // The table pins the results. XP-or-newer holds for 5.1, 5.2, 6.1 and 6.2 on platform 2, but
    // not for 5.0, 6.0 or 10.0. Vista holds only for 6.0.
    const Case cases[] = {
        {4, 0, 1, true, false, false},    // Windows 95
        {4, 10, 1, false, false, false},  // Windows 98
        {4, 90, 1, false, false, false},  // Windows Me
        {4, 0, 2, false, false, false},   // NT 4
        {5, 0, 2, false, false, false},   // 2000
        {5, 1, 2, false, true, false},    // XP
        {5, 2, 2, false, true, false},    // Server 2003
        {6, 0, 2, false, false, true},    // Vista: not "XP or newer" by the minor-version rule
        {6, 1, 2, false, true, false},    // 7
        {6, 2, 2, false, true, false},    // 8 and later without a manifest
        {10, 0, 2, false, false, false},  // minor 0 again
        {5, 1, 1, false, false, false},   // wrong platform
        {0, 0, 0, false, false, false},   // no Windows
    };
    for (const Case& c : cases) {
        const TOsFlags f = ComputeOsFlags(c.major, c.minor, c.platform);
        EXPECT_EQ(f.IsWin95, c.win95) << c.major << "." << c.minor << "/" << c.platform;
        EXPECT_EQ(f.IsWinXPOrNewer, c.xp) << c.major << "." << c.minor << "/" << c.platform;
        EXPECT_EQ(f.IsWinVista, c.vista) << c.major << "." << c.minor << "/" << c.platform;
    }
}

TEST(OsFlags, TheRunningSystem) {
    const TOsVersion& v = OsVersion();
    // The accessors are compared with the rule applied to the reported version, not with fixed
    // answers, so the test holds on any machine.
    const TOsFlags expected = ComputeOsFlags(v.Major, v.Minor, v.PlatformId);
    EXPECT_EQ(IsWin95(), expected.IsWin95);
    EXPECT_EQ(IsWinXPOrNewer(), expected.IsWinXPOrNewer);
    EXPECT_EQ(IsWinVista(), expected.IsWinVista);
#ifdef _WIN32
    EXPECT_EQ(v.PlatformId, kPlatformNT);
    EXPECT_GE(v.Major, 5);
#else
    // Off Windows, the version is all zeros and every flag is false.
    EXPECT_EQ(v.Major, 0);
    EXPECT_EQ(v.PlatformId, 0);
    EXPECT_FALSE(IsWin95() || IsWinXPOrNewer() || IsWinVista());
#endif
}

// A module that exports the names given, recording every lookup.
struct FakeModule {
    // These are the names the lookup resolves.
    std::vector<std::string> exports;
    // Each name asked for, in order, including repeats and misses.
    std::vector<std::string> lookups;
    // Every found name resolves to this field's address, so tests compare pointers against it.
    int token = 0;
    TProcLookup Lookup() {
        // The lambda captures this, so the module must outlive any group or proc built from its
        // lookup.
        return [this](const char* name) -> void* {
            lookups.emplace_back(name);
            for (const auto& e : exports)
                if (e == name) return &token;
            return nullptr;
        };
    }
};

TEST(LazyProcGroup, BindsEachOnFirstUseAndCaches) {
    FakeModule module;
    module.exports = {"A", "B", "C"};
    TLazyProcGroup group(module.Lookup(), 3);
    EXPECT_EQ(group.Proc(1, "B"), &module.token);
    EXPECT_EQ(group.Proc(1, "B"), &module.token);
    EXPECT_EQ(group.Proc(0, "A"), &module.token);
    // The repeated request for slot 1 did not reach the lookup.
    EXPECT_EQ(module.lookups, (std::vector<std::string>{"B", "A"}));
    EXPECT_FALSE(group.Unavailable());
}

TEST(LazyProcGroup, OneMissingEntryMakesAllUnavailableWithoutLookingAgain) {
    FakeModule module;
    module.exports = {"A", "C"};
    TLazyProcGroup group(module.Lookup(), 3);
    EXPECT_EQ(group.Proc(0, "A"), &module.token);
    // One failed slot marks the whole group unavailable. Later calls return null without looking
    // anything up, even for slot 0, which was already bound.
    EXPECT_EQ(group.Proc(1, "B"), nullptr);
    EXPECT_TRUE(group.Unavailable());
    EXPECT_EQ(group.Proc(0, "A"), nullptr);  // bound before, yet unavailable now
    EXPECT_EQ(group.Proc(2, "C"), nullptr);
    EXPECT_EQ(group.Proc(1, "B"), nullptr);
    EXPECT_EQ(module.lookups, (std::vector<std::string>{"A", "B"}));
}

TEST(LazyProc, RetriedWhileItFailsThenCached) {
    FakeModule module;
    TLazyProc proc(module.Lookup());
    EXPECT_EQ(proc.Proc("X"), nullptr);
    EXPECT_EQ(proc.Proc("X"), nullptr);
    module.exports.push_back("X");
    EXPECT_EQ(proc.Proc("X"), &module.token);
    EXPECT_EQ(proc.Proc("X"), &module.token);
    // Four calls make three lookups: both failures are retried, and the success is cached.
    EXPECT_EQ(module.lookups, (std::vector<std::string>{"X", "X", "X"}));
}

TEST(SystemFonts, CaptionAndMenuFonts) {
    TFont caption, menu;
    // These names, and the red menu colour, are set first so the test can see them overwritten.
    caption.SetName("Courier New");
    menu.SetName("Courier New");
    menu.SetColor(clRed);
    CreateCaptionFont(caption);
    CreateMenuFont(menu);
    EXPECT_EQ(menu.Color(), clMenuText);
    EXPECT_FALSE(caption.Name().empty());
    EXPECT_FALSE(menu.Name().empty());
#ifndef _WIN32
    // Off Windows, the fonts take fixed defaults: Tahoma at height -11, with bold for the caption
    // only.
    EXPECT_EQ(caption.Name(), "Tahoma");
    EXPECT_EQ(caption.Height(), -11);
    EXPECT_EQ(caption.Style(), static_cast<TFontStyles>(fsBold));
    EXPECT_EQ(menu.Name(), "Tahoma");
    EXPECT_EQ(menu.Height(), -11);
    EXPECT_EQ(menu.Style(), 0u);
#endif
}

}  // namespace
