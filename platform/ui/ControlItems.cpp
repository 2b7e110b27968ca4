/*
 * Keeps a list control's strings and their objects in a vector and mirrors each insert, replace,
 * delete and clear into the native list. It uses the LB_* or CB_* message set given at
 * construction. Every native step is skipped while no window is set, and FillWindow rebuilds a new
 * window's list from the vector. Each change that goes through ends with OnChange.
 */
#include "platform/ui/ControlItems.h"

#include <stdexcept>

#include "platform/rtl/Utf8.h"

const TNativeListMessages ListBoxMessages{LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT};
const TNativeListMessages ComboBoxMessages{CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT};

// Put, SetObject and Delete call this only for its range check, which throws before anything is
// changed.
const TControlItems::TItem& TControlItems::Item(int index) const {
    if (index < 0 || index >= Count())
        throw std::out_of_range("Items: index " + std::to_string(index) + " out of range");
    return FItems[static_cast<std::size_t>(index)];
}

void TControlItems::NativeInsert(int index, const std::string& text) const {
    if (!FWindow) return;
    const std::wstring wide = Utf8Decode(text);
    ::SendMessageW(FWindow, FMessages.InsertString, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(wide.c_str()));
}

void TControlItems::NativeDelete(int index) const {
    if (FWindow) ::SendMessageW(FWindow, FMessages.DeleteString, static_cast<WPARAM>(index), 0);
}

void TControlItems::FillWindow() const {
    if (!FWindow) return;
    ::SendMessageW(FWindow, FMessages.ResetContent, 0, 0);
    for (int i = 0; i < Count(); ++i) NativeInsert(i, FItems[static_cast<std::size_t>(i)].Text);
}

// The native list has no replace message in the set, so the entry is deleted and reinserted at the
// same index.
void TControlItems::Put(int index, std::string s) {
    Item(index);
    FItems[static_cast<std::size_t>(index)].Text = s;
    NativeDelete(index);
    NativeInsert(index, s);
    Changed();
}

void TControlItems::SetObject(int index, TObject* object) {
    Item(index);
    FItems[static_cast<std::size_t>(index)].Object = object;
}

void TControlItems::InsertObject(int index, std::string s, TObject* object) {
    // Index Count is accepted and appends: with 3 items, index 3 adds a fourth and index 4 throws.
    if (index < 0 || index > Count())
        throw std::out_of_range("Items: index " + std::to_string(index) + " out of range");
    NativeInsert(index, s);
    FItems.insert(FItems.begin() + index, TItem{std::move(s), object});
    Changed();
}

void TControlItems::Delete(int index) {
    Item(index);
    FItems.erase(FItems.begin() + index);
    NativeDelete(index);
    Changed();
}

void TControlItems::Clear() {
    if (FItems.empty()) return;
    FItems.clear();
    if (FWindow) ::SendMessageW(FWindow, FMessages.ResetContent, 0, 0);
    Changed();
}
