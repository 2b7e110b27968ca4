// Published properties of the control classes. Every control publishes its place, visibility,
// enabled state and Tag; the rest is chosen per class through DeclareStandardProperties, since
// not every control may publish, say, a Caption or a Color.
#include <map>

#include "platform/ui/ControlsPrivate.h"

namespace {

using TDeclare = void (*)(TPropertyList&);

// Maps each standard name to a function that publishes that property on TControl. The static map
// is built once on first use, and its string_view keys refer to string literals, so they stay
// valid.
const std::map<std::string_view, TDeclare>& ControlDeclarers() {
    static const std::map<std::string_view, TDeclare> table = {
        {"Caption", [](TPropertyList& l) { TPublisher<TControl>(l).Property("Caption", &TControl::Caption, &TControl::SetCaption); }},
        {"Text", [](TPropertyList& l) { TPublisher<TControl>(l).Property("Text", &TControl::Text, &TControl::SetText); }},
        {"Color", [](TPropertyList& l) { TPublisher<TControl>(l).Property("Color", &TControl::Color, &TControl::SetColor, ColorType()); }},
        {"ParentColor", [](TPropertyList& l) { TPublisher<TControl>(l).Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor); }},
        {"Font", [](TPropertyList& l) { TPublisher<TControl>(l).Property("Font", &TControl::Font, &TControl::SetFont); }},
        {"ParentFont", [](TPropertyList& l) { TPublisher<TControl>(l).Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont); }},
        {"Align", [](TPropertyList& l) { TPublisher<TControl>(l).Property("Align", &TControl::Align, &TControl::SetAlign); }},
        {"Anchors", [](TPropertyList& l) { TPublisher<TControl>(l).Property("Anchors", &TControl::Anchors, &TControl::SetAnchors); }},
        {"Hint", [](TPropertyList& l) { TPublisher<TControl>(l).Property("Hint", &TControl::Hint, &TControl::SetHint); }},
        {"ShowHint", [](TPropertyList& l) { TPublisher<TControl>(l).Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint); }},
        {"Cursor", [](TPropertyList& l) { TPublisher<TControl>(l).Property("Cursor", &TControl::Cursor, &TControl::SetCursor, NamedIntegerType("TCursor")); }},
        {"BiDiMode", [](TPropertyList& l) { TPublisher<TControl>(l).Property("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode); }},
        {"ParentBiDiMode", [](TPropertyList& l) { TPublisher<TControl>(l).Property("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode); }},
        {"OnClick", [](TPropertyList& l) { TPublisher<TControl>(l).Property("OnClick", &TControl::OnClick); }},
        {"OnDblClick", [](TPropertyList& l) { TPublisher<TControl>(l).Property("OnDblClick", &TControl::OnDblClick); }},
        {"OnMouseDown", [](TPropertyList& l) { TPublisher<TControl>(l).Event("OnMouseDown", &TControl::OnMouseDown, "TMouseEvent"); }},
        {"OnMouseUp", [](TPropertyList& l) { TPublisher<TControl>(l).Event("OnMouseUp", &TControl::OnMouseUp, "TMouseEvent"); }},
        {"OnMouseMove", [](TPropertyList& l) { TPublisher<TControl>(l).Event("OnMouseMove", &TControl::OnMouseMove, "TMouseMoveEvent"); }},
        {"OnResize", [](TPropertyList& l) { TPublisher<TControl>(l).Property("OnResize", &TControl::OnResize); }},
    };
    // Lookups reuse the same map each call; it is never modified after construction.
    return table;
}

// These names belong to windowed controls only. DeclareStandardProperties looks here only after
// ControlDeclarers has no entry, and only publishes from it for an owner that inherits from
// TWinControl.
const std::map<std::string_view, TDeclare>& WinControlDeclarers() {
    static const std::map<std::string_view, TDeclare> table = {
        {"TabStop", [](TPropertyList& l) { TPublisher<TWinControl>(l).Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop); }},
        {"TabOrder", [](TPropertyList& l) { TPublisher<TWinControl>(l).Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder); }},
        {"OnEnter", [](TPropertyList& l) { TPublisher<TWinControl>(l).Property("OnEnter", &TWinControl::OnEnter); }},
        {"OnExit", [](TPropertyList& l) { TPublisher<TWinControl>(l).Property("OnExit", &TWinControl::OnExit); }},
        {"OnKeyDown", [](TPropertyList& l) { TPublisher<TWinControl>(l).Event("OnKeyDown", &TWinControl::OnKeyDown, "TKeyEvent"); }},
        {"OnKeyUp", [](TPropertyList& l) { TPublisher<TWinControl>(l).Event("OnKeyUp", &TWinControl::OnKeyUp, "TKeyEvent"); }},
        {"OnKeyPress", [](TPropertyList& l) { TPublisher<TWinControl>(l).Event("OnKeyPress", &TWinControl::OnKeyPress, "TKeyPressEvent"); }},
    };
    // As with the control table, the map is built once and shared by every call.
    return table;
}

}  // namespace

// Every control publishes these seven properties, whatever standard names its class later adds
// through DeclareStandardProperties.
void TControl::DeclareProperties(TPropertyList& list) {
    TPublisher<TControl>(list)
        .Property("Left", &TControl::Left, &TControl::SetLeft)
        .Property("Top", &TControl::Top, &TControl::SetTop)
        .Property("Width", &TControl::Width, &TControl::SetWidth)
        .Property("Height", &TControl::Height, &TControl::SetHeight)
        .Property("Visible", &TControl::Visible, &TControl::SetVisible)
        .Property("Enabled", &TControl::Enabled, &TControl::SetEnabled)
        .Property("Tag", &TControl::Tag, &TControl::SetTag);
}

// TWinControl adds nothing here; its window-only properties are published only by classes that
// name them in DeclareStandardProperties.
void TWinControl::DeclareProperties(TPropertyList&) {}

void TControl::DeclareStandardProperties(TPropertyList& list, std::initializer_list<std::string_view> names) {
    // Without an owner the list counts as windowless, so any window-only name throws. The error
    // message then names the owner as "?".
    const bool windowed = list.Owner() && list.Owner()->InheritsFrom(TWinControl::StaticClass());
    // Names are published in the order given, and a name listed twice calls its declarer twice.
    for (std::string_view name : names) {
        // The control table is searched first, so "Caption" or "OnClick" is published for windowed
        // and windowless owners alike.
        if (auto it = ControlDeclarers().find(name); it != ControlDeclarers().end()) {
            it->second(list);
            continue;
        }
        auto it = WinControlDeclarers().find(name);
        // "TabStop" for a windowless owner misses the first table, is found in the second, but
        // fails the windowed test and throws EPropertyError. An unknown name such as "Foo" throws
        // even for a windowed owner.
        if (it == WinControlDeclarers().end() || !windowed)
            throw EPropertyError("No standard control property " + std::string(name) + " for " +
                                 (list.Owner() ? list.Owner()->Name : "?"));
        it->second(list);
    }
}
