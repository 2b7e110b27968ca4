// The form loader: components built from form files through the class registry and the published
// properties, with the loading protocol; form files linked into the program as resources.
#include <gtest/gtest.h>

#include <memory>

#include "platform/rtl/Collection.h"
#include "platform/rtl/Loader.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"

// VEL_ENUM_INFO lists the enumerators so the loader can match identifiers; "TSDIALOG" below shows
// the match ignores case.
enum TLoadTestStyle { tsNone, tsSingle, tsDialog };
VEL_ENUM_INFO(TLoadTestStyle, tsNone, tsSingle, tsDialog)
enum TLoadTestIcon { tiSystem, tiMinimize, tiMaximize };
VEL_ENUM_INFO(TLoadTestIcon, tiSystem, tiMinimize, tiMaximize)
using TLoadTestIcons = TSet<TLoadTestIcon>;
// Set type info over TLoadTestIcon, used to read "[tiSystem, tiMaximize]".
VEL_SET_INFO(TLoadTestIcons, TLoadTestIcon)

namespace {

// What the test components saw, in order: "Name.Property" with " loading" while csLoading is set.
std::vector<std::string> gLog;
// Raised in TLoadTestItem's constructor and lowered in its destructor; a failed load must bring it
// back to 0.
int gLiveItems = 0;

// A TPersistent sub-object reached through dotted names such as "Font.Height".
class TLoadTestFont : public TPersistent {
    VEL_CLASS(TLoadTestFont, TPersistent)
public:
    int Height = 0;
    std::string Name;
    static void DeclareProperties(TPropertyList& list) {
        // Published as plain fields without setters, so assigning them writes nothing to gLog.
        TPublisher<TLoadTestFont>(list).Property("Height", &TLoadTestFont::Height).Property("Name", &TLoadTestFont::Name);
    }
};

// Collection item whose setters log without a component name, showing the order in which an item's
// properties are set.
class TLoadTestSkin : public TCollectionItem {
    VEL_CLASS(TLoadTestSkin, TCollectionItem)
public:
    explicit TLoadTestSkin(TCollection* collection) : TCollectionItem(collection) {}
    const std::string& SkinFile() const { return FSkinFile; }
    void SetSkinFile(const std::string& v) { gLog.push_back("Skin.SkinFile " + v); FSkinFile = v; }
    const std::string& Password() const { return FPassword; }
    void SetPassword(const std::string& v) { gLog.push_back("Skin.Password " + v); FPassword = v; }
    const std::vector<std::uint8_t>& SkinData() const { return FSkinData; }
    static void DeclareProperties(TPropertyList& list) {
        TPublisher<TLoadTestSkin>(list)
            .Property("SkinFile", &TLoadTestSkin::SkinFile, &TLoadTestSkin::SetSkinFile)
            .Property("Password", &TLoadTestSkin::Password, &TLoadTestSkin::SetPassword);
    }
    // SkinData is not published; it is read through the filer after the published properties, with
    // no writer given.
    void DefineProperties(TFiler& filer) override {
        inherited::DefineProperties(filer);
        filer.DefineBinaryProperty(
            "SkinData",
            [this](TStream& s) {
                // The data is whatever remains in the stream, Size minus Position bytes.
                FSkinData.resize(static_cast<std::size_t>(s.Size() - s.Position()));
                s.ReadBuffer(FSkinData.data(), FSkinData.size());
                // A first byte of 0xFF stands for damaged data; the loader wraps the message as
                // "Error reading Root.Skins[1].SkinData: ...".
                if (!FSkinData.empty() && FSkinData[0] == 0xFF) throw EReadError("skin data is damaged");
                gLog.push_back("Skin.SkinData");
            },
            nullptr, !FSkinData.empty());
    }

private:
    std::string FSkinFile;
    std::string FPassword;
    std::vector<std::uint8_t> FSkinData;
};

// Component whose setters all go through Note, so tests see which properties were set, in what
// order and whether csLoading was on.
class TLoadTestItem : public TComponent {
    VEL_CLASS(TLoadTestItem, TComponent)
public:
    explicit TLoadTestItem(TComponent* owner) : TComponent(owner) { ++gLiveItems; }
    ~TLoadTestItem() override { --gLiveItems; }

