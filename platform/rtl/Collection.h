// TCollection / TCollectionItem: an owned, ordered list of items of one item class.
//
//     class TSkinItem : public TCollectionItem {
//         VEL_CLASS(TSkinItem, TCollectionItem)
//     public:
//         explicit TSkinItem(TCollection* collection) : TCollectionItem(collection) {}
//         void Assign(const TPersistent* source) override;   // copy fields, else inherited
//         void DefineProperties(TFiler& filer) override;      // e.g. a "SkinData" blob
//         static void DeclareProperties(TPropertyList& list);  // published SkinFile, Password...
//     };
//
//     class TSkinCollection : public TCollection {
//         VEL_CLASS(TSkinCollection, TCollection)
//     public:
//         explicit TSkinCollection(TPersistent* owner)
//             : TCollection(owner, CollectionItemClass<TSkinItem>()) {}
//     };
//
// The collection owns its items: Add() creates one of the item class at the end, Delete/Clear
// and the collection's destructor delete them, and freeing an item (Free(item)) takes it out of
// its collection first. Assign from another collection clears this one, then adds one item per
// source item and assigns it from that item. A collection usually lives as a member of its
// owner (a component) and is published as a tkClass property.
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/Persistent.h"

class TCollection;
class TCollectionItem;

// The item class of a collection: its class reference and how to create one.
struct TCollectionItemClass {
    TClass Class = nullptr;
    TCollectionItem* (*Create)(TCollection* collection) = nullptr;
};

class TCollectionItem : public TPersistent {
    VEL_CLASS(TCollectionItem, TPersistent)
public:
    // Items are created by their collection (TCollection::Add / Insert).
    explicit TCollectionItem(TCollection* collection) : FCollection(collection) {}
    ~TCollectionItem() override;
    TCollectionItem(const TCollectionItem&) = delete;
    TCollectionItem& operator=(const TCollectionItem&) = delete;

    TCollection* Collection() const { return FCollection; }
    // Position in the collection, or -1.
    int Index() const;
    // Moves the item to another position of its collection.
    void SetIndex(int index);
    TPersistent* GetOwner() const override;
    // "TSkinItem" style name for messages: the class name and the index.
    std::string DisplayName() const;

private:
    friend class TCollection;
    TCollection* FCollection;
};

template <class T>
TCollectionItemClass CollectionItemClass() {
    static_assert(std::is_base_of_v<TCollectionItem, T>);
    return {T::StaticClass(), [](TCollection* c) -> TCollectionItem* { return new T(c); }};
}

class TCollection : public TPersistent {
    VEL_CLASS(TCollection, TPersistent)
public:
    TCollection(TPersistent* owner, TCollectionItemClass itemClass);
    ~TCollection() override;
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    TClass ItemClass() const { return FItemClass.Class; }
    TPersistent* GetOwner() const override { return FOwner; }

    int Count() const { return static_cast<int>(FItems.size()); }
    TCollectionItem* Items(int index) const { return FItems.at(static_cast<std::size_t>(index)).get(); }
    // Typed access with a checked cast.
    template <class T>
    T* ItemsAs(int index) const {
        return As<T>(Items(index));
    }

    // Creates an item of the item class at the end (Insert: at index) and returns it.
    TCollectionItem* Add();
    TCollectionItem* Insert(int index);
    void Delete(int index);
    void Clear();

    // From another collection: see the header comment. The item classes need not match as long
    // as the items can be assigned.
    void Assign(const TPersistent* source) override;
    using TPersistent::Assign;

    // Runs after items are added, deleted, moved or the collection is assigned (item is the
    // item concerned, or nullptr for changes of the whole collection); nothing by default.
    virtual void Update(TCollectionItem* item);
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

private:
    friend class TCollectionItem;
    void Changed(TCollectionItem* item);
    std::unique_ptr<TCollectionItem> Extract(TCollectionItem* item);

    TPersistent* FOwner;
    TCollectionItemClass FItemClass;
    std::vector<std::unique_ptr<TCollectionItem>> FItems;
    int FUpdateCount = 0;
};
