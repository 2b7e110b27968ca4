// The engine as a component: where it may be placed, its published properties and defaults, the
// discovery hook it installs, and its system menu.
#include <gtest/gtest.h>

#include "tests/engine/EngineTestSupport.h"

using namespace enginetest;

namespace {

// Runs the action and returns the message of the Exception it throws, or "(no exception)" when it
// completes, so each test compares one string whether or not the call fails; exceptions of other
// types propagate and fail the test.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no exception)";
}

// Both a null owner and a plain component must be refused with the same message, and a refused
// engine must neither install the hook nor stay behind as a component of its owner.
TEST(EngineConstruction, RefusesOwnersThatAreNotForms) {
    TOwned<TComponent> plain = MakeOwned<TComponent>();
    for (TComponent* owner : {static_cast<TComponent*>(nullptr), plain.get()}) {
        EXPECT_EQ(MessageOf([&] { New<TvelSkinEngine>(owner); }), "Must be placed on a Form");
        EXPECT_EQ(HookHandle, nullptr) << "a refused engine installs no hook";
    }
    EXPECT_EQ(plain->ComponentCount(), 0);
}

TEST(EngineConstruction, OneFormCarriesOneEngine) {
    TOwned<TForm> form = MakeForm();
    auto* first = New<TvelSkinEngine>(form.get());
    // The second engine on the same form throws, so the form keeps exactly one component, the
    // first engine, which also still holds the hook.
    EXPECT_EQ(MessageOf([&] { New<TvelSkinEngine>(form.get()); }), "One form can only catch one TvelSkinEngine!");
    ASSERT_EQ(form->ComponentCount(), 1);
    EXPECT_EQ(form->Components(0), first);
    EXPECT_EQ(HookEngine, first);

    // Another form may carry its own; the hook stays with the first engine.
    TOwned<TForm> other = MakeForm();
    // An engine on a different form is accepted, but HookEngine still points at the first engine
    // because only the first run-time engine takes the hook.
    auto* second = New<TvelSkinEngine>(other.get());
    EXPECT_EQ(HookEngine, first);
    EXPECT_EQ(other->ComponentCount(), 1);
    EXPECT_EQ(other->Components(0), second);
}

TEST(EngineConstruction, TheFirstRunTimeEngineOwnsTheDiscoveryHook) {
    // Precondition: no hook may be left over from an earlier test, or the checks below would see
    // it.
    ASSERT_EQ(HookHandle, nullptr);
    {
        // The designed form lives in an inner scope, so it and its engine are gone before the
        // run-time engine below is created.
        TOwned<TForm> designed = MakeForm();
        designed->SetDesigning(true);
        New<TvelSkinEngine>(designed.get());
        EXPECT_EQ(HookHandle, nullptr) << "a designed engine never hooks";
    }
    TOwned<TForm> form = MakeForm();
    auto* engine = New<TvelSkinEngine>(form.get());
    EXPECT_NE(HookHandle, nullptr);
    EXPECT_EQ(HookEngine, engine);
    TOwned<TForm> later = MakeForm();
    New<TvelSkinEngine>(later.get());
    EXPECT_EQ(HookEngine, engine);

    // Freeing the hook's owner must clear both HookHandle and HookEngine, even though the engine
    // on the later form is still alive.
    Free(engine);
    EXPECT_EQ(HookHandle, nullptr);
    EXPECT_EQ(HookEngine, nullptr);
}

TEST(EngineConstruction, PublishesItsPropertiesInDeclaredOrder) {
    std::vector<std::string> own;
    // Only properties whose Owner is the engine's own class are kept, so inherited published
    // properties do not disturb the expected order.
    for (const TPropInfo* p : GetPropList(TvelSkinEngine::StaticClass()))
        if (p->Owner == TvelSkinEngine::StaticClass()) own.push_back(p->Name);
    const std::vector<std::string> expected = {
        "Active",         "Ready",           "Password",     "SkinFile",
        "ResSysMenuMin",  "ResSysMenuMax",   "ResSysMenuClose", "DisabledTag",
        "DrawScrollBar",  "Version",         "BuiltIn",      "SkinDialogs",
        "SkinAllForms",   "AdditionalBuiltInSkins", "NoChangeButtonsFontColor", "NoChangeLabelFontColor",
        "AutoSkinWndClassNames", "OnSkinChanged", "OnSkinChanging"};
    EXPECT_EQ(own, expected);
}

