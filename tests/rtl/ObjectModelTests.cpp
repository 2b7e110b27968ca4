// The object model: class references, class names, "is" tests, checked casts and the registry.
#include <gtest/gtest.h>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/ImageList.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/StringList.h"

namespace {

// Declares its own class info with TPersistent as parent, so TShape, TPolygon and TSquare form a
// three-level chain for the "is" tests below.
class TShape : public TPersistent {
    VEL_CLASS(TShape, TPersistent)
};
class TPolygon : public TShape {
    VEL_CLASS(TPolygon, TShape)
};
// No declaration of its own: reports TPolygon's class info.
class TTriangle : public TPolygon {};
class TSquare : public TPolygon {
    VEL_CLASS(TSquare, TPolygon)
};

// A class of an engine unit that is not part of the framework's tree below TPersistent.
class TEngineHelper : public TObject {
    // Gives a class directly under TObject its own class info, so its parent is reported as
    // TObject and not TPersistent.
    VEL_CLASS(TEngineHelper, TObject)
};

}  // namespace

// For each object this checks that ClassName, the class reference's Name and ClassParent agree.
// TTriangle has no VEL_CLASS, so it reports TPolygon with parent TShape. TObject is the only case
// whose parent is null.
TEST(ObjectModel, ClassNamesAndParents) {
    struct Case {
        std::unique_ptr<TObject> object;
        const char* name;
        const char* parent;
    };
    // The gfx classes and TStringList are included to check that framework classes report parents
    // the same way: the gfx ones sit directly under TObject, and TStringList sits under TStrings.
    Case cases[] = {
        {std::make_unique<TObject>(), "TObject", nullptr},
        {std::make_unique<TShape>(), "TShape", "TPersistent"},
        {std::make_unique<TPolygon>(), "TPolygon", "TShape"},
        {std::make_unique<TTriangle>(), "TPolygon", "TShape"},
        {std::make_unique<TSquare>(), "TSquare", "TPolygon"},
        {std::make_unique<TEngineHelper>(), "TEngineHelper", "TObject"},
        {std::make_unique<TStringList>(), "TStringList", "TStrings"},
        {std::make_unique<TBitmap>(), "TBitmap", "TObject"},
        {std::make_unique<TFont>(), "TFont", "TObject"},
        {std::make_unique<TPen>(), "TPen", "TObject"},
        {std::make_unique<TBrush>(), "TBrush", "TObject"},
        {std::make_unique<TImageList>(), "TImageList", "TObject"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.object->ClassName(), c.name);
        EXPECT_EQ(c.object->ClassType()->Name, std::string(c.name));
        // A null parent string marks the root. Streaming the name into the failure message shows
        // which row failed.
        if (c.parent)
            EXPECT_STREQ(c.object->ClassParent()->Name, c.parent) << c.name;
        else
            EXPECT_EQ(c.object->ClassParent(), nullptr) << c.name;
    }
    // One class-info object per class: references compare by identity.
    TSquare a, b;
    // Two instances share one class-info object, so comparing pointers is enough to test whether
    // two classes are the same.
    EXPECT_EQ(a.ClassType(), b.ClassType());
    EXPECT_EQ(a.ClassType(), TSquare::StaticClass());
    EXPECT_NE(TSquare::StaticClass(), TPolygon::StaticClass());
    // Because TTriangle inherits TPolygon's StaticClass, the two class references cannot be told
    // apart.
    EXPECT_EQ(TTriangle::StaticClass(), TPolygon::StaticClass());
}

