// Collections, string-list change notification and assignment, and defined binary properties.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/rtl/Collection.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"

namespace {

// Written by item destructors and by Update; the fixture clears it before and after each test so
// entries never carry over.
std::vector<std::string> Log;

// Two string properties are published; SkinData exists only through DefineProperties, so it is
// read and written by the binary-property calls while HasPublishedProperty does not see it.
class TSkinItem : public TCollectionItem {
    VEL_CLASS(TSkinItem, TCollectionItem)
public:
    explicit TSkinItem(TCollection* collection) : TCollectionItem(collection) {}
    // Logging the file lets tests check which item was destroyed and in what order against the
    // collection's updates.
    ~TSkinItem() override { Log.push_back("~item " + SkinFile); }

    // All three fields are copied only from another TSkinItem; any other source goes to the base
    // Assign, which raises EConvertError "Cannot assign a TOtherItem to a TSkinItem" in
    // AssignRecreatesItems.
    void Assign(const TPersistent* source) override {
        if (Is<TSkinItem>(source)) {
            const TSkinItem* item = As<TSkinItem>(source);
            SkinFile = item->SkinFile;
            Password = item->Password;
            SkinData = item->SkinData;
            return;
        }
        inherited::Assign(source);
    }
    void DefineProperties(TFiler& filer) override {
        inherited::DefineProperties(filer);
        // The reader sizes SkinData to the whole stream it is given and reads it all; the last
        // argument makes writing skip the property while SkinData is empty.
        filer.DefineBinaryProperty(
            "SkinData", [this](TStream& s) { SkinData.assign(static_cast<std::size_t>(s.Size()), 0);
                                             s.ReadBuffer(SkinData.data(), SkinData.size()); },
            [this](TStream& s) { s.WriteBuffer(SkinData.data(), SkinData.size()); }, !SkinData.empty());
    }
    static void DeclareProperties(TPropertyList& list) {
        TPublisher<TSkinItem>(list).Property("SkinFile", &TSkinItem::SkinFile).Property("Password", &TSkinItem::Password);
    }

    std::string SkinFile;
    std::string Password;
    std::vector<std::uint8_t> SkinData;
};

class TOtherItem : public TCollectionItem {
    VEL_CLASS(TOtherItem, TCollectionItem)
public:
    using TCollectionItem::TCollectionItem;
};

class TSkinCollection : public TCollection {
    VEL_CLASS(TSkinCollection, TCollection)
public:
    // Add of this collection creates TSkinItem objects because that item class is given to the
    // base constructor.
    explicit TSkinCollection(TPersistent* owner) : TCollection(owner, CollectionItemClass<TSkinItem>()) {}
    // A null item stands for the whole collection; Delete, Clear and Assign each log a single
    // "update all" after the item destructors.
    void Update(TCollectionItem* item) override {
        Log.push_back(std::string("update ") + (item ? As<TSkinItem>(item)->SkinFile : "all"));
    }
    TSkinItem* Add() { return As<TSkinItem>(TCollection::Add()); }
};

class CollectionTest : public ::testing::Test {
protected:
    void SetUp() override { Log.clear(); }
    void TearDown() override { Log.clear(); }
};

using Lines = std::vector<std::string>;

std::vector<std::string> Files(const TCollection& c) {
    std::vector<std::string> out;
    for (int i = 0; i < c.Count(); ++i) out.push_back(c.ItemsAs<TSkinItem>(i)->SkinFile);
    return out;
}

}  // namespace

// Each item reports its position and its collection, which is also its owner.
TEST_F(CollectionTest, ItemsKnowTheirCollectionAndIndex) {
    TSkinCollection skins(nullptr);
    EXPECT_EQ(skins.ItemClass(), TSkinItem::StaticClass());
    for (const char* file : {"a.vsk", "b.vsk", "c.vsk"}) skins.Add()->SkinFile = file;
    EXPECT_EQ(Files(skins), (Lines{"a.vsk", "b.vsk", "c.vsk"}));
    for (int i = 0; i < skins.Count(); ++i) {
        EXPECT_EQ(skins.Items(i)->Index(), i);
        EXPECT_EQ(skins.Items(i)->Collection(), &skins);
        EXPECT_EQ(skins.Items(i)->GetOwner(), &skins);
        EXPECT_STREQ(skins.Items(i)->ClassName(), "TSkinItem");
    }
    // Moving the item at index 2 to index 0 shifts the others up: a, b, c becomes c, a, b.
    skins.Items(2)->SetIndex(0);
    EXPECT_EQ(Files(skins), (Lines{"c.vsk", "a.vsk", "b.vsk"}));
    Log.clear();
    skins.Delete(1);
    EXPECT_EQ(Log, (Lines{"~item a.vsk", "update all"}));
    EXPECT_EQ(Files(skins), (Lines{"c.vsk", "b.vsk"}));
    // Freeing an item on its own takes it out of its collection.
    Log.clear();
    // Freeing the item directly removes it without an Update call: only the destructor is logged.
    Free(skins.Items(0));
    EXPECT_EQ(Files(skins), (Lines{"b.vsk"}));
    EXPECT_EQ(Log, (Lines{"~item c.vsk"}));
    Log.clear();
    skins.Clear();
    EXPECT_EQ(skins.Count(), 0);
    EXPECT_EQ(Log, (Lines{"~item b.vsk", "update all"}));
    // An index past the end raises std::out_of_range, here index 0 of an empty collection.
    EXPECT_THROW(skins.Items(0), std::out_of_range);
}

