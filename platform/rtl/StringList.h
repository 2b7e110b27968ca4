// String lists. TStrings is the abstract list of strings, each with an optional associated object
// (never owned); TStringList stores them. Lists are unsorted and allow duplicates; look-ups ignore
// case (SameText); name=value items are supported and the first match wins.
//
// TStringList::OnChange runs after every change (Add, Insert, Delete, Clear of a non-empty list,
// Put, SetObject, Assign, Exchange...). Between BeginUpdate and the matching EndUpdate changes are
// collected and OnChange runs once at the end (if anything changed); Assign and AddStrings do
// that, so assigning a list gives one OnChange, after the new contents are in place.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Persistent.h"

class TStrings : public TPersistent {
    VEL_CLASS(TStrings, TPersistent)
public:
    virtual int Count() const = 0;
    virtual const std::string& Strings(int index) const = 0;
    virtual TObject* Objects(int index) const = 0;
    virtual void Put(int index, std::string s) = 0;
    virtual void SetObject(int index, TObject* object) = 0;
    virtual void InsertObject(int index, std::string s, TObject* object) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    void Insert(int index, std::string s) { InsertObject(index, std::move(s), nullptr); }
    int Add(std::string s) { return AddObject(std::move(s), nullptr); }
    virtual int AddObject(std::string s, TObject* object);
    void AddStrings(const TStrings& strings);
    void Exchange(int index1, int index2);

    // Index of the first item equal to s (case-insensitive), or -1.
    int IndexOf(std::string_view s) const;
    int IndexOfObject(const TObject* object) const;
    // Index of the first name=value item whose name matches, or -1.
    int IndexOfName(std::string_view name) const;
    // The part before the first '=' of item index (the whole item when it has none).
    std::string Names(int index) const;
    // The value of the first item named name, or "" when there is none.
    std::string Values(std::string_view name) const;
    // Sets the first item named name to name=value (adding it when absent); an empty value
    // deletes the item.
    void SetValue(std::string_view name, std::string_view value);

    // The items joined by line breaks ("\r\n"), each one followed by one.
    std::string Text() const;
    // Replaces the items by the lines of text (separated by "\r\n", "\n" or "\r").
    void SetText(std::string_view text);
    // "a,b,\"c d\"" style: items containing spaces, commas or quotes are quoted.
    std::string CommaText() const;

    // Groups changes: see the header comment.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    // Copies another TStrings (strings and objects), replacing the contents.
    void Assign(const TPersistent* source) override;
    using TPersistent::Assign;

    bool Equals(const TStrings& other) const;

protected:
    // Called when the update count goes from 0 to 1 (updating true) and back (false).
    virtual void SetUpdateState(bool /*updating*/) {}

private:
    int FUpdateCount = 0;
};

class TStringList : public TStrings {
    VEL_CLASS(TStringList, TStrings)
public:
    TStringList() = default;
    TStringList(const TStringList&) = delete;
    TStringList& operator=(const TStringList&) = delete;
    TStringList(TStringList&&) = default;
    TStringList& operator=(TStringList&&) = default;

    int Count() const override { return static_cast<int>(FItems.size()); }
    const std::string& Strings(int index) const override { return Item(index).Text; }
    TObject* Objects(int index) const override { return Item(index).Object; }
    void Put(int index, std::string s) override;
    void SetObject(int index, TObject* object) override;
    void InsertObject(int index, std::string s, TObject* object) override;
    int AddObject(std::string s, TObject* object) override;
    void Delete(int index) override;
    void Clear() override;

    // Runs after every change (see the header comment); Sender is the list.
    std::function<void(TObject* sender)> OnChange;
    // Runs before every change.
    std::function<void(TObject* sender)> OnChanging;

protected:
    void SetUpdateState(bool updating) override;

private:
    struct TItem {
        std::string Text;
        TObject* Object;
    };
    const TItem& Item(int index) const { return FItems.at(static_cast<std::size_t>(index)); }
    void Changing();
    void Changed();

    std::vector<TItem> FItems;
    bool FChangedWhileUpdating = false;
};
