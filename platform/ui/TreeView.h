// TCustomTreeView / TTreeView: the native SysTreeView32 superclassed as the class's name.
//
// The nodes (TTreeNode, in TTreeNodes) are the framework's: each one knows its native item
// (HTREEITEM, with the node as the item's lParam) once the window exists. Nodes added before the
// window are inserted when it is made; every change made through the framework (text, images,
// expansion, selection) is a TVM_* message to the control's own window. The native control shows
// its own scroll bars (WS_VSCROLL / WS_HSCROLL) when the nodes need them.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/CommonControls.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"  // TCustomImageList

class TCustomTreeView;
class TTreeNodes;

class TTreeNode : public TPersistent {
    VEL_CLASS(TTreeNode, TPersistent)
public:
    TTreeNode(TTreeNodes* owner, TTreeNode* parent);
    ~TTreeNode() override;

    TTreeNodes* Owner() const { return FOwner; }
    TTreeNode* Parent() const { return FParent; }
    int Count() const { return static_cast<int>(FChildren.size()); }
    TTreeNode* Item(int index) const { return FChildren.at(static_cast<std::size_t>(index)).get(); }
    bool HasChildren() const { return !FChildren.empty(); }
    // Position among its siblings; depth (0 for top-level nodes).
    int Index() const;
    int Level() const;
    // The native item, null while the tree view has no window.
    HTREEITEM ItemId() const { return FItemId; }

    const std::string& Text() const { return FText; }
    void SetText(const std::string& value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    // Image shown while the node is selected.
    int SelectedIndex() const { return FSelectedIndex; }
    void SetSelectedIndex(int value);
    bool Expanded() const;
    void SetExpanded(bool value);
    void Expand() { SetExpanded(true); }
    void Collapse() { SetExpanded(false); }
    bool Selected() const;
    void SetSelected(bool value);
    void* Data() const { return FData; }
    void SetData(void* value) { FData = value; }

    // Item rectangle in the tree view's client area (TVM_GETITEMRECT), text only or the row.
    TRect DisplayRect(bool textOnly) const;

private:
    friend class TTreeNodes;
    friend class TCustomTreeView;
    void SendItem();

    TTreeNodes* FOwner;
    TTreeNode* FParent;
    std::vector<std::unique_ptr<TTreeNode>> FChildren;
    HTREEITEM FItemId = nullptr;
    std::string FText;
    int FImageIndex = -1;
    int FSelectedIndex = -1;
    bool FExpanded = false;
    void* FData = nullptr;
};

class TTreeNodes : public TPersistent {
    VEL_CLASS(TTreeNodes, TPersistent)
public:
    explicit TTreeNodes(TCustomTreeView* treeView) : FTreeView(treeView) {}
    ~TTreeNodes() override;

    TCustomTreeView* Owner() const { return FTreeView; }
    // A node after the last sibling of sibling (at the top level when sibling is null).
    TTreeNode* Add(TTreeNode* sibling, const std::string& text);
    // A node before the first sibling of sibling.
    TTreeNode* AddFirst(TTreeNode* sibling, const std::string& text);
    // The last / first child of parent (a top-level node when parent is null).
    TTreeNode* AddChild(TTreeNode* parent, const std::string& text);
    TTreeNode* AddChildFirst(TTreeNode* parent, const std::string& text);
    // Frees the node with its children.
    void Delete(TTreeNode* node);
    void Clear();

    // Every node, depth first, in display order.
    int Count() const;
    TTreeNode* Item(int index) const;
    TTreeNode* GetFirstNode() const { return FRoots.empty() ? nullptr : FRoots.front().get(); }
    int TopLevelCount() const { return static_cast<int>(FRoots.size()); }
    TTreeNode* TopLevelItem(int index) const { return FRoots.at(static_cast<std::size_t>(index)).get(); }

private:
    friend class TTreeNode;
    friend class TCustomTreeView;
    TTreeNode* InsertNode(TTreeNode* parent, int index, const std::string& text);
    std::vector<std::unique_ptr<TTreeNode>>& SiblingsOf(TTreeNode* parent);
    void InsertNative(TTreeNode* node);
    void InsertNativeTree(TTreeNode* node);
    void ForgetNative(TTreeNode* node);

    TCustomTreeView* FTreeView;
    std::vector<std::unique_ptr<TTreeNode>> FRoots;
};

using TTVChangedEvent = std::function<void(TObject* sender, TTreeNode* node)>;

class TCustomTreeView : public TWinControl {
    VEL_CLASS(TCustomTreeView, TWinControl)
public:
    explicit TCustomTreeView(TComponent* owner);
    ~TCustomTreeView() override;

    TTreeNodes* Items() const { return FItems.get(); }
    TCustomImageList* Images() const { return FImages; }
    // Takes a copy of the images; set it again after changing the list.
    void SetImages(TCustomImageList* value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    TBevelEdges BevelEdges() const { return FBevelEdges; }
    void SetBevelEdges(TBevelEdges value) { FBevelEdges = value; }
    bool ShowLines() const { return FShowLines; }
    void SetShowLines(bool value);
    bool ShowButtons() const { return FShowButtons; }
    void SetShowButtons(bool value);
    bool ShowRoot() const { return FShowRoot; }
    void SetShowRoot(bool value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value);

    TTreeNode* Selected() const;
    void SetSelected(TTreeNode* node);
    // The node of a native item, or null.
    TTreeNode* NodeFromItem(HTREEITEM item) const;

    TTVChangedEvent OnChange;
    TTVChangedEvent OnExpanded;
    TTVChangedEvent OnCollapsed;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowDone() override;
    void DestroyWnd() override;
    void Dispatch(TMessage& message) override;

private:
    friend class TTreeNodes;
    friend class TTreeNode;
    void CNNotify(TMessage& message);
    void SendColors();
    void StyleChanged();

    std::unique_ptr<TTreeNodes> FItems;
    TCustomImageList* FImages = nullptr;
    TNativeImageList FNativeImages;
    TBorderStyle FBorderStyle = bsSingle;
    TBevelEdges FBevelEdges{beLeft, beTop, beRight, beBottom};
    bool FShowLines = true;
    bool FShowButtons = true;
    bool FShowRoot = true;
    bool FReadOnly = false;
    bool FHideSelection = true;
    // The selection while the window does not exist.
    TTreeNode* FSelected = nullptr;
};

class TTreeView : public TCustomTreeView {
    VEL_CLASS(TTreeView, TCustomTreeView)
public:
    explicit TTreeView(TComponent* owner) : TCustomTreeView(owner) {}
    static void DeclareProperties(TPropertyList& list);
};
