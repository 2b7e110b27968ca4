// Combo boxes: a native COMBOBOX superclassed as "TComboBox".
//
// The style decides the native kind: an edit with a drop-down list (csDropDown), an edit over an
// always visible list (csSimple), a list without edit (csDropDownList) and the owner-drawn list
// kinds (csOwnerDrawFixed, csOwnerDrawVariable: OnDrawItem draws the items, OnMeasureItem sizes
// the variable ones). A combo box is a list control, not an edit.
#pragma once

#include "platform/ui/ControlItems.h"
#include "platform/ui/ListBox.h"

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
VEL_ENUM_INFO(TComboBoxStyle, csDropDown, csSimple, csDropDownList, csOwnerDrawFixed,
              csOwnerDrawVariable)

// Owner-drawn item states (bits).
enum TOwnerDrawStateFlag : unsigned {
    odSelected = 1u << 0, odDisabled = 1u << 1, odFocused = 1u << 2, odComboBoxEdit = 1u << 3
};
using TOwnerDrawState = unsigned;

class TWinControl;
using TDrawItemEvent =
    std::function<void(TWinControl* control, int index, const TRect& rect, TOwnerDrawState state)>;
using TMeasureItemEvent = std::function<void(TWinControl* control, int index, int& height)>;

class TCustomComboBox : public TCustomListControl {
    VEL_CLASS(TCustomComboBox, TCustomListControl)
public:
    explicit TCustomComboBox(TComponent* owner);
    ~TCustomComboBox() override;

    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle value);

    TStrings* Items() { return &FItems; }
    const TStrings* Items() const { return &FItems; }
    void SetItems(TStrings* value);
    int ItemIndex() const override;
    void SetItemIndex(int value) override;
    int Count() const override { return FItems.Count(); }

    // Whether the list is dropped down (CB_GETDROPPEDSTATE / CB_SHOWDROPDOWN).
    bool DroppedDown() const;
    void SetDroppedDown(bool value);
    // Items shown in the dropped-down list before it scrolls.
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int value) { FDropDownCount = value; }
    // Height of the items of the owner-drawn styles.
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int value);

    // The canvas OnDrawItem draws on (bound to the item's DC while it runs).
    TCanvas* Canvas() const;

    // The native drop-down kinds take the window height as the height with the list dropped
    // down: the window is given that one, the control keeps the closed height.
    void SetBounds(int left, int top, int width, int height) override;

    // The text changed (typed or by choosing an item).
    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowDone() override;
    void Dispatch(TMessage& message) override;
    virtual void Change();
    // Default owner drawing: the item's text on the selection or window colour.
    virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);

    TControlItems FItems{ComboBoxMessages};

private:
    bool OwnerDrawn() const { return FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable; }
    int DroppedListHeight() const { return FDropDownCount * FItemHeight + 2; }
    void CNCommand(TMessage& message);
    void CNDrawItem(TMessage& message);
    void CNMeasureItem(TMessage& message);
    void ChildColor(TMessage& message);
    void WindowGoing();

    TComboBoxStyle FStyle = csDropDown;
    int FItemIndex = -1;
    int FDropDownCount = 8;
    int FItemHeight = 16;
    std::unique_ptr<TControlCanvas> FCanvas;
};

class TComboBox : public TCustomComboBox {
    VEL_CLASS(TComboBox, TCustomComboBox)
public:
    using TCustomComboBox::TCustomComboBox;
    static void DeclareProperties(TPropertyList& list);
};
