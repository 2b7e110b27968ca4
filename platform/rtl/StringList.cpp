/*
 * Keeps an ordered list of strings, each paired with an object pointer the list does not own;
 * duplicates are allowed. TStrings builds every generic operation on the virtual primitives Count,
 * Strings, Objects, Put, SetObject, InsertObject, Delete and Clear. TStringList supplies these
 * primitives over a vector and raises OnChanging before each change and OnChange after it.
 * BeginUpdate and EndUpdate nest through a counter. While the counter is above zero, TStringList
 * only records that something changed, and it fires a single OnChange when the outermost EndUpdate
 * runs.
 */
#include "platform/rtl/StringList.h"

#include <stdexcept>

#include "platform/rtl/SysUtils.h"

// --- TStrings ------------------------------------------------------------------------------

int TStrings::AddObject(std::string s, TObject* object) {
    // The new item's index is the count before insertion, so appending to a list of 3 returns 3.
    int index = Count();
    InsertObject(index, std::move(s), object);
    return index;
}

void TStrings::AddStrings(const TStrings& strings) {
    BeginUpdate();
    // The catch keeps BeginUpdate and EndUpdate balanced when an insert throws; without it the
    // update count would stay raised and OnChange would not fire again.
    try {
        for (int i = 0; i < strings.Count(); ++i) AddObject(strings.Strings(i), strings.Objects(i));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Exchange(int index1, int index2) {
    // Equal indexes change nothing, but they still go through Strings so that an out-of-range
    // index throws as it would on the normal path.
    if (index1 == index2) {
        (void)Strings(index1);  // range check
        return;
    }
    BeginUpdate();
    // Both items are copied out before either is written, because Strings returns a reference into
    // the list that Put overwrites.
    std::string s1 = Strings(index1);
    TObject* o1 = Objects(index1);
    std::string s2 = Strings(index2);
    TObject* o2 = Objects(index2);
    Put(index1, std::move(s2));
    SetObject(index1, o2);
    Put(index2, std::move(s1));
    SetObject(index2, o1);
    EndUpdate();
}

int TStrings::IndexOf(std::string_view s) const {
    for (int i = 0; i < Count(); ++i)
        if (SameText(Strings(i), s)) return i;
    return -1;
}

int TStrings::IndexOfObject(const TObject* object) const {
    for (int i = 0; i < Count(); ++i)
        if (Objects(i) == object) return i;
    return -1;
}

int TStrings::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        const std::string& text = Strings(i);
        std::size_t eq = text.find('=');
        // Items without '=' are skipped, and only the text before the first '=' is compared,
        // without regard to case.
        if (eq != std::string::npos && SameText(std::string_view(text).substr(0, eq), name)) return i;
    }
    return -1;
}

std::string TStrings::Names(int index) const {
    const std::string& text = Strings(index);
    // With no '=', find gives npos and substr keeps the whole item.
    return text.substr(0, text.find('='));
}

std::string TStrings::Values(std::string_view name) const {
    int i = IndexOfName(name);
    if (i < 0) return {};
    const std::string& text = Strings(i);
    // Everything after the first '=' is the value: for "a=b=c" the result is "b=c".
    return text.substr(text.find('=') + 1);
}

void TStrings::SetValue(std::string_view name, std::string_view value) {
    int i = IndexOfName(name);
    // An empty value removes the item, or does nothing when the name is absent, instead of storing
    // "name=".
    if (value.empty()) {
        if (i >= 0) Delete(i);
        return;
    }
    // The stored name takes the spelling of the argument and replaces the old spelling.
    std::string item = std::string(name) + "=" + std::string(value);
    if (i < 0)
        Add(std::move(item));
    else
        Put(i, std::move(item));
}

std::string TStrings::Text() const {
    std::string out;
    for (int i = 0; i < Count(); ++i) {
        out += Strings(i);
        // Every item, the last included, gets its own CRLF, so an empty list gives an empty
        // string.
        out += "\r\n";
    }
    return out;
}

