// The standard controls: push buttons, edits, memos, mask edits (native BUTTON and EDIT windows
// superclassed as "TButton", "TEdit", "TMemo", "TMaskEdit") and labels (windowless, painted by
// their parent).
//
// Clicks of a push button come from BN_CLICKED (reflected as CN_COMMAND), from Click() or from
// its caption's accelerator (CM_DIALOGCHAR); the button never clicks on WM_CHAR. Enter clicks a focused button in its WM_KEYDOWN handling, and
// reaches the form's Default button (when no other button has the focus) and Escape the Cancel
// button through CM_DIALOGKEY.
//
// Edits are coloured through the control core's answer to the reflected WM_CTLCOLOREDIT /
// WM_CTLCOLORSTATIC (read-only edits send the latter): Font.Color on a brush of Color. Their text
// is UTF-8; selection positions count code points.
#pragma once

#include <memory>
#include <string>

#include "platform/rtl/StringList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"

// --- TButton ------------------------------------------------------------------------------------

class TButton : public TWinControl {
    VEL_CLASS(TButton, TWinControl)
public:
    explicit TButton(TComponent* owner);

    static void DeclareProperties(TPropertyList& list);

    // The button Enter clicks while no other button has the focus (BS_DEFPUSHBUTTON).
    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    // The button Escape clicks.
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    // Given to the parent form's ModalResult by Click.
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }
    // Multi-line caption (BS_MULTILINE); recreates the window.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);

    // Sets the parent form's ModalResult (when this button has one), then OnClick.
    void Click() override;

    // Whether Enter clicks this button now: it is Default and no other button has the focus.
    bool IsDefaultActive() const;

protected:
    void CreateParams(TCreateParams& params) override;
    void Dispatch(TMessage& message) override;
    // The BS_* kind of push button for the current Default state.
    virtual DWORD ButtonStyle() const;

private:
    void CNCommand(TMessage& message);
    void ButtonDialogKey(TMessage& message);
    void ButtonDialogChar(TMessage& message);
    void ButtonKeyDown(TMessage& message);
    void FocusChanged(TMessage& message);
    // Sends BM_SETSTYLE when the default look changes.
    void UpdateDefaultStyle();

    bool FDefault = false;
    bool FCancel = false;
    bool FWordWrap = false;
    TModalResult FModalResult = mrNone;
};

// --- TCustomEdit --------------------------------------------------------------------------------

// Input method state of an edit; the framework only stores it.
enum TImeMode {
    imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata,
    imChinese, imSHanguel, imHanguel
};
VEL_ENUM_INFO(TImeMode, imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata,
              imKata, imChinese, imSHanguel, imHanguel)

class TCustomEdit : public TWinControl {
    VEL_CLASS(TCustomEdit, TWinControl)
public:
    explicit TCustomEdit(TComponent* owner);

    // What every edit kind publishes.
    static void DeclareProperties(TPropertyList& list);

    // bsSingle (the default) gives the sunken edge (WS_EX_CLIENTEDGE); recreates the window.
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    // Sides a skinned frame is drawn on; stored only.
    TBevelEdges BevelEdges() const { return FBevelEdges; }
    void SetBevelEdges(TBevelEdges value) { FBevelEdges = value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);  // EM_SETREADONLY
    // Most characters the user may type; 0 = no limit of the framework's own.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value);  // EM_LIMITTEXT; negative values raise EInvalidOperation
    // Whether the user changed the text since it was set (EM_GETMODIFY).
    bool Modified() const;
    void SetModified(bool value);

    // Selection, in code points of Text (the window is created when needed).
    int SelStart();
    void SetSelStart(int value);
    int SelLength();
    void SetSelLength(int value);
    std::string SelText();
    void SelectAll();
    void Clear() { SetText(""); }

    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowDone() override;
    void Dispatch(TMessage& message) override;
    // After every change of the text (EN_CHANGE; for multi-line edits also programmatic changes).
    virtual void Change();

private:
    void CNCommand(TMessage& message);
    void EditTextChanged(TMessage& message);
    // Selection in UTF-16 units of the window (EM_GETSEL / EM_SETSEL).
    void GetSelection(DWORD& start, DWORD& end);
    void SetSelection(int startCodePoint, int lengthCodePoints);