// Checks Is<T> against every class in the chain. An object counts as its own class and as every
// ancestor, but never as a sibling (a triangle is not a square) or as TComponent.
TEST(ObjectModel, IsTestsThroughThreeLevels) {
    TPolygon polygon;
    TTriangle triangle;
    TSquare square;
    TShape shape;
    struct Case {
        const TObject* object;
        bool isShape, isPolygon, isTriangle, isSquare, isPersistent, isComponent;
    };
    // The null row expects false for every test, including Is<TObject>. So a null pointer is never
    // an instance of anything.
    const Case cases[] = {
        {&shape, true, false, false, false, true, false},
        {&polygon, true, true, false, false, true, false},
        {&triangle, true, true, true, false, true, false},
        {&square, true, true, false, true, true, false},
        {nullptr, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const char* name = c.object ? c.object->ClassName() : "null";
        EXPECT_EQ(Is<TShape>(c.object), c.isShape) << name;
        EXPECT_EQ(Is<TPolygon>(c.object), c.isPolygon) << name;
        EXPECT_EQ(Is<TTriangle>(c.object), c.isTriangle) << name;
        EXPECT_EQ(Is<TSquare>(c.object), c.isSquare) << name;
        EXPECT_EQ(Is<TPersistent>(c.object), c.isPersistent) << name;
        EXPECT_EQ(Is<TComponent>(c.object), c.isComponent) << name;
        // Is<TObject> holds for any non-null object, since TObject is the root of every class
        // here.
        EXPECT_TRUE(Is<TObject>(c.object) == (c.object != nullptr)) << name;
        if (c.object) {
            EXPECT_EQ(c.object->Is(TShape::StaticClass()), c.isShape) << name;
            // InheritsFrom on an object answers the same question as Is, with a class reference as
            // the argument.
            EXPECT_EQ(c.object->InheritsFrom(TSquare::StaticClass()), c.isSquare) << name;
        }
    }
    // At the class level the check is directional: a subclass inherits from its ancestor, but not
    // the other way round.
    EXPECT_TRUE(TSquare::StaticClass()->InheritsFrom(TShape::StaticClass()));
    EXPECT_FALSE(TShape::StaticClass()->InheritsFrom(TSquare::StaticClass()));
    // A null class reference as the argument gives false and does not throw.
    EXPECT_FALSE(TShape::StaticClass()->InheritsFrom(nullptr));
}

// As<T> returns the same pointer when the object is a T or a descendant. It passes null through,
// and throws EInvalidCast otherwise.
TEST(ObjectModel, CheckedCast) {
    TSquare square;
    TObject* asObject = &square;
    EXPECT_EQ(As<TPolygon>(asObject), &square);
    EXPECT_EQ(As<TSquare>(asObject), &square);
    // A null input yields null rather than an exception. Callers can therefore chain As on
    // optional pointers.
    EXPECT_EQ(As<TSquare>(static_cast<TObject*>(nullptr)), nullptr);
    try {
        As<TStringList>(asObject);
        FAIL() << "no exception";
    } catch (const EInvalidCast& e) {
        // The message names the object's actual class first and the requested class second.
        EXPECT_EQ(e.Message(), "Invalid class typecast: TSquare is not TStringList");
    }
    // The class without a declaration of its own is told apart by its C++ type.
    TPolygon polygon;
    // This throws even though TTriangle::StaticClass() equals TPolygon's. The cast check therefore
    // does not rely on the class reference alone.
    EXPECT_THROW(As<TTriangle>(static_cast<TObject*>(&polygon)), EInvalidCast);
    // The const overload returns a const pointer to the same object.
    EXPECT_EQ(As<TShape>(static_cast<const TObject*>(&polygon)), &polygon);
}

// Registry state is process-wide, so this test unregisters everything it registers before it ends.
TEST(ObjectModel, Registry) {
    // Both the template form and the class-reference form are used. Putting the name in
    // parentheses keeps any function-like macro called RegisterClass from expanding. Registering
    // TPolygon twice must not throw.
    RegisterClass<TSquare>();
    (RegisterClass)(TPolygon::StaticClass());
    (RegisterClass)(TPolygon::StaticClass());  // again: harmless
    struct Case {
        const char* name;
        TClass expected;
    };
    // Look-up ignores letter case. Registering TSquare does not register its ancestor TShape, so
    // TShape is not found. An empty name finds nothing.
    const Case cases[] = {
        {"TSquare", TSquare::StaticClass()},
        {"tsquare", TSquare::StaticClass()},
        {"TPolygon", TPolygon::StaticClass()},
        {"TShape", nullptr},
        {"", nullptr},
    };
    // GetClass is the non-throwing look-up: a miss gives null.
    for (const Case& c : cases) EXPECT_EQ(GetClass(c.name), c.expected) << c.name;
    // FindClass is the throwing counterpart, and it is also case-insensitive.
    EXPECT_EQ(FindClass("TSQUARE"), TSquare::StaticClass());
    try {
        FindClass("TShape");
        FAIL() << "no exception";
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message(), "Class TShape not found");
    }
    // Plain objects have no factory.
    EXPECT_EQ(TSquare::StaticClass()->Factory, nullptr);
    // A class whose Factory is null cannot be created by reference, and CreateComponent reports
    // this as EClassNotFound.
    EXPECT_THROW(CreateComponent(TSquare::StaticClass(), nullptr), EClassNotFound);
    // Removing both entries keeps later tests from finding these classes. The next line confirms
    // that look-up fails afterwards.
    UnRegisterClass(TSquare::StaticClass());
    UnRegisterClass(TPolygon::StaticClass());
    EXPECT_EQ(GetClass("TSquare"), nullptr);
}

// Registering a different class under a name that is already taken throws, and the first
// registration stays in place.
TEST(ObjectModel, RegistryRejectsAnotherClassUnderATakenName) {
    // Nesting the class in TLocal lets a second class named TSquare exist in this function next to
    // the namespace-level one.
    struct TLocal {
        class TSquare : public TPersistent {
            VEL_CLASS(TSquare, TPersistent)
        };
    };
    (RegisterClass)(TSquare::StaticClass());
    EXPECT_THROW((RegisterClass)(TLocal::TSquare::StaticClass()), EClassNotFound);
    EXPECT_EQ(GetClass("TSquare"), TSquare::StaticClass());
    // Removes the entry so the name is free for other tests.
    UnRegisterClass(TSquare::StaticClass());
}

// Checks that Free accepts null and that FreeAndNil clears the pointer. It also checks that
// BeforeDestruction runs first, while ClassName still reports the most-derived class, and that the
// destructors follow, most-derived first.
TEST(ObjectModel, FreeIsNullSafeAndRunsBeforeDestructionOnTheWholeObject) {
    // Static, so that member functions of the local classes can reach it; a local class cannot
    // capture locals. Cleared because it persists across runs of the test.
    static std::vector<std::string> log;
    log.clear();
    // TBase has no VEL_CLASS of its own, so the name logged in BeforeDestruction comes from
    // TDerived's class info.
    struct TBase : TPersistent {
        ~TBase() override { log.push_back("~TBase"); }
        void BeforeDestruction() override { log.push_back(std::string("before ") + ClassName()); }
    };
    struct TDerived : TBase {
        VEL_CLASS(TDerived, TBase)
    public:
        ~TDerived() override { log.push_back("~TDerived"); }
    };
    // Must be a no-op rather than a crash.
    Free(nullptr);
    TObject* obj = new TDerived;
    FreeAndNil(obj);
    EXPECT_EQ(obj, nullptr);
    // "before TDerived" comes first, so the hook runs before any destructor has changed the
    // object's dynamic type.
    EXPECT_EQ(log, (std::vector<std::string>{"before TDerived", "~TDerived", "~TBase"}));
}
