#include "platform/rtl/StringList.h"

#include "platform/rtl/SysUtils.h"

int TStringList::AddObject(std::string s, TObject* object) {
    FItems.push_back({std::move(s), object});
    return Count() - 1;
}

void TStringList::Delete(int index) { FItems.erase(FItems.begin() + index); }

int TStringList::IndexOf(std::string_view s) const {
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (SameText(FItems[i].Text, s)) return static_cast<int>(i);
    return -1;
}

int TStringList::IndexOfName(std::string_view name) const {
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        const std::string& text = FItems[i].Text;
        std::size_t eq = text.find('=');
        if (eq != std::string::npos && SameText(std::string_view(text).substr(0, eq), name))
            return static_cast<int>(i);
    }
    return -1;
}

std::string TStringList::Names(int index) const {
    const std::string& text = Strings(index);
    return text.substr(0, text.find('='));
}

std::string TStringList::Values(std::string_view name) const {
    int i = IndexOfName(name);
    if (i < 0) return {};
    const std::string& text = Strings(i);
    return text.substr(text.find('=') + 1);
}
