// TCustomListView / TListView: the native SysListView32 superclassed as the class's name.
//
// Columns (TListColumn: caption, width, alignment, image) and items (TListItem: caption,
// sub-items, image) are the framework's; the native control gets them with LVM_INSERTCOLUMNW /
// LVM_INSERTITEMW when they are added or when the window is made, and every later change with
// LVM_SETCOLUMNW / LVM_SETITEMW sent to the control's own window. The native header (LVM_GETHEADER)
// is a real SysHeader32 that answers HDM_GETITEMRECT. The control shares the system image lists
// the list view holds (LVS_SHAREIMAGELISTS): they are copies owned by the list view object.
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/Collection.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/CommonControls.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"  // TCustomImageList

class TCustomListView;
class TListItems;

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
VEL_ENUM_INFO(TViewStyle, vsIcon, vsSmallIcon, vsList, vsReport)

class TListColumn : public TCollectionItem {
    VEL_CLASS(TListColumn, TCollectionItem)
public:
    explicit TListColumn(TCollection* collection) : TCollectionItem(collection) {}
    static void DeclareProperties(TPropertyList& list);
    void Assign(const TPersistent* source) override;
    using TPersistent::Assign;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    // Image of the header item from the list view's SmallImages; -1 for none.
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    // The current width (the user may have dragged it).
    int Width() const;
    void SetWidth(int value);

private:
    friend class TCustomListView;
    void Changed();
    TAlignment FAlignment = taLeftJustify;
    std::string FCaption;
    int FImageIndex = -1;
    int FWidth = 50;
};

class TListColumns : public TCollection {
    VEL_CLASS(TListColumns, TCollection)
public:
    explicit TListColumns(TCustomListView* listView);
    TListColumn* Add() { return static_cast<TListColumn*>(TCollection::Add()); }
    TListColumn* Items(int index) const { return static_cast<TListColumn*>(TCollection::Items(index)); }
    TCustomListView* Owner() const { return FListView; }
    void Update(TCollectionItem* item) override;

private:
    TCustomListView* FListView;
};

class TListItem : public TPersistent {
    VEL_CLASS(TListItem, TPersistent)
public:
    explicit TListItem(TListItems* owner);
    ~TListItem() override;

    TListItems* Owner() const { return FOwner; }
    TCustomListView* ListView() const;
    int Index() const;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    // Texts of the further columns of the report view.
    TStrings* SubItems() const { return FSubItems.get(); }
    void SetSubItems(TStrings* value);  // assigns
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    bool Selected() const;
    void SetSelected(bool value);
    void* Data() const { return FData; }
    void SetData(void* value) { FData = value; }

private:
    friend class TListItems;
    friend class TCustomListView;
    void SendItem();
    void SendSubItems();

    TListItems* FOwner;
    std::string FCaption;
    std::unique_ptr<TStringList> FSubItems;
    int FImageIndex = -1;
    bool FSelected = false;
    void* FData = nullptr;
};

class TListItems : public TPersistent {
    VEL_CLASS(TListItems, TPersistent)
public:
    explicit TListItems(TCustomListView* listView) : FListView(listView) {}
    ~TListItems() override;

    TCustomListView* Owner() const { return FListView; }
    int Count() const { return static_cast<int>(FItems.size()); }
    TListItem* Item(int index) const { return FItems.at(static_cast<std::size_t>(index)).get(); }
    TListItem* Add();
    TListItem* Insert(int index);
    void Delete(int index);
    void Clear();
    int IndexOf(const TListItem* item) const;

private:
    friend class TCustomListView;
    TCustomListView* FListView;
    std::vector<std::unique_ptr<TListItem>> FItems;
};

using TLVColumnClickEvent = std::function<void(TObject* sender, TListColumn* column)>;
using TLVSelectItemEvent = std::function<void(TObject* sender, TListItem* item, bool selected)>;

class TCustomListView : public TWinControl {
    VEL_CLASS(TCustomListView, TWinControl)
public:
    explicit TCustomListView(TComponent* owner);
    ~TCustomListView() override;

    TListColumns* Columns() const { return FColumns.get(); }
    void SetColumns(TListColumns* value);  // assigns
    TListItems* Items() const { return FItems.get(); }
    TViewStyle ViewStyle() const { return FViewStyle; }
    void SetViewStyle(TViewStyle value);
    TCustomImageList* SmallImages() const { return FSmallImages; }
    // Takes a copy of the images; set it again after changing the list.
    void SetSmallImages(TCustomImageList* value);
    TCustomImageList* LargeImages() const { return FLargeImages; }
    void SetLargeImages(TCustomImageList* value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    TBevelEdges BevelEdges() const { return FBevelEdges; }
    void SetBevelEdges(TBevelEdges value) { FBevelEdges = value; }
    bool RowSelect() const { return FRowSelect; }
    void SetRowSelect(bool value);
    bool GridLines() const { return FGridLines; }
    void SetGridLines(bool value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool value);
    bool ShowColumnHeaders() const { return FShowColumnHeaders; }
    void SetShowColumnHeaders(bool value);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value);

    // The first selected item, or null; setting selects only that item.
    TListItem* Selected() const;
    void SetSelected(TListItem* item);
    int ItemIndex() const;
    void SetItemIndex(int value);
    // The native header of the report view (LVM_GETHEADER); creates the window.
    HWND HeaderHandle();

    TNotifyEvent OnChange;
    TLVColumnClickEvent OnColumnClick;
    TLVSelectItemEvent OnSelectItem;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowDone() override;
    void DestroyWnd() override;
    void Dispatch(TMessage& message) override;

private:
    friend class TListColumns;
    friend class TListColumn;
    friend class TListItem;
    friend class TListItems;
    void CNNotify(TMessage& message);
    void ItemChanged(const NMLISTVIEW& change);
    void EndLabelEdit(const NMLVDISPINFOW& info, TMessage& message);
    // Native columns and items from the framework's lists.
    void SendAllColumns();
    void SendColumn(int index, bool insert);
    void SendAllItems();
    void SendColors();
    void SendExtendedStyle();
    void StyleChanged();
    int NativeColumnCount() const;

    std::unique_ptr<TListColumns> FColumns;
    std::unique_ptr<TListItems> FItems;
    TViewStyle FViewStyle = vsIcon;
    TCustomImageList* FSmallImages = nullptr;
    TCustomImageList* FLargeImages = nullptr;
    TNativeImageList FNativeSmallImages;
    TNativeImageList FNativeLargeImages;
    TBorderStyle FBorderStyle = bsSingle;
    TBevelEdges FBevelEdges{beLeft, beTop, beRight, beBottom};
    bool FRowSelect = false;
    bool FGridLines = false;
    bool FReadOnly = false;
    bool FMultiSelect = false;
    bool FShowColumnHeaders = true;
    bool FHideSelection = true;
};

class TListView : public TCustomListView {
    VEL_CLASS(TListView, TCustomListView)
public:
    explicit TListView(TComponent* owner) : TCustomListView(owner) {}
    static void DeclareProperties(TPropertyList& list);
};
