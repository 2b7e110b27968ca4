// Components: ownership, insert/remove notifications, the creation factory, the teardown
// protocol, free notifications, names and the loading flags.
#include <gtest/gtest.h>

#include <functional>

#include "platform/rtl/Component.h"

namespace {

// Filled by TLogged's notifications, BeforeDestruction, Loaded and destructor; the fixture clears
// it around each test.
std::vector<std::string> Log;

class TLogged : public TComponent {
    VEL_CLASS(TLogged, TComponent)
public:
    explicit TLogged(TComponent* owner, const std::string& name = "") : TComponent(owner) { SetName(name); }
    ~TLogged() override { Log.push_back("~" + Name()); }

    void Notification(TComponent* c, TOperation op) override;
    // Marks in the log any breach of the rule that a component and everything it owns, at any
    // depth, have csDestroying set before teardown; TeardownOrder's expected log has no such
    // marks.
    void BeforeDestruction() override {
        inherited::BeforeDestruction();
        std::string entry = "before " + Name();
        if (!HasState(csDestroying)) entry += " NOT-DESTROYING";
        // "(owner dying)" tells a component freed by its owner's teardown from one freed on its
        // own.
        if (Owner() && Owner()->HasState(csDestroying)) entry += " (owner dying)";
        std::function<void(const TComponent*)> check = [&](const TComponent* c) {
            for (int i = 0; i < c->ComponentCount(); ++i) {
                if (!c->Components(i)->HasState(csDestroying)) entry += " CHILD-NOT-DESTROYING";
                check(c->Components(i));
            }
        };
        check(this);
        Log.push_back(entry);
    }
    // Logs whether csLoading is still set after the base Loaded; LoadingFlagsAndLoaded expects it
    // cleared.
    void Loaded() override {
        inherited::Loaded();
        Log.push_back("loaded " + Name() + (HasState(csLoading) ? " still-loading" : ""));
    }
};

class TMenuLike : public TLogged {
    VEL_CLASS(TMenuLike, TLogged)
public:
    using TLogged::TLogged;
};

class TPopupLike : public TMenuLike {
    VEL_CLASS(TPopupLike, TMenuLike)
public:
    using TMenuLike::TMenuLike;
};

// Each entry names receiver, operation, subject name and class, with " menu" when the subject is a
// TMenuLike or derived, so tests see the real class even while a TPopupLike is being inserted.
void TLogged::Notification(TComponent* c, TOperation op) {
    Log.push_back(Name() + (op == opInsert ? ": insert " : ": remove ") + c->Name() + " " + c->ClassName() +
                  (Is<TMenuLike>(c) ? " menu" : ""));
    inherited::Notification(c, op);
}

// Its constructor needs more than the owner: it cannot be created by class reference.
class TTwoArgs : public TLogged {
    VEL_CLASS(TTwoArgs, TLogged)
public:
    TTwoArgs(TComponent* owner, int) : TLogged(owner) {}
};

// Refuses a second one of its kind in the same owner, from its Notification.
class TSingleton : public TLogged {
    VEL_CLASS(TSingleton, TLogged)
public:
    using TLogged::TLogged;
    // The base call comes first so the log records this notification before the throw; only
    // another TSingleton is refused, never the component itself.
    void Notification(TComponent* c, TOperation op) override {
        inherited::Notification(c, op);
        if (op == opInsert && c != this && Is<TSingleton>(c)) throw Exception("One form can only catch one engine!");
    }
};

// Refuses an owner that is not a TLogged from its constructor.
class TPicky : public TLogged {
    VEL_CLASS(TPicky, TLogged)
public:
    // The throw comes after TLogged is constructed, so its destructor still runs and logs "~Picky"
    // while the owner has inserted nothing.
    explicit TPicky(TComponent* owner) : TLogged(owner, "Picky") {
        if (!Is<TMenuLike>(owner)) throw Exception("owner must be a menu");
    }
};

class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override { Log.clear(); }
    void TearDown() override { Log.clear(); }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(ComponentTest, InsertionReachesEveryComponentAndSeesTheRealClass) {
    TOwned<TLogged> form = MakeOwned<TLogged>("Form");
    auto* a = New<TLogged>(form.get(), "A");
    auto* popup = New<TPopupLike>(form.get(), "Popup");
    // An insertion notifies the owner, then the owner's components last first: for Popup that is
    // Form, Popup itself, then A.
    EXPECT_EQ(Log, (Lines{"Form: insert A TLogged", "A: insert A TLogged", "Form: insert Popup TPopupLike menu",
                          "Popup: insert Popup TPopupLike menu", "A: insert Popup TPopupLike menu"}));
    ASSERT_EQ(form->ComponentCount(), 2);
    EXPECT_EQ(form->Components(0), a);
    EXPECT_EQ(form->Components(1), popup);
    EXPECT_EQ(popup->Owner(), form.get());
    EXPECT_EQ(popup->ComponentIndex(), 1);
    EXPECT_EQ(form->FindComponent("popup"), popup);
    EXPECT_EQ(form->FindComponent("B"), nullptr);
    EXPECT_EQ(form->ComponentIndex(), -1);
}

TEST_F(ComponentTest, ANotificationRaisingDuringInsertionRemovesAndDeletesTheNewObject) {
    TOwned<TLogged> form = MakeOwned<TLogged>("Form");
    New<TSingleton>(form.get(), "Engine1");
    Log.clear();
    try {
        New<TSingleton>(form.get(), "Engine2");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "One form can only catch one engine!");
    }
    EXPECT_EQ(Log, (Lines{// insertion: the form, then its components last first; Engine1 raises
                          "Form: insert Engine2 TSingleton", "Engine2: insert Engine2 TSingleton",
                          "Engine1: insert Engine2 TSingleton",
                          // teardown of the new object
                          "before Engine2", "Form: remove Engine2 TSingleton", "Engine2: remove Engine2 TSingleton",
                          "Engine1: remove Engine2 TSingleton", "~Engine2"}));
    // The component whose insertion raised is gone; only Engine1 remains.
    ASSERT_EQ(form->ComponentCount(), 1);
    EXPECT_EQ(form->Components(0)->Name(), "Engine1");
}

