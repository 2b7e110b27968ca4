// Check boxes and radio buttons: native BUTTON windows superclassed as "TCheckBox" and
// "TRadioButton".
//
// The framework owns the check state: the native buttons are of the non-automatic kinds
// (BS_3STATE, BS_RADIOBUTTON), a click arrives as BN_CLICKED and the control decides the next
// state, and every state change is sent to its own window as BM_SETCHECK so that whoever replaced
// WindowProc sees it. A radio button is not a kind of check box: it shares nothing but the native
// class, and unchecks its sibling radio buttons itself.
#pragma once

#include "platform/ui/Controls.h"

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
VEL_ENUM_INFO(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed)

class TCustomCheckBox : public TWinControl {
    VEL_CLASS(TCustomCheckBox, TWinControl)
public:
    explicit TCustomCheckBox(TComponent* owner);

    static void DeclareProperties(TPropertyList& list);

    TCheckBoxState State() const { return FState; }
    // Sends BM_SETCHECK when the window exists and raises OnClick when the state changed.
    void SetState(TCheckBoxState value);
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool value) { SetState(value ? cbChecked : cbUnchecked); }
    // Whether a click may lead to cbGrayed; the state itself may be set to cbGrayed anyway.
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value) { FAllowGrayed = value; }
    // taRightJustify (the default): text right of the box; taLeftJustify: left of it.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);

    // The state a click leads to: unchecked -> checked (or grayed when allowed), checked ->
    // unchecked, grayed -> checked.
    TCheckBoxState NextState() const;
    // Moves to NextState() as a click does.
    void Toggle();

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowDone() override;
    void Dispatch(TMessage& message) override;

private:
    void CNCommand(TMessage& message);
    void SendCheck();

    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
    TAlignment FAlignment = taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
    VEL_CLASS(TCheckBox, TCustomCheckBox)
public:
    using TCustomCheckBox::TCustomCheckBox;
};

class TRadioButton : public TWinControl {
    VEL_CLASS(TRadioButton, TWinControl)
public:
    explicit TRadioButton(TComponent* owner);

    static void DeclareProperties(TPropertyList& list);

    bool Checked() const { return FChecked; }
    // Checking sends BM_SETCHECK, unchecks the sibling radio buttons (same parent) and raises
    // OnClick; unchecking only sends BM_SETCHECK.
    void SetChecked(bool value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowDone() override;
    void Dispatch(TMessage& message) override;

private:
    void CNCommand(TMessage& message);
    void UncheckSiblings();

    bool FChecked = false;
    TAlignment FAlignment = taRightJustify;
};
