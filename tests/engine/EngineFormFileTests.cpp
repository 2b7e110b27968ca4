// Skins stored with a form: "SkinData" written by a designed engine, read back through a real
// form file, BuiltIn's rules, and the further skins of AdditionalBuiltInSkins.
#include <gtest/gtest.h>

#include "platform/rtl/FormFile.h"
#include "platform/rtl/Loader.h"
#include "tests/engine/EngineTestSupport.h"

using namespace enginetest;

namespace {

// Returns the message of the Exception that the action throws, or "(no exception)"; exceptions of
// other types propagate.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no exception)";
}

// A form file with one engine carrying the given properties (in this order).
std::string FormText(const std::vector<TFormProperty>& engineProperties, int engines = 1) {
    // Builds a form object with a Caption and `engines` children named Engine1, Engine2 and so on,
    // each carrying the same property list in the given order, then serialises it with
    // WriteFormFile.
    TFormObject form;
    form.Name = "SkinnedForm";
    form.ClassName = "TForm";
    form.Properties.push_back({"Caption", TFormValue::String("skinned"), 0, 0});
    for (int i = 0; i < engines; ++i) {
        TFormObject engine;
        engine.Name = "Engine" + std::to_string(i + 1);
        engine.ClassName = "TvelSkinEngine";
        engine.Properties = engineProperties;
        form.Children.push_back(engine);
    }
    return WriteFormFile(form);
}

TFormProperty Prop(const std::string& name, TFormValue value) { return {name, std::move(value), 0, 0}; }

// Streams the form; the caller owns it.
TOwned<TForm> Stream(const std::string& text) {
    // ReadComponent reads the text with no owner, and the result is wrapped so it is freed with
    // the TOwned; when a caller discards the result, the form is freed at once.
    return TOwned<TForm>(As<TForm>(ReadComponent(text, nullptr, "skinned.vfm")));
}

// Returns the first component of the form that is an engine, or null when there is none.
TvelSkinEngine* EngineOf(TForm& form) {
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (auto* engine = dynamic_cast<TvelSkinEngine*>(form.Components(i))) return engine;
    return nullptr;
}

// What a designed engine writes for "SkinData".
std::vector<std::uint8_t> DesignedSkinData(const std::string& skinFile, bool builtIn) {
    TOwned<TForm> form = MakeForm();
    form->SetDesigning(true);
    auto* engine = New<TvelSkinEngine>(form.get());
    engine->SetDesigning(true);
    // Only the locked sample needs a password; every other skin file is set with an empty one.
    engine->SetPassword(skinFile == SampleSkin("locked") ? LockedPassword : "");
    engine->SetSkinFile(skinFile);
    engine->SetBuiltIn(builtIn);
    std::vector<TWriter::TBinaryProperty> written = WriteBinaryProperties(*engine);
    // A designed engine that writes nothing yields an empty vector; otherwise exactly one binary
    // property, named "SkinData", is expected.
    if (written.empty()) return {};
    EXPECT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].Name, "SkinData");
    return written[0].Data;
}

TEST(EngineSkinData, ADesignedEngineWritesTheArchiveWhenBuiltIn) {
    // The stored bytes are the skin file's bytes unchanged, and nothing is written when BuiltIn is
    // off or no file is set.
    EXPECT_EQ(DesignedSkinData(SampleSkin("light"), true), testsupport::ReadFileBytes(SampleSkin("light")));
    EXPECT_TRUE(DesignedSkinData(SampleSkin("light"), false).empty());
    EXPECT_TRUE(DesignedSkinData("", false).empty());
}

TEST(EngineSkinData, AStreamedFormIsSkinnedFromTheStoredBytes) {
    struct Case {
        const char* Skin;
        std::string Password;
        std::string SkinFile;  // streamed as well; kept as the property's value
    };
    const Case cases[] = {
        {"light", "", ""},
        {"locked", LockedPassword, ""},
        // The stored bytes are read after the published properties: they win over SkinFile.
        {"light", "", SampleSkin("dark")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Skin);
        // The number of temporary skin files is taken before streaming, so the check below can
        // confirm that loading left none behind.
        int tempFiles = CountTemporarySkinFiles();
        std::vector<TFormProperty> props = {Prop("Active", TFormValue::Boolean(true)),
                                            Prop("BuiltIn", TFormValue::Boolean(true))};
        if (!c.Password.empty()) props.push_back(Prop("Password", TFormValue::String(c.Password)));
        if (!c.SkinFile.empty()) props.push_back(Prop("SkinFile", TFormValue::String(c.SkinFile)));
        // SkinData is pushed last so it is read after Active, BuiltIn, Password and SkinFile.
        props.push_back(Prop("SkinData", TFormValue::Binary(testsupport::ReadFileBytes(SampleSkin(c.Skin)))));

        TOwned<TForm> form = Stream(FormText(props));
        TvelSkinEngine* engine = EngineOf(*form);
        ASSERT_NE(engine, nullptr);
        EXPECT_TRUE(engine->Ready());
        EXPECT_TRUE(engine->SkinningActive());
        EXPECT_TRUE(engine->BuiltIn());
        // SkinFile keeps the streamed value, even in the case where the loaded skin comes from
        // other bytes.
        EXPECT_EQ(engine->SkinFile(), c.SkinFile);
        // A reader opened directly on the sample, with the same password, gives the expected title
        // height and form colour, so they show which skin the engine actually loaded.
        TvelSkinReader expected(SampleSkin(c.Skin), c.Password);
        EXPECT_EQ(engine->SkinTitleHeight(), expected.GetBitmap(SKIN2_TITLEBAR1)->Height());
        EXPECT_EQ(engine->FormColor(), expected.GetColor(SKIN2_FORMCOLOR));
        EXPECT_EQ(CountTemporarySkinFiles(), tempFiles) << "the temporary archive is removed";
    }
}