TEST_F(ComponentTest, AConstructorThatRaisesInsertsNothing) {
    TOwned<TLogged> plain = MakeOwned<TLogged>("Plain");
    // A plain TLogged is not a TMenuLike, so the constructor raises and the owner keeps no
    // component.
    EXPECT_THROW(New<TPicky>(plain.get()), Exception);
    EXPECT_EQ(plain->ComponentCount(), 0);
    EXPECT_EQ(Log, (Lines{"~Picky"}));
    TOwned<TMenuLike> menu = MakeOwned<TMenuLike>("Menu");
    auto* picky = New<TPicky>(menu.get());
    EXPECT_EQ(picky->Owner(), menu.get());
}

TEST_F(ComponentTest, TeardownOrder) {
    // Created without an owner, so it is freed by hand and its teardown starts the whole log.
    TLogged* form = New<TLogged>(nullptr, "Form");
    New<TLogged>(form, "A");
    New<TLogged>(form, "B");
    auto* c = New<TLogged>(form, "C");
    New<TLogged>(c, "C1");
    New<TMenuLike>(c, "C2");
    Log.clear();
    Free(form);
    EXPECT_EQ(Log, (Lines{
                       "before Form",
                       // owned components, last created first; each removal reaches the owner's components
                       "before C (owner dying)",
                       "Form: remove C TLogged",
                       "C: remove C TLogged",
                       "C2: remove C TLogged",  // C still forwards to its own components
                       "C1: remove C TLogged",
                       "B: remove C TLogged",
                       "A: remove C TLogged",
                       "before C2 (owner dying)",
                       "C: remove C2 TMenuLike menu",
                       "C2: remove C2 TMenuLike menu",
                       "C1: remove C2 TMenuLike menu",
                       "~C2",
                       "before C1 (owner dying)",
                       "C: remove C1 TLogged",
                       "C1: remove C1 TLogged",
                       "~C1",
                       "~C",
                       "before B (owner dying)",
                       "Form: remove B TLogged",
                       "B: remove B TLogged",
                       "A: remove B TLogged",
                       "~B",
                       "before A (owner dying)",
                       "Form: remove A TLogged",
                       "A: remove A TLogged",
                       "~A",
                       "~Form",
                   }));
}