    int Alpha() const { return FAlpha; }
    void SetAlpha(int v) {
        // Throws before logging; the error tests expect this message and the position of the
        // offending line.
        if (v < 0) throw Exception("Alpha must not be negative");
        Note("Alpha");
        FAlpha = v;
    }
    TLoadTestStyle Style() const { return FStyle; }
    void SetStyle(TLoadTestStyle v) { Note("Style"); FStyle = v; }
    TLoadTestIcons Icons() const { return FIcons; }
    void SetIcons(TLoadTestIcons v) { Note("Icons"); FIcons = v; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v) { Note("Enabled"); FEnabled = v; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& v) { Note("Caption"); FCaption = v; }
    const std::wstring& WideCaption() const { return FWideCaption; }
    void SetWideCaption(const std::wstring& v) { Note("WideCaption"); FWideCaption = v; }
    std::int64_t Big() const { return FBig; }
    void SetBig(std::int64_t v) { Note("Big"); FBig = v; }
    TLoadTestFont* Font() const { return FFont.get(); }
    TStringList* Lines() const { return FLines.get(); }
    TLoadTestItem* Buddy() const { return FBuddy; }
    TCollection* Skins() const { return FSkins.get(); }
    void SetBuddy(TLoadTestItem* v) { Note("Buddy"); FBuddy = v; }
    // Getter only, so "Fixed = 1" must fail as read-only.
    int Fixed() const { return 7; }
    const std::vector<std::uint8_t>& SkinData() const { return FSkinData; }
    // Published as an event; the loader refuses to read it.
    std::function<void(TObject*)> OnClick;

    // The loader sets properties in this declared order, not in file order, as the first test
    // shows.
    static void DeclareProperties(TPropertyList& list) {
        TPublisher<TLoadTestItem>(list)
            .Property("Alpha", &TLoadTestItem::Alpha, &TLoadTestItem::SetAlpha)
            .Property("Style", &TLoadTestItem::Style, &TLoadTestItem::SetStyle)
            .Property("Icons", &TLoadTestItem::Icons, &TLoadTestItem::SetIcons)
            .Property("Enabled", &TLoadTestItem::Enabled, &TLoadTestItem::SetEnabled)
            .Property("Caption", &TLoadTestItem::Caption, &TLoadTestItem::SetCaption)
            .Property("WideCaption", &TLoadTestItem::WideCaption, &TLoadTestItem::SetWideCaption)
            .Property("Big", &TLoadTestItem::Big, &TLoadTestItem::SetBig)
            .Property("Font", &TLoadTestItem::Font)
            .Property("Lines", &TLoadTestItem::Lines)
            .Property("Buddy", &TLoadTestItem::Buddy, &TLoadTestItem::SetBuddy)
            .Property("Skins", &TLoadTestItem::Skins)
            .Property("Fixed", &TLoadTestItem::Fixed)
            .Property("OnClick", &TLoadTestItem::OnClick);
    }

    // Reads into a local buffer and stores it only after the check, so damaged data leaves
    // FSkinData as it was.
    void DefineProperties(TFiler& filer) override {
        inherited::DefineProperties(filer);
        filer.DefineBinaryProperty(
            "SkinData",
            [this](TStream& s) {
                // The data is what remains in the stream, Size minus Position bytes.
                std::vector<std::uint8_t> bytes(static_cast<std::size_t>(s.Size() - s.Position()));
                s.ReadBuffer(bytes.data(), bytes.size());
                if (!bytes.empty() && bytes[0] == 0xFF) throw EReadError("SkinData is damaged");
                Note("SkinData");
                FSkinData = std::move(bytes);
            },
            nullptr, !FSkinData.empty());
    }

