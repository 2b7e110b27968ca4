// TCustomHotKey / THotKey: the native msctls_hotkey32 superclassed as the class's name. The key
// is a TShortCut (virtual key + scShift/scCtrl/scAlt); it is sent with HKM_SETHOTKEY and the
// rules for invalid combinations with HKM_SETRULES. The control has no BorderStyle of its own: its
// frame is the sunken client edge, described by BevelEdges.
#pragma once

#include "platform/ui/CommonControls.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"  // TShortCut

// Modifier combinations the control refuses (HKCOMB_*: bit i is element i).
enum THKInvalidKey { hcNone, hcShift, hcCtrl, hcAlt, hcShiftCtrl, hcShiftAlt, hcCtrlAlt, hcShiftCtrlAlt };
VEL_ENUM_INFO(THKInvalidKey, hcNone, hcShift, hcCtrl, hcAlt, hcShiftCtrl, hcShiftAlt, hcCtrlAlt, hcShiftCtrlAlt)
using THKInvalidKeys = TSet<THKInvalidKey>;
VEL_SET_INFO(THKInvalidKeys, THKInvalidKey)

// Modifiers put in place of a refused combination (HOTKEYF_*: bit i is element i).
enum THKModifier { hkShift, hkCtrl, hkAlt, hkExt };
VEL_ENUM_INFO(THKModifier, hkShift, hkCtrl, hkAlt, hkExt)
using THKModifiers = TSet<THKModifier>;
VEL_SET_INFO(THKModifiers, THKModifier)

// TShortCut <-> the control's value (virtual key in the low byte, HOTKEYF_* in the high byte).
WORD ShortCutToHotKeyValue(TShortCut shortCut);
TShortCut HotKeyValueToShortCut(WORD value);

class TCustomHotKey : public TWinControl {
    VEL_CLASS(TCustomHotKey, TWinControl)
public:
    explicit TCustomHotKey(TComponent* owner);
    ~TCustomHotKey() override;

    TShortCut HotKey() const;
    void SetHotKey(TShortCut value);
    THKInvalidKeys InvalidKeys() const { return FInvalidKeys; }
    void SetInvalidKeys(THKInvalidKeys value);
    THKModifiers Modifiers() const { return FModifiers; }
    void SetModifiers(THKModifiers value);
    TBevelEdges BevelEdges() const { return FBevelEdges; }
    void SetBevelEdges(TBevelEdges value) { FBevelEdges = value; }

    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowDone() override;
    void DestroyWnd() override;
    void Dispatch(TMessage& message) override;

private:
    void SendRules();

    TShortCut FHotKey = scAlt | 'A';
    THKInvalidKeys FInvalidKeys{hcNone, hcShift};
    THKModifiers FModifiers{hkAlt};
    TBevelEdges FBevelEdges{beLeft, beTop, beRight, beBottom};
};

class THotKey : public TCustomHotKey {
    VEL_CLASS(THotKey, TCustomHotKey)
public:
    explicit THotKey(TComponent* owner) : TCustomHotKey(owner) {}
    static void DeclareProperties(TPropertyList& list);
};