TEST_F(ComponentTest, FreeingAnOwnedComponentTakesItOutOfItsOwner) {
    TOwned<TLogged> form = MakeOwned<TLogged>("Form");
    auto* a = New<TLogged>(form.get(), "A");
    auto* b = New<TLogged>(form.get(), "B");
    Log.clear();
    // A component freed alone notifies its owner, the owner's other components and then itself, as
    // the log shows.
    Free(a);
    EXPECT_EQ(Log, (Lines{"before A", "Form: remove A TLogged", "B: remove A TLogged", "A: remove A TLogged", "~A"}));
    ASSERT_EQ(form->ComponentCount(), 1);
    EXPECT_EQ(form->Components(0), b);
}

TEST_F(ComponentTest, FreeNotificationsWorkBothWays) {
    TOwned<TLogged> form = MakeOwned<TLogged>("Form");
    auto* target = New<TLogged>(form.get(), "Target");
    TOwned<TLogged> watcher = MakeOwned<TLogged>("Watcher");
    watcher->FreeNotification(target);
    EXPECT_TRUE(watcher->HasState(csFreeNotification));
    Log.clear();
    Free(target);
    // The watcher, owned by nobody, is told before the target's owner.
    EXPECT_EQ(Log, (Lines{"before Target", "Watcher: remove Target TLogged", "Form: remove Target TLogged",
                          "Target: remove Target TLogged", "~Target"}));

    // The link is mutual: the watcher going first tells the other side.
    auto* other = New<TLogged>(form.get(), "Other");
    watcher->FreeNotification(other);
    Log.clear();
    // The link was made from the watcher's side, yet destroying the watcher notifies Other.
    watcher.reset();
    EXPECT_EQ(Log, (Lines{"before Watcher", "Other: remove Watcher TLogged", "~Watcher"}));

    // Removed links send nothing.
    TOwned<TLogged> quiet = MakeOwned<TLogged>("Quiet");
    quiet->FreeNotification(other);
    // Removing the link before Other is freed means Quiet gets no notification.
    quiet->RemoveFreeNotification(other);
    Log.clear();
    Free(other);
    EXPECT_EQ(Log, (Lines{"before Other", "Form: remove Other TLogged", "Other: remove Other TLogged", "~Other"}));
}

TEST_F(ComponentTest, MovingAComponentToAnotherOwner) {
    TOwned<TLogged> first = MakeOwned<TLogged>("First");
    TOwned<TLogged> second = MakeOwned<TLogged>("Second");
    auto* item = New<TLogged>(first.get(), "Item");
    Log.clear();
    // Inserting into another owner first removes the item from its old one, with removal
    // notifications before the insertion ones.
    second->InsertComponent(item);
    EXPECT_EQ(Log, (Lines{"First: remove Item TLogged", "Item: remove Item TLogged", "Second: insert Item TLogged",
                          "Item: insert Item TLogged"}));
    EXPECT_EQ(first->ComponentCount(), 0);
    EXPECT_EQ(item->Owner(), second.get());
    Log.clear();
    // After RemoveComponent nobody owns the item; the TOwned below frees it at the end of the
    // test.
    second->RemoveComponent(item);
    EXPECT_EQ(item->Owner(), nullptr);
    EXPECT_EQ(second->ComponentCount(), 0);
    TOwned<TLogged> loose(item);  // nobody else owns it now
}