TEST_F(CollectionTest, AssignRecreatesItems) {
    TSkinCollection source(nullptr), dest(nullptr);
    for (const char* file : {"one.vsk", "two.vsk"}) {
        TSkinItem* item = source.Add();
        item->SkinFile = file;
        item->Password = std::string("pw-") + file;
        item->SkinData = {1, 2, static_cast<std::uint8_t>(file[0])};
    }
    dest.Add()->SkinFile = "old.vsk";
    Log.clear();
    // The destination's old items are destroyed first and new ones made through item Assign, with
    // one update for the whole operation.
    dest.Assign(source);
    EXPECT_EQ(Log, (Lines{"~item old.vsk", "update all"}));
    ASSERT_EQ(dest.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const TSkinItem* a = source.ItemsAs<TSkinItem>(i);
        const TSkinItem* b = dest.ItemsAs<TSkinItem>(i);
        // The copies are new objects owned by dest, not the source's items.
        EXPECT_NE(a, b);
        EXPECT_EQ(b->SkinFile, a->SkinFile);
        EXPECT_EQ(b->Password, a->Password);
        EXPECT_EQ(b->SkinData, a->SkinData);
        EXPECT_EQ(b->Collection(), &dest);
    }
    // Items of another class that cannot be assigned from them.
    TCollection others(nullptr, CollectionItemClass<TOtherItem>());
    others.Add();
    try {
        dest.Assign(others);
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TOtherItem to a TSkinItem");
    }
    TStringList strings;
    // A string list is no collection at all and is refused with the same exception class.
    EXPECT_THROW(dest.Assign(strings), EConvertError);
}

TEST_F(CollectionTest, ItemsPublishAndDefineProperties) {
    TSkinCollection skins(nullptr);
    TSkinItem* item = skins.Add();
    SetStrProp(item, "SkinFile", "x.vsk");
    EXPECT_EQ(item->SkinFile, "x.vsk");
    EXPECT_TRUE(HasPublishedProperty(item, "Password"));
    // SkinData is defined, not published, so it is not among the published properties.
    EXPECT_FALSE(HasPublishedProperty(item, "SkinData"));

    // Reading: the property sees exactly its bytes, from position 0, whatever precedes them.
    TMemoryStream data;
    const char bytes[] = "..SK\x01\x02";
    data.WriteBuffer(bytes, 6);
    // With the position at 2 the property receives only 'S','K',1,2; the name "skindata" shows
    // that the lookup ignores case.
    data.SetPosition(2);
    ReadBinaryProperty(*item, "skindata", data);
    EXPECT_EQ(item->SkinData, (std::vector<std::uint8_t>{'S', 'K', 1, 2}));
    data.SetPosition(0);
    try {
        // An unknown name raises EFilerError naming the class and the property.
        ReadBinaryProperty(*item, "Glyph", data);
        FAIL() << "no exception";
    } catch (const EFilerError& e) {
        EXPECT_EQ(e.Message(), "Error reading TSkinItem.Glyph: property does not exist");
    }

    // Writing: only properties with data.
    auto written = WriteBinaryProperties(*item);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].Name, "SkinData");
    EXPECT_EQ(written[0].Data, item->SkinData);
    // With SkinData empty the has-data flag is false, so nothing is written.
    item->SkinData.clear();
    EXPECT_TRUE(WriteBinaryProperties(*item).empty());
}