void TStrings::SetText(std::string_view text) {
    BeginUpdate();
    try {
        Clear();
        std::size_t start = 0;
        while (start < text.size()) {
            // Each CR or LF ends a line, and a CR directly followed by LF counts once. "a\r\nb\n"
            // yields "a" and "b", because a final break adds no empty item. "a\n\nb" keeps the
            // empty middle line.
            std::size_t end = text.find_first_of("\r\n", start);
            if (end == std::string_view::npos) {
                Add(std::string(text.substr(start)));
                break;
            }
            Add(std::string(text.substr(start, end - start)));
            start = end + 1;
            if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

std::string TStrings::CommaText() const {
    std::string out;
    for (int i = 0; i < Count(); ++i) {
        const std::string& s = Strings(i);
        if (i) out += ',';
        // Empty items and items holding a space, comma or double quote are quoted; other
        // characters, such as tabs, are not.
        bool quote = s.empty() || s.find_first_of(" ,\"") != std::string::npos;
        if (!quote) {
            out += s;
            continue;
        }
        out += '"';
        for (char c : s) {
            // Embedded quotes are doubled: a"b is written as "a""b".
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    return out;
}

void TStrings::BeginUpdate() {
    // Only the outermost BeginUpdate notifies the subclass.
    if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
    // Extra EndUpdate calls at zero are ignored, so the count never goes negative.
    if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::Assign(const TPersistent* source) {
    if (Is<TStrings>(source)) {
        const TStrings* strings = As<TStrings>(source);
        // Self-assignment returns early, since clearing first would empty the source being copied.
        if (strings == this) return;
        BeginUpdate();
        try {
            Clear();
            AddStrings(*strings);
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
        return;
    }
    inherited::Assign(source);
}

bool TStrings::Equals(const TStrings& other) const {
    // The comparison is case-sensitive and ignores the associated objects.
    if (Count() != other.Count()) return false;
    for (int i = 0; i < Count(); ++i)
        if (Strings(i) != other.Strings(i)) return false;
    return true;
}

// --- TStringList ---------------------------------------------------------------------------

void TStringList::Changing() {
    // During an update, OnChanging is not repeated for each change; SetUpdateState raised it once
    // when the update began.
    if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::Changed() {
    if (UpdateCount() > 0) {
        // Only the fact of the change is recorded here; SetUpdateState(false) later turns it into
        // one OnChange.
        FChangedWhileUpdating = true;
        return;
    }
    if (OnChange) OnChange(this);
}

void TStringList::SetUpdateState(bool updating) {
    if (updating) {
        FChangedWhileUpdating = false;
        // OnChanging fires once at the start of every outermost update, even if nothing then
        // changes.
        if (OnChanging) OnChanging(this);
    } else if (FChangedWhileUpdating) {
        // The flag is cleared before Changed runs. EndUpdate has already brought the count to
        // zero, so Changed raises OnChange rather than setting the flag again.
        FChangedWhileUpdating = false;
        Changed();
    }
}

void TStringList::Put(int index, std::string s) {
    (void)Item(index);
    // Item has already range-checked index through vector::at, so a bad index throws before any
    // event fires.
    Changing();
    FItems[static_cast<std::size_t>(index)].Text = std::move(s);
    Changed();
}

void TStringList::SetObject(int index, TObject* object) {
    (void)Item(index);
    Changing();
    FItems[static_cast<std::size_t>(index)].Object = object;
    Changed();
}

void TStringList::InsertObject(int index, std::string s, TObject* object) {
    // The index may equal Count, which appends.
    if (index < 0 || index > Count()) throw std::out_of_range("TStringList::InsertObject: index out of range");
    Changing();
    FItems.insert(FItems.begin() + index, TItem{std::move(s), object});
    Changed();
}

int TStringList::AddObject(std::string s, TObject* object) {
    int index = Count();
    InsertObject(index, std::move(s), object);
    return index;
}

void TStringList::Delete(int index) {
    (void)Item(index);
    Changing();
    FItems.erase(FItems.begin() + index);
    Changed();
}

void TStringList::Clear() {
    // Clearing an empty list raises no events.
    if (FItems.empty()) return;
    Changing();
    FItems.clear();
    Changed();
}