TEST_F(ComponentTest, Names) {
    TOwned<TLogged> form = MakeOwned<TLogged>("Form");
    auto* button = New<TLogged>(form.get(), "Button1");
    auto* other = New<TLogged>(form.get(), "Other");
    struct Case {
        const char* name;
        bool valid;
    };
    // Applied one after the other to the second component.
    const Case cases[] = {{"Edit1", true},  {"_x9", true},    {"", true},        {"1Edit", false},
                          {"My Edit", false}, {"a-b", false}, {"BUTTON1", false}, {"Button1", false},
                          {"Edit2", true}};
    std::string expected = "Other";
    for (const Case& c : cases) {
        if (c.valid) {
            EXPECT_NO_THROW(other->SetName(c.name)) << c.name;
            expected = c.name;
        } else {
            EXPECT_THROW(other->SetName(c.name), EComponentError) << c.name;
        }
        EXPECT_EQ(other->Name(), expected) << c.name;
    }
    // A component may take its own name in another case, since it is no duplicate of itself.
    EXPECT_NO_THROW(button->SetName("BUTTON1"));  // renaming itself in another case
    EXPECT_EQ(button->Name(), "BUTTON1");
}

TEST_F(ComponentTest, TagIsPointerSized) {
    TOwned<TLogged> form = MakeOwned<TLogged>("Form");
    auto* item = New<TLogged>(form.get(), "Item");
    // A pointer round-trips through the tag unchanged.
    item->SetTag(reinterpret_cast<std::intptr_t>(form.get()));
    EXPECT_EQ(reinterpret_cast<TLogged*>(item->Tag()), form.get());
    static_assert(sizeof(item->Tag()) == sizeof(void*));
}

TEST_F(ComponentTest, LoadingFlagsAndLoaded) {
    TOwned<TLogged> form = MakeOwned<TLogged>("Form");
    // BeginLoading sets both csLoading and csReading; EndReading clears only csReading and Loaded
    // clears csLoading.
    form->BeginLoading();
    EXPECT_EQ(form->ComponentState() & (csLoading | csReading), csLoading | csReading);
    form->EndReading();
    EXPECT_EQ(form->ComponentState() & (csLoading | csReading), csLoading);
    form->Loaded();
    EXPECT_FALSE(form->HasState(csLoading));
    EXPECT_EQ(Log, (Lines{"loaded Form"}));
    EXPECT_FALSE(form->HasState(csDesigning));
    form->SetDesigning(true);
    EXPECT_TRUE(form->HasState(csDesigning));
}

TEST_F(ComponentTest, CreationThroughTheRegisteredFactory) {
    RegisterClass<TMenuLike>();
    RegisterClass<TSingleton>();
    TOwned<TLogged> form = MakeOwned<TLogged>("Form");
    Log.clear();
    TComponent* menu = CreateComponent(FindClass("TMenuLike"), form.get());
    EXPECT_STREQ(menu->ClassName(), "TMenuLike");
    EXPECT_EQ(menu->Owner(), form.get());
    // The component has no name, hence the two spaces; it is notified of its own insertion after
    // the owner.
    EXPECT_EQ(Log, (Lines{"Form: insert  TMenuLike menu", ": insert  TMenuLike menu"}));
    // The factory goes through New: a raising notification still cleans up.
    CreateComponent(FindClass("TSingleton"), form.get());
    // The second TSingleton raises from Notification and is cleaned up, leaving the menu and the
    // first TSingleton.
    EXPECT_THROW(CreateComponent(FindClass("TSingleton"), form.get()), Exception);
    EXPECT_EQ(form->ComponentCount(), 2);
    // A constructor raising inside the factory leaves nothing behind.
    RegisterClass<TPicky>();
    EXPECT_THROW(CreateComponent(TPicky::StaticClass(), form.get()), Exception);
    EXPECT_EQ(form->ComponentCount(), 2);
    // Without a constructor taking only the owner there is no factory.
    RegisterClass<TTwoArgs>();
    // Registration leaves Factory null for a class without an owner-only constructor, and
    // CreateComponent then raises EClassNotFound.
    EXPECT_EQ(TTwoArgs::StaticClass()->Factory, nullptr);
    EXPECT_THROW(CreateComponent(TTwoArgs::StaticClass(), form.get()), EClassNotFound);
    // Unregistering keeps these local classes out of the registry for later tests.
    for (TClass cls : {TMenuLike::StaticClass(), TSingleton::StaticClass(), TPicky::StaticClass(),
                       TTwoArgs::StaticClass()})
        UnRegisterClass(cls);
}