    TBorderStyle FBorderStyle = bsSingle;
    TBevelEdges FBevelEdges{beLeft, beTop, beRight, beBottom};
    bool FReadOnly = false;
    int FMaxLength = 0;
    bool FModified = false;  // kept until the window exists
};

class TEdit : public TCustomEdit {
    VEL_CLASS(TEdit, TCustomEdit)
public:
    explicit TEdit(TComponent* owner) : TCustomEdit(owner) {}
    static void DeclareProperties(TPropertyList& list);

    TImeMode ImeMode() const { return FImeMode; }
    void SetImeMode(TImeMode value) { FImeMode = value; }

private:
    TImeMode FImeMode = imDontCare;
};

// --- TMemo --------------------------------------------------------------------------------------

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
VEL_ENUM_INFO(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth)

class TMemoStrings;

// A multi-line edit (ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL) whose Lines are its text.
class TMemo : public TCustomEdit {
    VEL_CLASS(TMemo, TCustomEdit)
public:
    explicit TMemo(TComponent* owner);
    ~TMemo() override;
    static void DeclareProperties(TPropertyList& list);

    // The lines of Text: reading them reads the window's text, changing them sets it.
    TStrings* Lines() const;
    void SetLines(TStrings* value);  // assigns
    // WS_HSCROLL / WS_VSCROLL; recreates the window.
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    // Lines wrap at the right edge (no ES_AUTOHSCROLL); recreates the window.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    TImeMode ImeMode() const { return FImeMode; }
    void SetImeMode(TImeMode value) { FImeMode = value; }

protected:
    void CreateParams(TCreateParams& params) override;

private:
    std::unique_ptr<TMemoStrings> FLines;
    TScrollStyle FScrollBars = ssNone;
    bool FWordWrap = true;
    TImeMode FImeMode = imDontCare;
};

// --- TCustomMaskEdit ----------------------------------------------------------------------------

// An edit with an input mask. The mask is kept for whoever reads it; input is not filtered.
class TCustomMaskEdit : public TCustomEdit {
    VEL_CLASS(TCustomMaskEdit, TCustomEdit)
public:
    explicit TCustomMaskEdit(TComponent* owner) : TCustomEdit(owner) {}

    const std::string& EditMask() const { return FEditMask; }
    void SetEditMask(const std::string& value) { FEditMask = value; }

private:
    std::string FEditMask;
};

class TMaskEdit : public TCustomMaskEdit {
    VEL_CLASS(TMaskEdit, TCustomMaskEdit)
public:
    explicit TMaskEdit(TComponent* owner) : TCustomMaskEdit(owner) {}
    static void DeclareProperties(TPropertyList& list);
};

// --- TCustomLabel -------------------------------------------------------------------------------

enum TTextLayout { tlTop, tlCenter, tlBottom };
VEL_ENUM_INFO(TTextLayout, tlTop, tlCenter, tlBottom)

// Text painted by the parent window; no window of its own. With AutoSize the label fits its
// caption in its font; with ShowAccelChar "&x" underlines x and Alt+x focuses FocusControl.
class TCustomLabel : public TGraphicControl {
    VEL_CLASS(TCustomLabel, TGraphicControl)
public:
    explicit TCustomLabel(TComponent* owner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);
    // Without Transparent the label fills its area with Color first.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* value);

    void Notification(TComponent* component, TOperation operation) override;

protected:
    void Paint() override;
    void Dispatch(TMessage& message) override;
    void Loaded() override;
    void FontChanged() override;
    // Fits the bounds to the caption (AutoSize), keeping the edge the alignment anchors.
    virtual void AdjustBounds();
    // The DrawText flags of the caption (alignment, word wrap, prefix).
    unsigned TextFlags() const;
    void DrawCaption(TCanvas& canvas, TRect& rect, unsigned flags);

private:
    void LabelDialogChar(TMessage& message);
    void TextChanged(TMessage& message);

    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FWordWrap = false;
    bool FAutoSize = true;
    bool FShowAccelChar = true;
    bool FTransparent = false;
    TWinControl* FFocusControl = nullptr;
};

class TLabel : public TCustomLabel {
    VEL_CLASS(TLabel, TCustomLabel)
public:
    explicit TLabel(TComponent* owner) : TCustomLabel(owner) {}
    static void DeclareProperties(TPropertyList& list);
};

// Registers the classes of StdCtrls.h, Buttons.h, ExtCtrls.h and ProgressBar.h for form files.
void RegisterStdCtrlsClasses();