TEST_F(CollectionTest, CollectionOwnedByAComponent) {
    class THolder : public TComponent {
        VEL_CLASS(THolder, TComponent)
    public:
        // The collection is a member constructed with the holder as owner, so it lives and dies
        // with the holder.
        explicit THolder(TComponent* owner) : TComponent(owner), FSkins(this) {}
        TSkinCollection* Skins() const { return const_cast<TSkinCollection*>(&FSkins); }
        static void DeclareProperties(TPropertyList& list) {
            TPublisher<THolder>(list).Property("Skins", &THolder::Skins);
        }

    private:
        TSkinCollection FSkins;
    };
    TOwned<THolder> holder = MakeOwned<THolder>();
    holder->Skins()->Add()->SkinFile = "held.vsk";
    EXPECT_EQ(holder->Skins()->GetOwner(), holder.get());
    // Published through the getter, the collection is reachable as an object property.
    TCollection* skins = GetObjectPropAs<TCollection>(holder.get(), "Skins");
    EXPECT_EQ(Files(*skins), (Lines{"held.vsk"}));
    Log.clear();
    // Destroying the holder destroys the collection and its item; only the destructor is logged,
    // no update.
    holder.reset();
    EXPECT_EQ(Log, (Lines{"~item held.vsk"}));
}

TEST(StringListChanges, OnChangeAfterEveryChange) {
    TStringList list;
    // Each OnChange call adds one entry, so a step's expected list shows both how many calls it
    // made and what each saw.
    std::vector<std::string> seen;  // the contents each OnChange saw
    list.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &list);
        seen.push_back(list.CommaText());
    };
    struct Step {
        const char* what;
        std::function<void()> action;
        std::vector<std::string> expected;  // OnChange views produced by the step
    };
    TStringList other;
    other.Add("x");
    other.Add("y y");
    // Every change notifies once even when the text stays the same (SetObject); "A" beside "a" is
    // added; CommaText quotes "y y"; a Clear of an empty list and an empty update bracket notify
    // nothing, and a bracket with two Adds notifies once at EndUpdate.
    const Step steps[] = {
        {"Add", [&] { list.Add("a"); }, {"a"}},
        {"duplicate Add", [&] { list.Add("A"); }, {"a,A"}},
        {"Insert", [&] { list.Insert(0, "b"); }, {"b,a,A"}},
        {"Put", [&] { list.Put(1, "c"); }, {"b,c,A"}},
        {"SetObject", [&] { list.SetObject(0, &other); }, {"b,c,A"}},
        {"Delete", [&] { list.Delete(2); }, {"b,c"}},
        {"Exchange", [&] { list.Exchange(0, 1); }, {"c,b"}},
        {"SetValue", [&] { list.SetValue("k", "v"); }, {"c,b,k=v"}},
        {"Assign", [&] { list.Assign(other); }, {"x,\"y y\""}},
        {"AddStrings", [&] { list.AddStrings(other); }, {"x,\"y y\",x,\"y y\""}},
        {"SetText", [&] { list.SetText("1\r\n2\n3"); }, {"1,2,3"}},
        {"Clear", [&] { list.Clear(); }, {""}},
        {"Clear of an empty list", [&] { list.Clear(); }, {}},
        {"update bracket", [&] {
             list.BeginUpdate();
             list.Add("p");
             list.Add("q");
             list.EndUpdate();
         }, {"p,q"}},
        {"empty update bracket", [&] {
             list.BeginUpdate();
             list.EndUpdate();
         }, {}},
    };
    for (const Step& s : steps) {
        seen.clear();
        s.action();
        EXPECT_EQ(seen, s.expected) << s.what;
    }
    // The object set by SetObject is gone after Assign, SetText and Clear replaced the contents.
    EXPECT_EQ(list.IndexOfObject(&other), -1);
}

TEST(StringListChanges, AssignCopiesObjectsAndDuplicatesAndRefusesOtherClasses) {
    TStringList source, dest;
    TStringList marker;
    source.AddObject("one", &marker);
    source.Add("one");
    source.Add("Two=2");
    dest.Add("gone");
    // Assign replaces "gone" and keeps both the duplicate "one" and the object pointer attached to
    // the first line.
    dest.Assign(source);
    ASSERT_EQ(dest.Count(), 3);
    EXPECT_TRUE(dest.Equals(source));
    EXPECT_EQ(dest.Objects(0), &marker);
    // IndexOf and Values ignore case: "ONE" finds "one", "two" finds "Two=2".
    EXPECT_EQ(dest.IndexOf("ONE"), 0);
    EXPECT_EQ(dest.Values("two"), "2");
    // Text ends every line with CRLF, the last one included.
    EXPECT_EQ(dest.Text(), "one\r\none\r\nTwo=2\r\n");
    TSkinCollection skins(nullptr);
    try {
        dest.Assign(skins);
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TSkinCollection to a TStringList");
    }
    // The refused Assign leaves the destination's three lines as they were.
    EXPECT_EQ(dest.Count(), 3);
}