    // Logs " loading" if csLoading or csReading is still on; the expected logs show both cleared
    // before Loaded runs.
    void Loaded() override {
        inherited::Loaded();
        gLog.push_back(Name() + ".Loaded" + (HasState(csLoading | csReading) ? " loading" : ""));
    }

protected:
    // Checks only csLoading, which is set while properties are applied during a load.
    void Note(const char* property) {
        gLog.push_back(Name() + "." + property + (HasState(csLoading) ? " loading" : ""));
    }

private:
    int FAlpha = 0;
    TLoadTestStyle FStyle = tsNone;
    TLoadTestIcons FIcons;
    bool FEnabled = false;
    std::string FCaption;
    std::wstring FWideCaption;
    std::int64_t FBig = 0;
    // Made in the constructor, so "Font.Height" finds an existing object to set.
    std::unique_ptr<TLoadTestFont> FFont = std::make_unique<TLoadTestFont>();
    std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
    TLoadTestItem* FBuddy = nullptr;
    // Owned by the item, with TLoadTestSkin as the class of new items.
    std::unique_ptr<TCollection> FSkins = std::make_unique<TCollection>(this, CollectionItemClass<TLoadTestSkin>());
    std::vector<std::uint8_t> FSkinData;
};

// Adds Gamma after the inherited properties, so Gamma is set after Alpha.
class TLoadTestPanel : public TLoadTestItem {
    VEL_CLASS(TLoadTestPanel, TLoadTestItem)
public:
    using TLoadTestItem::TLoadTestItem;
    int Gamma() const { return FGamma; }
    void SetGamma(int v) { Note("Gamma"); FGamma = v; }
    static void DeclareProperties(TPropertyList& list) {
        TPublisher<TLoadTestPanel>(list).Property("Gamma", &TLoadTestPanel::Gamma, &TLoadTestPanel::SetGamma);
    }

private:
    int FGamma = 0;
};

// A root whose constructor makes one component of its own before the form file is read.
class TLoadTestForm : public TLoadTestItem {
    // Has the TLoadTestItem properties and one child made by itself.
    VEL_CLASS(TLoadTestForm, TLoadTestItem)
public:
    explicit TLoadTestForm(TComponent* owner) : TLoadTestItem(owner) {}
    // Makes a child named "Made"; a file that describes "object Made" fills this child instead of
    // creating a second one.
    void AfterConstruction() override {
        inherited::AfterConstruction();
        FMade = New<TLoadTestItem>(this);
        FMade->SetName("Made");
    }
    TLoadTestItem* Made() const { return FMade; }

private:
    TLoadTestItem* FMade = nullptr;
};

// Published but never registered.
class TLoadTestHidden : public TLoadTestItem {
    // Not in the class registry, so a file naming it fails with "Class TLoadTestHidden not found".
    VEL_CLASS(TLoadTestHidden, TLoadTestItem)
public:
    using TLoadTestItem::TLoadTestItem;
};

// Pairs of child and parent name, in the order the parent hook was called.
std::vector<std::pair<std::string, std::string>> gParents;
// Parent hook; the check shows the child is still loading when it is handed to its parent.
void RecordParent(TComponent& child, TComponent& parent) {
    gParents.emplace_back(child.Name(), parent.Name());
    EXPECT_TRUE(child.HasState(csLoading));
}

class Loader : public ::testing::Test {
protected:
    // TLoadTestFont is registered but is no component, which gives the "not a registered component
    // class" error.
    void SetUp() override {
        RegisterClasses<TLoadTestItem, TLoadTestPanel, TLoadTestForm>();
        RegisterClass(TLoadTestFont::StaticClass());
        // Globals are shared by all tests and must start empty.
        gLog.clear();
        gParents.clear();
        gLiveItems = 0;
    }
    // Clears the hook so no later test records parents.
    void TearDown() override { SetFormParentHook(nullptr); }
};

// Finds a direct component of root by name and casts it; a missing name fails the test at the
// caller.
TLoadTestItem* Child(TComponent* root, const char* name) {
    TComponent* c = root->FindComponent(name);
    EXPECT_NE(c, nullptr) << name;
    return As<TLoadTestItem>(c);
}

}  // namespace

