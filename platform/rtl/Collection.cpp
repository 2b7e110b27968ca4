/*
 * Keeps owned, ordered item lists: the collection holds each item in a unique_ptr and each item
 * points back to its collection. Each path that destroys an item either nulls that pointer first
 * or has the item's destructor release the collection's ownership, so no item is deleted twice.
 * Each change ends in Changed, which calls Update unless a BeginUpdate/EndUpdate bracket is open.
 */
#include "platform/rtl/Collection.h"

#include <algorithm>

#include <stdexcept>

#include "platform/rtl/SysUtils.h"

// --- TCollectionItem -----------------------------------------------------------------------

TCollectionItem::~TCollectionItem() {
    // Freed on its own (Free(item)): leave the collection, which must not delete it again.
    if (FCollection) FCollection->Extract(this).release();
}

int TCollectionItem::Index() const {
    if (!FCollection) return -1;
    auto& items = FCollection->FItems;
    // Linear search of the collection's list; also -1 when the item is no longer in it.
    auto it = std::find_if(items.begin(), items.end(), [this](const auto& p) { return p.get() == this; });
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void TCollectionItem::SetIndex(int index) {
    int current = Index();
    // An item outside any collection ignores the call.
    if (current < 0 || index == current) return;
    auto& items = FCollection->FItems;
    if (index < 0 || index >= static_cast<int>(items.size()))
        throw std::out_of_range("TCollectionItem::SetIndex: index out of range");
    // Erase, then insert: for [A, B, C] and B.SetIndex(2), erasing gives [A, C] and inserting at 2
    // gives [A, C, B].
    auto item = std::move(items[static_cast<std::size_t>(current)]);
    items.erase(items.begin() + current);
    items.insert(items.begin() + index, std::move(item));
    FCollection->Changed(nullptr);
}

TPersistent* TCollectionItem::GetOwner() const { return FCollection; }

std::string TCollectionItem::DisplayName() const { return std::string(ClassName()) + "[" + IntToStr(Index()) + "]"; }

// --- TCollection ---------------------------------------------------------------------------

TCollection::TCollection(TPersistent* owner, TCollectionItemClass itemClass)
    : FOwner(owner), FItemClass(itemClass) {
    // Both the class reference and the factory are required, because Insert calls Create without
    // checking.
    if (!FItemClass.Class || !FItemClass.Create) throw EConvertError("A collection needs an item class");
}

TCollection::~TCollection() {
    for (auto& item : FItems) item->FCollection = nullptr;
    FItems.clear();
}

TCollectionItem* TCollection::Add() { return Insert(Count()); }

TCollectionItem* TCollection::Insert(int index) {
    if (index < 0 || index > Count()) throw std::out_of_range("TCollection::Insert: index out of range");
    // The item is created before FItems changes, so a throwing factory leaves the list as it was.
    std::unique_ptr<TCollectionItem> item(FItemClass.Create(this));
    item->FCollection = this;
    TCollectionItem* result = item.get();
    FItems.insert(FItems.begin() + index, std::move(item));
    Changed(result);
    return result;
}

void TCollection::Delete(int index) {
    // Items throws out_of_range for a bad index before anything changes.
    TCollectionItem* item = Items(index);
    std::unique_ptr<TCollectionItem> owned = Extract(item);
    // Nulled before the reset, so the item's destructor does not search FItems for itself.
    item->FCollection = nullptr;
    owned.reset();
    Changed(nullptr);
}

void TCollection::Clear() {
    if (FItems.empty()) return;
    // The items are moved out first, so while their destructors run, Count is 0 and no item is
    // found.
    std::vector<std::unique_ptr<TCollectionItem>> items = std::move(FItems);
    FItems.clear();
    for (auto& item : items) item->FCollection = nullptr;
    // Last first, like owned components.
    while (!items.empty()) items.pop_back();
    Changed(nullptr);
}

std::unique_ptr<TCollectionItem> TCollection::Extract(TCollectionItem* item) {
    auto it = std::find_if(FItems.begin(), FItems.end(), [item](const auto& p) { return p.get() == item; });
    // The item destructor releases what this returns, because that item is already being deleted.
    if (it == FItems.end()) return nullptr;
    std::unique_ptr<TCollectionItem> owned = std::move(*it);
    FItems.erase(it);
    return owned;
}

void TCollection::Assign(const TPersistent* source) {
    if (Is<TCollection>(source)) {
        const TCollection* other = As<TCollection>(source);
        // Returns early on self-assignment, since Clear would otherwise empty the source before
        // the copy.
        if (other == this) return;
        BeginUpdate();
        // The update bracket turns the Clear and every Add into one Changed(nullptr) at EndUpdate;
        // the catch closes the bracket before rethrowing, so FUpdateCount stays balanced.
        try {
            Clear();
            for (int i = 0; i < other->Count(); ++i) Add()->Assign(other->Items(i));
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
        return;
    }
    inherited::Assign(source);
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::EndUpdate() {
    // Only the outermost EndUpdate calls Changed; an EndUpdate without a matching BeginUpdate does
    // nothing.
    if (FUpdateCount > 0 && --FUpdateCount == 0) Changed(nullptr);
}

void TCollection::Changed(TCollectionItem* item) {
    if (FUpdateCount == 0) Update(item);
}
