// An unsorted list of strings, each with an optional associated object (not owned). Look-ups
// ignore case; name=value items are supported; duplicates are allowed and the first match wins.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Object.h"

class TStringList : public TObject {
public:
    int Add(std::string s) { return AddObject(std::move(s), nullptr); }
    int AddObject(std::string s, TObject* object);
    void Delete(int index);
    void Clear() { FItems.clear(); }

    int Count() const { return static_cast<int>(FItems.size()); }
    const std::string& Strings(int index) const { return FItems.at(static_cast<std::size_t>(index)).Text; }
    TObject* Objects(int index) const { return FItems.at(static_cast<std::size_t>(index)).Object; }
    void SetObject(int index, TObject* object) { FItems.at(static_cast<std::size_t>(index)).Object = object; }

    int IndexOf(std::string_view s) const;
    // Index of the first name=value item whose name matches, or -1.
    int IndexOfName(std::string_view name) const;
    // The part before the first '=' of item index (the whole item when it has none).
    std::string Names(int index) const;
    // The value of the first item named name, or "" when there is none.
    std::string Values(std::string_view name) const;

private:
    struct TItem {
        std::string Text;
        TObject* Object;
    };
    std::vector<TItem> FItems;
};