TEST_F(Loader, SetsPropertiesInDeclaredOrderThenBinaryThenLoaded) {
    // Deliberately listed out of the declared order.
    const char* text =
        "object Root: TLoadTestItem\n"
        "  SkinData = {0102}\n"
        "  Caption = 'x'\n"
        "  Font.Height = -12\n"
        "  Enabled = True\n"
        "  Alpha = 5\n"
        "  Icons = [tiMinimize]\n"
        "  Style = tsSingle\n"
        "end\n";
    // No owner; TOwned frees the root and, with it, every component it owns.
    TOwned<TComponent> root(ReadComponent(std::string_view(text), nullptr, "order.vfm"));
    // Font.Height sets a plain field and logs nothing; SkinData comes after all published
    // properties and Loaded last, without " loading".
    const std::vector<std::string> expected = {
        "Root.Alpha loading", "Root.Style loading",    "Root.Icons loading", "Root.Enabled loading",
        "Root.Caption loading", "Root.SkinData loading", "Root.Loaded",
    };
    EXPECT_EQ(gLog, expected);
    auto* item = As<TLoadTestItem>(root.get());
    EXPECT_EQ(item->Font()->Height, -12);
    EXPECT_FALSE(item->HasState(csLoading | csReading));
}

TEST_F(Loader, ValueKinds) {
    const char* text =
        "object Root: TLoadTestItem\n"
        "  Alpha = $FF\n"
        "  Style = TSDIALOG\n"
        "  Icons = [tiSystem, tiMaximize]\n"
        "  Enabled = True\n"
        "  Caption = '\xE6\x8F\x90\xE7\xA4\xBA'#13#10'ok'\n"
        "  WideCaption = '\xE8\xAE\xBE\xE7\xBD\xAE'\n"
        "  Big = -9223372036854775808\n"
        "  Font.Height = -12\n"
        "  Font.Name = 'Tahoma'\n"
        "  Lines = ('one' '\xE4\xBA\x8C')\n"
        "  SkinData = {\n"
        "    00FF10\n"
        "    20}\n"
        "end\n";
    // Hex integers, enum names in any case, sets, Booleans, UTF-8 text, 64-bit integers,
    // sub-object fields, a list of strings and binary data spread over lines.
    TOwned<TComponent> root(ReadComponent(std::string_view(text), nullptr, "kinds.vfm"));
    auto* item = As<TLoadTestItem>(root.get());
    EXPECT_EQ(item->Alpha(), 255);
    EXPECT_EQ(item->Style(), tsDialog);
    EXPECT_EQ(item->Icons(), (TLoadTestIcons{tiSystem, tiMaximize}));
    EXPECT_TRUE(item->Enabled());
    EXPECT_EQ(item->Caption(), "\xE6\x8F\x90\xE7\xA4\xBA\r\nok");
    // UTF-8 text in the file is turned into wide characters for a std::wstring property.
    EXPECT_EQ(item->WideCaption(), L"\u8BBE\u7F6E");
    EXPECT_EQ(item->Big(), INT64_MIN);
    EXPECT_EQ(item->Font()->Height, -12);
    EXPECT_EQ(item->Font()->Name, "Tahoma");
    ASSERT_EQ(item->Lines()->Count(), 2);
    EXPECT_EQ(item->Lines()->Strings(0), "one");
    EXPECT_EQ(item->Lines()->Strings(1), "\xE4\xBA\x8C");
    // 0xFF here is not the first byte, so the damage check passes.
    EXPECT_EQ(item->SkinData(), (std::vector<std::uint8_t>{0x00, 0xFF, 0x10, 0x20}));

    // tkInteger takes the upper half of 32 bits as negative values; "Lines.Strings" replaces the items.
    const char* more =
        "object Root: TLoadTestItem\n"
        "  Font.Height = $FFFFFFFE\n"
        "  Lines.Strings = ('a')\n"
        "end\n";
    // Loads into the existing item; properties the file leaves out keep their values.
    ReadRootComponent(*item, std::string_view(more), "more.vfm");
    // $FFFFFFFE is 4294967294, which as a 32-bit value is -2.
    EXPECT_EQ(item->Font()->Height, -2);
    ASSERT_EQ(item->Lines()->Count(), 1);
    EXPECT_EQ(item->Lines()->Strings(0), "a");
}

