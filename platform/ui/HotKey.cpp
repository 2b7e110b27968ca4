/*
 * Wraps the native hot-key control. The key, the invalid combinations and the replacement
 * modifiers are kept in fields while no window exists, and are pushed to the window when it is
 * created. While a window exists the key is read from it. DestroyWnd copies the key back into
 * FHotKey, so a recreated window shows what the user typed. Key changes reach OnChange through the
 * reflected CN_COMMAND.
 */
#include "platform/ui/HotKey.h"

WORD ShortCutToHotKeyValue(TShortCut shortCut) {
    BYTE modifiers = 0;
    if (shortCut & scShift) modifiers |= HOTKEYF_SHIFT;
    if (shortCut & scCtrl) modifiers |= HOTKEYF_CONTROL;
    if (shortCut & scAlt) modifiers |= HOTKEYF_ALT;
    // The value keeps only the low byte of the shortcut, taken as the virtual key, plus the three
    // modifier flags. HotKeyValueToShortCut rebuilds a shortcut from the same two parts.
    return MAKEWORD(LOBYTE(shortCut), modifiers);
}

TShortCut HotKeyValueToShortCut(WORD value) {
    TShortCut shortCut = LOBYTE(value);
    const BYTE modifiers = HIBYTE(value);
    if (modifiers & HOTKEYF_SHIFT) shortCut |= scShift;
    if (modifiers & HOTKEYF_CONTROL) shortCut |= scCtrl;
    if (modifiers & HOTKEYF_ALT) shortCut |= scAlt;
    return shortCut;
}

TCustomHotKey::TCustomHotKey(TComponent* owner) : TWinControl(owner) {
    FColor = clWindow;
    FTabStop = true;
    SetBounds(0, 0, 121, 19);
}

TCustomHotKey::~TCustomHotKey() = default;

TShortCut TCustomHotKey::HotKey() const {
    if (FHandle) return HotKeyValueToShortCut(static_cast<WORD>(::SendMessageW(FHandle, HKM_GETHOTKEY, 0, 0)));
    return FHotKey;
}

void TCustomHotKey::SetHotKey(TShortCut value) {
    FHotKey = value;
    if (FHandle) ::SendMessageW(FHandle, HKM_SETHOTKEY, ShortCutToHotKeyValue(value), 0);
}

void TCustomHotKey::SetInvalidKeys(THKInvalidKeys value) {
    FInvalidKeys = value;
    SendRules();
}

void TCustomHotKey::SetModifiers(THKModifiers value) {
    FModifiers = value;
    SendRules();
}

void TCustomHotKey::SendRules() {
    // The invalid combinations go in wParam and the replacement modifiers in the low word of
    // lParam. Without a window the stored sets wait until CreateWindowDone sends them.
    if (FHandle) ::SendMessageW(FHandle, HKM_SETRULES, FInvalidKeys.Bits(), MAKELPARAM(FModifiers.Bits(), 0));
}

void TCustomHotKey::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    InitCommonControlClasses(ICC_HOTKEY_CLASS);
    CreateSubClass(params, HOTKEY_CLASSW);
    params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomHotKey::CreateWindowDone() {
    inherited::CreateWindowDone();
    SendRules();
    ::SendMessageW(FHandle, HKM_SETHOTKEY, ShortCutToHotKeyValue(FHotKey), 0);
}

void TCustomHotKey::DestroyWnd() {
    if (FHandle) FHotKey = HotKey();
    inherited::DestroyWnd();
}

// The native control reports every change of its key with EN_CHANGE.
void TCustomHotKey::Dispatch(TMessage& message) {
    if (message.Msg == CN_COMMAND) {
        // The reflected command is consumed here and never reaches the base handler.
        message.Result = 0;
        if (HIWORD(message.WParam) == EN_CHANGE && OnChange) OnChange(this);
        return;
    }
    inherited::Dispatch(message);
}

void THotKey::DeclareProperties(TPropertyList& list) {
    DeclareStandardProperties(list, {"Align", "Anchors", "Color", "ParentColor", "Hint", "ShowHint", "TabStop",
                                     "TabOrder", "OnEnter", "OnExit"});
    TPublisher<THotKey>(list)
        .Property("BevelEdges", &THotKey::BevelEdges, &THotKey::SetBevelEdges)
        .Property("HotKey", &THotKey::HotKey, &THotKey::SetHotKey, NamedIntegerType("TShortCut"))
        .Property("InvalidKeys", &THotKey::InvalidKeys, &THotKey::SetInvalidKeys)
        .Property("Modifiers", &THotKey::Modifiers, &THotKey::SetModifiers)
        .Property("OnChange", &THotKey::OnChange, &THotKey::OnChange);
}