TEST(EngineConstruction, StartsWithTheDocumentedDefaults) {
    TOwned<TForm> form = MakeForm();
    auto* engine = New<TvelSkinEngine>(form.get());
    struct Case {
        const char* Name;
        std::string Expected;
    };
    const Case published[] = {
        {"Active", "0"},          {"Ready", "0"},        {"Password", ""},           {"SkinFile", ""},
        {"ResSysMenuMin", "Mi&nimize"}, {"ResSysMenuMax", "Ma&ximize/Restore"}, {"ResSysMenuClose", "&Close"},
        {"DisabledTag", "9999"},  {"DrawScrollBar", "1"}, {"Version", "4.91"},       {"BuiltIn", "0"},
        {"SkinDialogs", "1"},     {"SkinAllForms", "1"},  {"NoChangeButtonsFontColor", "0"},
        {"NoChangeLabelFontColor", "0"},
    };
    for (const Case& c : published) {
        const TPropInfo* p = GetPropInfo(engine, c.Name);
        ASSERT_NE(p, nullptr) << c.Name;
        // String properties are compared as text and ordinal ones through std::to_string, so
        // booleans appear here as "0" and "1".
        std::string value = p->GetStr ? GetStrProp(engine, p) : std::to_string(GetOrdProp(engine, p));
        EXPECT_EQ(value, c.Expected) << c.Name;
    }
    EXPECT_EQ(engine->AdditionalBuiltInSkins()->Count(), 0);
    EXPECT_EQ(engine->AutoSkinWndClassNames()->Count(), 0);

    // The fixed values and the cached ones before any skin.
    EXPECT_EQ(engine->CaptionLeft(), -10000);
    EXPECT_EQ(engine->DisabledMenuTextColor(), 0x808080);
    EXPECT_EQ(engine->InactiveCaptionColor(), static_cast<TColor>(0xFF000003));
    EXPECT_EQ(engine->SkinTitleHeight(), 0);
    EXPECT_EQ(engine->MinFormWidth(), 0);
    EXPECT_EQ(engine->FormColor(), 0);
    EXPECT_EQ(engine->FormBrush(), nullptr);
    EXPECT_FALSE(engine->SkinningActive());
    EXPECT_TRUE(engine->Windows().empty());
}

TEST(EngineConstruction, VersionAndReadyIgnoreWrites) {
    TOwned<TForm> form = MakeForm();
    auto* engine = New<TvelSkinEngine>(form.get());
    // Both writes go through the property system, and the published values must stay as they were.
    SetStrProp(engine, "Version", "1.0");
    SetOrdProp(engine, "Ready", 1);
    EXPECT_EQ(engine->Version(), "4.91");
    EXPECT_FALSE(engine->Ready());
}

// --- the system menu ---------------------------------------------------------------------------------

std::vector<std::string> Captions(TPopupMenu* menu) {
    std::vector<std::string> captions;
    // Captions are collected in item order, with separators showing as "-".
    for (int i = 0; i < menu->Items()->Count(); ++i) captions.push_back(menu->Items()->Items(i)->Caption());
    return captions;
}

TEST(EngineSystemMenu, HoldsFourOwnerDrawnItems) {
    TOwned<TForm> form = MakeForm();
    auto* engine = New<TvelSkinEngine>(form.get());
    TPopupMenu* menu = engine->GetSystemMenu();
    // GetSystemMenu returns the built-in SystemMenu while no custom menu is set.
    ASSERT_EQ(menu, engine->SystemMenu());
    EXPECT_EQ(Captions(menu), (std::vector<std::string>{"Mi&nimize", "Ma&ximize/Restore", "-", "&Close"}));
    EXPECT_EQ(menu->AutoHotkeys(), maManual);
    EXPECT_TRUE(menu->OwnerDraw());
    // Every item, the separator at index 2 included, must have both owner-draw handlers assigned.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(menu->Items()->Items(i)->OnMeasureItem) << i;
        EXPECT_TRUE(menu->Items()->Items(i)->OnDrawItem) << i;
    }
}

