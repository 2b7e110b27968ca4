// List boxes: a native LISTBOX (vertical scroll bar, notifications) superclassed as "TListBox".
//
// TCustomListControl is what list-like controls have in common (items, the selected index);
// TCustomListBox adds the native list box, TListBox publishes it.
#pragma once

#include "platform/ui/ControlItems.h"
#include "platform/ui/Controls.h"

class TCustomListControl : public TWinControl {
    VEL_CLASS(TCustomListControl, TWinControl)
public:
    explicit TCustomListControl(TComponent* owner) : TWinControl(owner) {}

    virtual int ItemIndex() const = 0;
    virtual void SetItemIndex(int value) = 0;
    virtual int Count() const = 0;
    virtual void ClearSelection() { SetItemIndex(-1); }
};

class TCustomListBox : public TCustomListControl {
    VEL_CLASS(TCustomListBox, TCustomListControl)
public:
    explicit TCustomListBox(TComponent* owner);

    TStrings* Items() { return &FItems; }
    const TStrings* Items() const { return &FItems; }
    // Replaces the items by a copy of value's.
    void SetItems(TStrings* value);

    // The selected item (single selection) or the focused one (multiple selection); -1 for none.
    int ItemIndex() const override;
    void SetItemIndex(int value) override;
    int Count() const override { return FItems.Count(); }

    // Extended multiple selection (Shift/Ctrl with the mouse and keys).
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool value);
    // Selection state of one item (multiple selection; in single selection the selected item).
    bool Selected(int index);
    void SetSelected(int index, bool value);
    int SelCount();

    // bsSingle: a sunken client edge (WS_EX_CLIENTEDGE).
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    TBevelEdges BevelEdges() const { return FBevelEdges; }
    void SetBevelEdges(TBevelEdges value) { FBevelEdges = value; }

    // Index of the item at a client point, or -1.
    int ItemAtPos(const TPoint& pos) const;
    // The item's rectangle in client coordinates (empty when out of range or no window).
    TRect ItemRect(int index) const;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowDone() override;
    void Dispatch(TMessage& message) override;

    TControlItems FItems{ListBoxMessages};

private:
    void CNCommand(TMessage& message);
    void WindowGoing();

    int FItemIndex = -1;
    bool FMultiSelect = false;
    TBorderStyle FBorderStyle = bsSingle;
    TBevelEdges FBevelEdges{beLeft, beTop, beRight, beBottom};
};

class TListBox : public TCustomListBox {
    VEL_CLASS(TListBox, TCustomListBox)
public:
    using TCustomListBox::TCustomListBox;
    static void DeclareProperties(TPropertyList& list);
};