// Items are built like objects: their properties in declared order, then their binary data.
TEST_F(Loader, CollectionItemsAreReadLikeObjects) {
    const char* text =
        "object Root: TLoadTestItem\n"
        "  Skins = <\n"
        "    item\n"
        "      SkinData = {0A0B}\n"
        "      Password = 'pw'\n"
        "      SkinFile = 'blue.skn'\n"
        "    end\n"
        "    item\n"
        "      SkinFile = 'green.skn'\n"
        "    end>\n"
        "  Alpha = 3\n"
        "end\n";
    TOwned<TComponent> root(ReadComponent(std::string_view(text), nullptr, "skins.vfm"));
    // Alpha comes first by declared order; within an item SkinFile and Password follow declared
    // order and SkinData comes after them, whatever the file order.
    const std::vector<std::string> expected = {
        "Root.Alpha loading", "Skin.SkinFile blue.skn", "Skin.Password pw", "Skin.SkinData",
        "Skin.SkinFile green.skn", "Root.Loaded",
    };
    EXPECT_EQ(gLog, expected);
    TCollection* skins = As<TLoadTestItem>(root.get())->Skins();
    ASSERT_EQ(skins->Count(), 2);
    EXPECT_EQ(skins->ItemsAs<TLoadTestSkin>(0)->SkinData(), (std::vector<std::uint8_t>{0x0A, 0x0B}));
    EXPECT_EQ(skins->ItemsAs<TLoadTestSkin>(1)->SkinFile(), "green.skn");

    // Loading again replaces the items.
    ReadRootComponent(*root, std::string_view("object Root: TLoadTestItem\n  Skins = <>\nend\n"), "none.vfm");
    // An empty "<>" clears the collection; the pointer stays valid because the collection itself
    // is kept.
    EXPECT_EQ(skins->Count(), 0);
}

// Nested objects, references between siblings and to the root, and the parent hook.
TEST_F(Loader, ChildrenAreOwnedByTheRootLoadedInCreationOrderAndHandedToTheParentHook) {
    // The hook gets every child with the object it is written in.
    SetFormParentHook(&RecordParent);
    const char* text =
        "object Dlg: TLoadTestPanel\n"
        "  Gamma = 1\n"
        "  Alpha = 2\n"
        "  object Panel1: TLoadTestPanel\n"
        "    Gamma = 3\n"
        "    Buddy = Button2\n"
        "    object Button1: TLoadTestItem\n"
        "      Alpha = 4\n"
        "    end\n"
        "  end\n"
        "  object Button2: TLoadTestItem\n"
        "    Buddy = Dlg\n"
        "  end\n"
        "end\n";
    TOwned<TComponent> root(ReadComponent(std::string_view(text), nullptr, "tree.vfm"));
    // Inherited properties come before the class's own; references are set after every object
    // exists; Loaded runs for all, root first, once nothing is reading any more.
    const std::vector<std::string> expected = {
        "Dlg.Alpha loading",    "Dlg.Gamma loading",   "Panel1.Gamma loading", "Button1.Alpha loading",
        "Panel1.Buddy loading", "Button2.Buddy loading", "Dlg.Loaded",         "Panel1.Loaded",
        "Button1.Loaded",       "Button2.Loaded",
    };
    EXPECT_EQ(gLog, expected);
    // Button1 is handed to Panel1, where it is written, though the root owns it.
    const std::vector<std::pair<std::string, std::string>> parents = {
        {"Panel1", "Dlg"}, {"Button1", "Panel1"}, {"Button2", "Dlg"}};
    EXPECT_EQ(gParents, parents);
    // The root owns all three, Button1 included, in the order they were created.
    ASSERT_EQ(root->ComponentCount(), 3);
    EXPECT_EQ(root->Components(0)->Name(), "Panel1");
    EXPECT_EQ(root->Components(1)->Name(), "Button1");
    EXPECT_EQ(root->Components(2)->Name(), "Button2");
    EXPECT_EQ(Child(root.get(), "Panel1")->Buddy(), Child(root.get(), "Button2"));
    EXPECT_EQ(Child(root.get(), "Button2")->Buddy(), root.get());
    EXPECT_TRUE(Is<TLoadTestPanel>(root->Components(0)));
}