TEST(EngineSkinData, AFormWithoutStoredSkinKeepsTheStandardLook) {
    TOwned<TForm> form;
    // Active and BuiltIn without SkinData must stream without throwing; the engine is then active
    // but not Ready.
    ASSERT_NO_THROW(form = Stream(FormText({Prop("Active", TFormValue::Boolean(true)),
                                            Prop("BuiltIn", TFormValue::Boolean(true))})));
    TvelSkinEngine* engine = EngineOf(*form);
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(engine->Active());
    EXPECT_FALSE(engine->Ready());
    EXPECT_FALSE(engine->SkinningActive());
    EXPECT_EQ(engine->SkinFile(), "");
    EXPECT_EQ(HookEngine, engine) << "the hook is installed all the same";
}

TEST(EngineSkinData, StoredBytesThatDoNotLoadFailTheFormAndLeaveNoFile) {
    int tempFiles = CountTemporarySkinFiles();
    const std::vector<std::uint8_t> garbage = {'S', 'K', 3, 4, 0, 0, 0};
    struct Case {
        std::vector<std::uint8_t> Bytes;
        std::string Password;
        std::string Message;
    };
    const Case cases[] = {
        {testsupport::ReadFileBytes(SampleSkin("locked")), "not the password", "Wrong password!"},
        {garbage, "", "Failed to read skin file!"},
    };
    for (const Case& c : cases) {
        std::string text = FormText({Prop("Password", TFormValue::String(c.Password)),
                                     Prop("BuiltIn", TFormValue::Boolean(true)),
                                     Prop("SkinData", TFormValue::Binary(c.Bytes))});
        // The message is matched as a substring because the reported text may hold more than the
        // engine's own message.
        std::string message = MessageOf([&] { Stream(text); });
        EXPECT_NE(message.find(c.Message), std::string::npos) << message;
        EXPECT_EQ(CountTemporarySkinFiles(), tempFiles);
        // Streaming fails and the form is never returned, so its engine must be gone and must have
        // removed its hook.
        EXPECT_EQ(HookHandle, nullptr) << "the failed form's engine is gone with its hook";
    }
}

TEST(EngineSkinData, TwoEnginesInOneFormFileAreRefused) {
    // Two engine children in one form file hit the one-engine rule while the form is being read.
    std::string message = MessageOf([&] { Stream(FormText({Prop("Active", TFormValue::Boolean(true))}, 2)); });
    EXPECT_NE(message.find("One form can only catch one TvelSkinEngine!"), std::string::npos) << message;
}

TEST(EngineSkinData, BuiltInIsSetAtDesignTimeOnly) {
    TOwned<TForm> form = MakeForm();
    auto* engine = New<TvelSkinEngine>(form.get());
    // At run time both values are refused, so the setter fails before it compares the old and new
    // value.
    EXPECT_EQ(MessageOf([&] { engine->SetBuiltIn(true); }), "BuiltIn property only can be specified at design time!");
    EXPECT_EQ(MessageOf([&] { engine->SetBuiltIn(false); }), "BuiltIn property only can be specified at design time!");

    engine->SetDesigning(true);
    // At design time a missing SkinFile refuses the change, and BuiltIn stays false.
    EXPECT_EQ(MessageOf([&] { engine->SetBuiltIn(true); }), "Please specify the SkinFile property first!");
    EXPECT_FALSE(engine->BuiltIn());
    engine->SetSkinFile(SampleSkin("light"));
    EXPECT_NO_THROW(engine->SetBuiltIn(true));
    EXPECT_TRUE(engine->BuiltIn());
}

TEST(EngineSkinData, FurtherSkinsLoadIntoTheirOwnReaders) {
    TFormItem item;
    item.Properties = {Prop("SkinFile", TFormValue::String("harbour.vsk")),
                       Prop("Password", TFormValue::String(LockedPassword)),
                       Prop("SkinData", TFormValue::Binary(testsupport::ReadFileBytes(SampleSkin("locked"))))};
    // The collection item carries the locked sample's bytes and password, under a name that does
    // not have to be an existing file.
    TOwned<TForm> form = Stream(FormText({Prop("AdditionalBuiltInSkins", TFormValue::CollectionValue({item}))}));
    TvelSkinEngine* engine = EngineOf(*form);
    ASSERT_NE(engine, nullptr);
    ASSERT_EQ(engine->AdditionalBuiltInSkins()->Count(), 1);
    TvelSkinCollectionItem* stored = engine->AdditionalBuiltInSkins()->Items(0);
    EXPECT_EQ(stored->SkinFile(), "harbour.vsk");
    // The item loads into its own reader, which becomes Ready, while the engine's reader stays
    // unloaded.
    EXPECT_TRUE(stored->Reader().Ready());
    EXPECT_FALSE(engine->Ready()) << "the engine keeps its own reader";

    // An item writes its bytes whenever its file exists.
    stored->SetSkinFile(SampleSkin("dark"));
    std::vector<TWriter::TBinaryProperty> written = WriteBinaryProperties(*stored);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].Data, testsupport::ReadFileBytes(SampleSkin("dark")));
    // With a path to no file, the item writes no binary property at all.
    stored->SetSkinFile("C:\\velskin-missing.vsk");
    EXPECT_TRUE(WriteBinaryProperties(*stored).empty());
}

}  // namespace