TEST(EngineSystemMenu, ResourceTextsRenameTheirItems) {
    struct Case {
        // Member-function pointers let one loop drive each setter and its getter.
        void (TvelSkinEngine::*Set)(const std::string&);
        const std::string& (TvelSkinEngine::*Get)() const;
        int Item;
    };
    const Case cases[] = {
        {&TvelSkinEngine::SetResSysMenuMin, &TvelSkinEngine::ResSysMenuMin, 0},
        {&TvelSkinEngine::SetResSysMenuMax, &TvelSkinEngine::ResSysMenuMax, 1},
        // The close item is the fourth: the third is the separator.
        {&TvelSkinEngine::SetResSysMenuClose, &TvelSkinEngine::ResSysMenuClose, 3},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh form and engine, so only one resource text differs from the
        // defaults.
        TOwned<TForm> form = MakeForm();
        auto* engine = New<TvelSkinEngine>(form.get());
        (engine->*c.Set)("最小化 &X");
        std::vector<std::string> captions = Captions(engine->SystemMenu());
        EXPECT_EQ((engine->*c.Get)(), "最小化 &X");
        EXPECT_EQ(captions[static_cast<std::size_t>(c.Item)], "最小化 &X");
        EXPECT_EQ(captions[2], "-");
        int renamed = 0;
        // Exactly one caption may carry the new text: the item at c.Item, while the other items
        // and the separator at index 2 stay as they were.
        for (const std::string& caption : captions) renamed += caption == "最小化 &X";
        EXPECT_EQ(renamed, 1);
    }
}

TEST(EngineSystemMenu, FollowsTheWindowThatShowsIt) {
    RecordingWindows recording;
    TOwned<TForm> form = MakeForm();
    auto* engine = New<TvelSkinEngine>(form.get());
    TPopupMenu* menu = engine->SystemMenu();
    TMenuItem* items = menu->Items();

    // Without a window nothing changes and the commands go nowhere.
    engine->SystemMenuPopup(menu);
    items->Items(0)->Click();
    EXPECT_TRUE(items->Items(0)->Enabled());
    EXPECT_TRUE(RecordedCalls().empty());

    RecordingSkinWindow window(*engine, form->Handle(), false, form.get());
    window.MinimizeWasDrawn = false;
    window.MaximizeWasDrawn = true;
    window.CloseWasDrawn = false;
    engine->SetSystemMenuWindow(&window);
    // Each item's enabled state mirrors whether its caption button was drawn: minimize false gives
    // index 0 disabled, maximize true gives index 1 enabled, close false gives index 3 disabled.
    engine->SystemMenuPopup(menu);
    EXPECT_FALSE(items->Items(0)->Enabled());
    EXPECT_TRUE(items->Items(1)->Enabled());
    EXPECT_FALSE(items->Items(3)->Enabled());

    RecordedCalls().clear();
    // Click is called even on the items just disabled, and each one still sends its command to the
    // window, giving the three recorded calls in order.
    for (int i : {0, 1, 3}) items->Items(i)->Click();
    EXPECT_EQ(CallsOf(), (std::vector<std::string>{"MinimizeOrRestore", "MaximizeOrRestore", "CloseWindow"}));
    // The window is a local object, so the engine is cleared of it before the local is destroyed
    // at the end of the test.
    engine->SetSystemMenuWindow(nullptr);
}

TEST(EngineSystemMenu, ACustomMenuStandsInUntilItGoes) {
    TOwned<TForm> form = MakeForm();
    auto* engine = New<TvelSkinEngine>(form.get());
    // The custom menu is owned by the form, so Free destroys it while the engine is still alive.
    auto* custom = New<TPopupMenu>(form.get());
    engine->SetCustomSystemMenu(custom);
    EXPECT_EQ(engine->GetSystemMenu(), custom);
    Free(custom);
    // Destroying the custom menu clears the engine's reference, and GetSystemMenu falls back to
    // the built-in menu.
    EXPECT_EQ(engine->CustomSystemMenu(), nullptr);
    EXPECT_EQ(engine->GetSystemMenu(), engine->SystemMenu());
}

}  // namespace