TEST_F(Loader, FillsAnExistingRootAndReusesTheComponentsItMade) {
    // first and second are siblings under this owner, so the second load cannot reuse the name
    // "Dlg".
    TOwned<TLoadTestForm> owner = MakeOwned<TLoadTestForm>();
    const char* text =
        "object Dlg: TLoadTestItem\n"  // an ancestor of the root's class is accepted
        "  Alpha = 1\n"
        "  Buddy = Dlg\n"  // the root by its name in the file, whatever it is called now
        "  object Made: TLoadTestItem\n"
        "    Alpha = 2\n"
        "  end\n"
        "  object Extra: TLoadTestItem\n"
        "  end\n"
        "end\n";
    auto* first = New<TLoadTestForm>(owner.get());
    auto* second = New<TLoadTestForm>(owner.get());
    // The file names TLoadTestItem, an ancestor of TLoadTestForm, which is allowed.
    ReadRootComponent(*first, std::string_view(text), "fill.vfm");
    ReadRootComponent(*second, std::string_view(text), "fill.vfm");
    EXPECT_EQ(first->Name(), "Dlg");
    // The name clash with first is settled by adding "_1".
    EXPECT_EQ(second->Name(), "Dlg_1");
    // "Buddy = Dlg" finds the loaded root by its name in the file even though it is now called
    // "Dlg_1".
    EXPECT_EQ(second->Buddy(), second);
    EXPECT_EQ(first->Made()->Alpha(), 2);
    // Made was reused and Extra added, so two components, with Made first.
    EXPECT_EQ(first->ComponentCount(), 2);
    EXPECT_EQ(first->Components(0), first->Made());
    EXPECT_EQ(first->Components(1)->Name(), "Extra");
    EXPECT_FALSE(first->Made()->HasState(csLoading | csReading));
    const std::vector<std::string> firstLoad = {"Dlg.Alpha loading", "Made.Alpha loading", "Dlg.Buddy loading",
                                                "Dlg.Loaded",        "Made.Loaded",        "Extra.Loaded"};
    ASSERT_GE(gLog.size(), firstLoad.size());
    // Only the first six entries belong to the first load; the second load appends its own.
    EXPECT_EQ(std::vector<std::string>(gLog.begin(), gLog.begin() + 6), firstLoad);
}

