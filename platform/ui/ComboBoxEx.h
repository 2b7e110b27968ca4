// Extended combo boxes: a native ComboBoxEx32 superclassed as "TComboBoxEx", whose items carry
// image indexes into an image list. The native control has its own inner COMBOBOX (reached with
// CBEM_GETCOMBOCONTROL) and draws the items itself; the framework keeps the items (ItemsEx) and
// the images, and rebuilds the native items whenever its window is created.
#pragma once

#include "platform/gfx/ImageList.h"
#include "platform/rtl/Collection.h"
#include "platform/ui/ListBox.h"

enum TComboBoxExStyle { csExDropDown, csExSimple, csExDropDownList };
VEL_ENUM_INFO(TComboBoxExStyle, csExDropDown, csExSimple, csExDropDownList)

class TComboExItems;

class TComboExItem : public TCollectionItem {
    VEL_CLASS(TComboExItem, TCollectionItem)
public:
    explicit TComboExItem(TCollection* collection) : TCollectionItem(collection) {}

    static void DeclareProperties(TPropertyList& list);

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    // Image shown while the item is the selected one (-1: ImageIndex).
    int SelectedImageIndex() const { return FSelectedImageIndex; }
    void SetSelectedImageIndex(int value);
    // Indentation in steps of ten pixels.
    int Indent() const { return FIndent; }
    void SetIndent(int value);

private:
    void Changed();

    std::string FCaption;
    int FImageIndex = -1;
    int FSelectedImageIndex = -1;
    int FIndent = 0;
};

class TCustomComboBoxEx;

class TComboExItems : public TCollection {
    VEL_CLASS(TComboExItems, TCollection)
public:
    explicit TComboExItems(TCustomComboBoxEx* owner);

    TComboExItem* Add() { return static_cast<TComboExItem*>(TCollection::Add()); }
    TComboExItem* AddItem(const std::string& caption, int imageIndex = -1, int selectedImageIndex = -1,
                          int indent = 0);
    TComboExItem* Items(int index) const { return static_cast<TComboExItem*>(TCollection::Items(index)); }

    void Update(TCollectionItem* item) override;

private:
    friend class TComboExItem;
    TCustomComboBoxEx* FControl;
};

class TCustomComboBoxEx : public TCustomListControl {
    VEL_CLASS(TCustomComboBoxEx, TCustomListControl)
public:
    explicit TCustomComboBoxEx(TComponent* owner);
    ~TCustomComboBoxEx() override;

    TComboBoxExStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxExStyle value);
    TComboExItems* ItemsEx() { return &FItemsEx; }
    // Not owned; the control shows the images the list holds when it is set (or its window is
    // created) — SetImages again after changing the list.
    TImageList* Images() const { return FImages; }
    void SetImages(TImageList* value);

    int ItemIndex() const override;
    void SetItemIndex(int value) override;
    int Count() const override { return FItemsEx.Count(); }
    bool DroppedDown() const;
    void SetDroppedDown(bool value);
    // The inner combo box window (CBEM_GETCOMBOCONTROL), creating the control's window if needed.
    HWND ComboHandle();

    // As with the plain combo box, the window is given the height with the list dropped down.
    void SetBounds(int left, int top, int width, int height) override;

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowDone() override;
    void Dispatch(TMessage& message) override;

private:
    friend class TComboExItems;
    // Native images and items, rebuilt from ours.
    void SendImages();
    void SendItems();
    void CNCommand(TMessage& message);

    // The native image list built from Images (ImageList_Destroy when replaced or gone).
    struct TNativeImages;
    std::unique_ptr<TNativeImages> FNativeImages;
    TComboBoxExStyle FStyle = csExDropDown;
    TComboExItems FItemsEx{this};
    TImageList* FImages = nullptr;
    int FItemIndex = -1;
};

class TComboBoxEx : public TCustomComboBoxEx {
    VEL_CLASS(TComboBoxEx, TCustomComboBoxEx)
public:
    using TCustomComboBoxEx::TCustomComboBoxEx;
    static void DeclareProperties(TPropertyList& list);
};