TEST_F(Loader, ErrorsNameTheLine) {
    const struct {
        const char* body;  // the lines inside "object Root: TLoadTestItem" ... "end"
        int line;
        const char* what;
    } cases[] = {
        {"  object B: TNoSuchClass\n  end\n", 2, "Class TNoSuchClass not found"},
        {"  object B: TLoadTestHidden\n  end\n", 2, "Class TLoadTestHidden not found"},
        {"  object B: TLoadTestFont\n  end\n", 2, "not a registered component class"},
        {"  Bogus = 1\n", 2, "TLoadTestItem has no property Bogus"},
        {"  Alpha = 1\n  Font.Bogus = 1\n", 3, "TLoadTestFont has no property Bogus"},
        {"  Alpha.Bits = 1\n", 2, "Alpha is not an object property"},
        {"  Alpha = 'x'\n", 2, "expected an integer, found string"},
        {"  Alpha = 4294967296\n", 2, "out of range"},
        {"  Alpha = -1\n", 2, "Alpha must not be negative"},
        {"  Style = tsBogus\n", 2, "tsBogus is not a value of TLoadTestStyle"},
        {"  Style = True\n", 2, "expected a value of TLoadTestStyle, found Boolean"},
        {"  Enabled = 1\n", 2, "expected a value of Boolean"},
        {"  Icons = [tiSystem, tiBogus]\n", 2, "tiBogus is not an element of TLoadTestIcons"},
        {"  Icons = tiSystem\n", 2, "expected a set"},
        {"  Caption = 12\n", 2, "expected a string"},
        {"  Lines = ('a' 2)\n", 2, "expected a string, found integer"},
        {"  Buddy = 'x'\n", 2, "expected a component name"},
        {"  Buddy = Nobody\n", 2, "component Nobody not found"},
        {"  Fixed = 1\n", 2, "read-only"},
        {"  Skins = <\n    item\n      Bogus = 1\n    end>\n", 4, "TLoadTestSkin has no property Bogus"},
        {"  Skins = <\n    item\n    end\n    item\n      SkinData = {FF}\n    end>\n", 6,
         "Error reading Root.Skins[1].SkinData: skin data is damaged"},
        {"  Skins = ('a')\n", 2, "expected an object reference"},
        {"  Lines = <>\n", 2, "expected an object reference"},
        {"  Alpha = <>\n", 2, "expected an integer, found collection"},
        {"  OnClick = Handler\n", 2, "event properties cannot be read"},
        {"  Other = {00}\n", 2, "property does not exist"},
        {"  SkinData = {FF00}\n", 2, "SkinData is damaged"},
        {"  object B: TLoadTestItem\n  end\n  object B: TLoadTestItem\n  end\n", 4, "Duplicate component name B"},
        {"  object B: TLoadTestItem\n    object C: TLoadTestItem\n      Style = 3\n    end\n  end\n", 4,
         "expected a value of TLoadTestStyle"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("object Root: TLoadTestItem\n") + c.body + "end\n";
        try {
            TOwned<TComponent> root(ReadComponent(std::string_view(text), nullptr, "bad.vfm"));
            ADD_FAILURE() << "no error for:\n" << text;
        } catch (const EFormFileError& e) {
            EXPECT_EQ(e.FileName(), "bad.vfm");
            EXPECT_EQ(e.Line(), c.line) << e.what();
            EXPECT_NE(e.What().find(c.what), std::string::npos) << e.what();
        }
        // Whatever was created before the error is gone again.
        EXPECT_EQ(gLiveItems, 0) << text;
    }
}

// A failed load into an existing root frees what it created and keeps the root's own components.
TEST_F(Loader, ErrorsWhileFillingAnExistingRootFreeOnlyWhatTheLoadCreated) {
    TOwned<TLoadTestForm> form = MakeOwned<TLoadTestForm>();
    const char* text =
        "object Dlg: TLoadTestForm\n"
        "  object Made: TLoadTestItem\n"
        "  end\n"
        "  object Extra: TLoadTestItem\n"
        "    Alpha = -5\n"
        "  end\n"
        "end\n";
    try {
        ReadRootComponent(*form, std::string_view(text), "fill.vfm");
        ADD_FAILURE() << "no error";
    } catch (const EFormFileError& e) {
        EXPECT_EQ(e.Line(), 5);
    }
    // Extra is gone; Made, made by the constructor, stays.
    ASSERT_EQ(form->ComponentCount(), 1);
    EXPECT_EQ(form->Components(0), form->Made());
    EXPECT_FALSE(form->Made()->HasState(csReading));

    const char* wrongClass = "object Dlg: TLoadTestPanel\nend\n";
    try {
        ReadRootComponent(*form, std::string_view(wrongClass), "class.vfm");
        ADD_FAILURE() << "no error";
    } catch (const EFormFileError& e) {
        EXPECT_EQ(e.Line(), 1);
        EXPECT_NE(e.What().find("describes a TLoadTestPanel, not a TLoadTestForm"), std::string::npos) << e.what();
    }
}

TEST_F(Loader, FormResourceLinkedIntoTheProgram) {
    std::string_view data;
    // "testdialog", "TestDialog" and "TESTDIALOG" all find the same resource, so names match in
    // any case.
    ASSERT_TRUE(FindFormResource("testdialog", data));
    EXPECT_NE(data.find("object TestDialog: TLoadTestForm"), std::string_view::npos);
    // Starts non-empty to prove a failed lookup clears the output.
    std::string_view none = "x";
    EXPECT_FALSE(FindFormResource("NoSuchDialog", none));
    EXPECT_TRUE(none.empty());
    EXPECT_THROW(OpenFormResource("NoSuchDialog"), EResNotFound);

    std::unique_ptr<TStream> stream = OpenFormResource("TestDialog");
    EXPECT_EQ(stream->Size(), static_cast<std::int64_t>(data.size()));
    // The third argument is the name that errors report as the file.
    TOwned<TComponent> root(ReadComponent(*stream, nullptr, "TestDialog"));
    auto* dlg = As<TLoadTestForm>(root.get());
    EXPECT_EQ(dlg->Name(), "TestDialog");
    EXPECT_EQ(dlg->Caption(), "\xE6\x8F\x90\xE7\xA4\xBA \xE2\x80\x94 \xE8\xAE\xBE\xE7\xBD\xAE");
    EXPECT_EQ(dlg->Style(), tsDialog);
    EXPECT_EQ(dlg->Icons(), (TLoadTestIcons{tiSystem, tiMinimize}));
    EXPECT_EQ(dlg->Font()->Height, -12);
    // Sixteen counting bytes followed by six bytes of UTF-8 text.
    const std::vector<std::uint8_t> skin = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                            0xE6, 0x8F, 0x90, 0xE7, 0xA4, 0xBA};
    EXPECT_EQ(dlg->SkinData(), skin);
    EXPECT_EQ(Child(root.get(), "OkButton")->Caption(), "\xE7\xA1\xAE\xE5\xAE\x9A");

    TOwned<TLoadTestForm> form = MakeOwned<TLoadTestForm>();
    // Fills an existing form from the resource instead of creating a new root.
    InitComponentFromResource(*form, "TESTDIALOG");
    EXPECT_EQ(form->Caption(), dlg->Caption());
    // Made by the constructor, OkButton by the file.
    EXPECT_EQ(form->ComponentCount(), 2);  // Made by the constructor, OkButton by the file

    // Creates the root class named in the resource with no owner; TOwned frees it.
    TOwned<TComponent> created(CreateComponentFromResource("TestDialog", nullptr));
    EXPECT_TRUE(Is<TLoadTestForm>(created.get()));
    EXPECT_THROW(CreateComponentFromResource("Missing", nullptr), EResNotFound);
}

#ifndef _WIN32
// Not compiled on Windows; the form text is registered in memory under a name.
TEST_F(Loader, RegisteredInMemoryFormsAndErrorsNameTheResource) {
    static const char text[] = "object X: TLoadTestItem\n  Alpha = 'no'\nend\n";
    // sizeof minus 1 leaves out the terminating NUL of the array.
    RegisterFormResource("BrokenForm", text, sizeof text - 1);
    try {
        TOwned<TComponent> root(CreateComponentFromResource("brokenform", nullptr));
        ADD_FAILURE() << "no error";
    } catch (const EFormFileError& e) {
        // Errors name the resource in capitals after "resource", whatever case the lookup used.
        EXPECT_EQ(e.FileName(), "resource BROKENFORM");
        EXPECT_EQ(e.Line(), 2);
    }
}
#endif
