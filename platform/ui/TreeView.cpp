/*
 * Keeps a tree of TTreeNode objects owned through unique_ptr vectors, the root list and each
 * node's children, and mirrors it into a native tree-view control. Each node stores its HTREEITEM
 * in FItemId, and each native item carries its node pointer in lParam, so notifications and
 * queries map back to nodes. Nodes added before a window exists are inserted by CreateWindowDone
 * through InsertNativeTree. DestroyWnd reads selection and expansion back, then ForgetNative
 * clears every item id so node setters fall back to their fields. Style properties recreate the
 * window; colors and images are sent as messages.
 */
#include "platform/ui/TreeView.h"

#include <algorithm>
#include <cstring>
#include <functional>

// --- TTreeNode --------------------------------------------------------------------------------

TTreeNode::TTreeNode(TTreeNodes* owner, TTreeNode* parent) : FOwner(owner), FParent(parent) {}

TTreeNode::~TTreeNode() = default;

int TTreeNode::Index() const {
    // Linear scan of the sibling vector; -1 if the node is not listed there.
    const auto& siblings = FOwner->SiblingsOf(FParent);
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

// Roots are level 0, their children level 1, and so on up the parent chain.
int TTreeNode::Level() const {
    int level = 0;
    for (const TTreeNode* p = FParent; p; p = p->FParent) ++level;
    return level;
}

void TTreeNode::SetText(const std::string& value) {
    FText = value;
    SendItem();
}

void TTreeNode::SetImageIndex(int value) {
    FImageIndex = value;
    SendItem();
}

void TTreeNode::SetSelectedIndex(int value) {
    FSelectedIndex = value;
    SendItem();
}

void TTreeNode::SendItem() {
    // Without a native item only the fields change, and InsertNative carries them over later. The
    // local wide string must outlive the call, since pszText points into it.
    if (!FItemId) return;
    std::wstring text = Utf8Decode(FText);
    TVITEMW item{};
    item.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = FItemId;
    item.pszText = text.data();
    item.iImage = FImageIndex;
    item.iSelectedImage = FSelectedIndex;
    ::SendMessageW(FOwner->FTreeView->FHandle, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

bool TTreeNode::Expanded() const {
    // A node with an item reports the control's live state; otherwise it reports the remembered
    // flag.
    if (!FItemId) return FExpanded;
    const auto state = ::SendMessageW(FOwner->FTreeView->FHandle, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(FItemId), TVIS_EXPANDED);
    return (state & TVIS_EXPANDED) != 0;
}

void TTreeNode::SetExpanded(bool value) {
    FExpanded = value;
    if (FItemId)
        ::SendMessageW(FOwner->FTreeView->FHandle, TVM_EXPAND, value ? TVE_EXPAND : TVE_COLLAPSE,
                       reinterpret_cast<LPARAM>(FItemId));
}

bool TTreeNode::Selected() const { return FOwner->FTreeView->Selected() == this; }

void TTreeNode::SetSelected(bool value) {
    TCustomTreeView* tree = FOwner->FTreeView;
    // Passing false clears the tree's selection only when this node is the one selected.
    if (value) tree->SetSelected(this);
    else if (Selected()) tree->SetSelected(nullptr);
}

TRect TTreeNode::DisplayRect(bool textOnly) const {
    if (!FItemId) return TRect{};
    RECT r{};
    // TVM_GETITEMRECT takes the item in the RECT it fills.
    std::memcpy(&r, &FItemId, sizeof(FItemId));
    if (!::SendMessageW(FOwner->FTreeView->FHandle, TVM_GETITEMRECT, textOnly ? TRUE : FALSE, reinterpret_cast<LPARAM>(&r)))
        return TRect{};
    return TRect{r.left, r.top, r.right, r.bottom};
}

// --- TTreeNodes -------------------------------------------------------------------------------

TTreeNodes::~TTreeNodes() = default;

std::vector<std::unique_ptr<TTreeNode>>& TTreeNodes::SiblingsOf(TTreeNode* parent) {
    return parent ? parent->FChildren : FRoots;
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const std::string& text) {
    // Appends at the end of the given node's sibling list, or of the root list when sibling is
    // null.
    TTreeNode* parent = sibling ? sibling->FParent : nullptr;
    return InsertNode(parent, static_cast<int>(SiblingsOf(parent).size()), text);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* sibling, const std::string& text) {
    return InsertNode(sibling ? sibling->FParent : nullptr, 0, text);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const std::string& text) {
    return InsertNode(parent, static_cast<int>(SiblingsOf(parent).size()), text);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* parent, const std::string& text) { return InsertNode(parent, 0, text); }

TTreeNode* TTreeNodes::InsertNode(TTreeNode* parent, int index, const std::string& text) {
    auto& siblings = SiblingsOf(parent);
    auto node = std::make_unique<TTreeNode>(this, parent);
    node->FText = text;
    TTreeNode* result = node.get();
    // The sibling vector owns the node. The returned raw pointer stays valid until Delete or Clear
    // removes it, and index must lie in 0..size.
    siblings.insert(siblings.begin() + index, std::move(node));
    if (FTreeView->HandleAllocated()) InsertNative(result);
    return result;
}

void TTreeNodes::InsertNative(TTreeNode* node) {
    const auto& siblings = SiblingsOf(node->FParent);
    const int index = node->Index();
    std::wstring text = Utf8Decode(node->FText);
    TVINSERTSTRUCTW insert{};
    // The parent and the previous sibling must already have native items. InsertNativeTree ensures
    // this by inserting parents before children, in order. For siblings [A,X,B] with X new, X goes
    // after A's item.
    insert.hParent = node->FParent ? node->FParent->FItemId : TVI_ROOT;
    insert.hInsertAfter = index == 0 ? TVI_FIRST : siblings[static_cast<std::size_t>(index - 1)]->FItemId;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    insert.item.pszText = text.data();
    insert.item.iImage = node->FImageIndex;
    insert.item.iSelectedImage = node->FSelectedIndex;
    // The node pointer rides in lParam, which NodeFromItem and CNNotify read back.
    insert.item.lParam = reinterpret_cast<LPARAM>(node);
    node->FItemId = reinterpret_cast<HTREEITEM>(
        ::SendMessageW(FTreeView->FHandle, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

// A node, then its children, then its expansion (a node expands only once it has children).
void TTreeNodes::InsertNativeTree(TTreeNode* node) {
    InsertNative(node);
    for (auto& child : node->FChildren) InsertNativeTree(child.get());
    if (node->FExpanded) ::SendMessageW(FTreeView->FHandle, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(node->FItemId));
}

void TTreeNodes::ForgetNative(TTreeNode* node) {
    // Called after the window is gone, so no node sends messages for items that no longer exist.
    node->FItemId = nullptr;
    for (auto& child : node->FChildren) ForgetNative(child.get());
}

void TTreeNodes::Delete(TTreeNode* node) {
    if (!node) return;
    // Selection is cleared when it is the deleted node or any of its descendants.
    if (FTreeView->FSelected) {
        for (TTreeNode* p = FTreeView->FSelected; p; p = p->FParent)
            if (p == node) {
                FTreeView->FSelected = nullptr;
                break;
            }
    }
    if (node->FItemId) ::SendMessageW(FTreeView->FHandle, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(node->FItemId));
    // The native delete above also drops the item's subtree. Erasing the unique_ptr destroys the
    // node and all its descendants, so pointers to any of them are invalid afterwards.
    auto& siblings = SiblingsOf(node->FParent);
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [node](const auto& n) { return n.get() == node; }),
                   siblings.end());
}

void TTreeNodes::Clear() {
    FTreeView->FSelected = nullptr;
    if (FTreeView->HandleAllocated())
        ::SendMessageW(FTreeView->FHandle, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    FRoots.clear();
}

int TTreeNodes::Count() const {
    int count = 0;
    // Counts every node depth-first, including all descendants.
    std::function<void(const std::vector<std::unique_ptr<TTreeNode>>&)> walk =
        [&](const std::vector<std::unique_ptr<TTreeNode>>& nodes) {
            for (const auto& node : nodes) {
                ++count;
                walk(node->FChildren);
            }
        };
    walk(FRoots);
    return count;
}

// Indexes nodes in pre-order. For [A[A1,A2],B], Item(2) is A2 and Item(3) is B. An index past the
// end, or a negative one, returns nullptr.
TTreeNode* TTreeNodes::Item(int index) const {
    TTreeNode* found = nullptr;
    std::function<bool(const std::vector<std::unique_ptr<TTreeNode>>&)> walk =
        [&](const std::vector<std::unique_ptr<TTreeNode>>& nodes) {
            for (const auto& node : nodes) {
                if (index-- == 0) {
                    found = node.get();
                    return true;
                }
                if (walk(node->FChildren)) return true;
            }
            return false;
        };
    walk(FRoots);
    return found;
}

// --- TCustomTreeView --------------------------------------------------------------------------

TCustomTreeView::TCustomTreeView(TComponent* owner) : TWinControl(owner), FItems(std::make_unique<TTreeNodes>(this)) {
    FColor = clWindow;
    FTabStop = true;
    SetBounds(0, 0, 121, 97);
}

TCustomTreeView::~TCustomTreeView() = default;

void TCustomTreeView::SetImages(TCustomImageList* value) {
    FImages = value;
    // The native list is rebuilt on every call and sent now if a window exists; otherwise
    // CreateWindowDone sends it.
    FNativeImages = MakeNativeImageList(value);
    if (FHandle) ::SendMessageW(FHandle, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(FNativeImages.Handle()));
}

void TCustomTreeView::SetBorderStyle(TBorderStyle value) {
    if (FBorderStyle == value) return;
    FBorderStyle = value;
    StyleChanged();
}

void TCustomTreeView::SetShowLines(bool value) {
    if (FShowLines == value) return;
    FShowLines = value;
    StyleChanged();
}

void TCustomTreeView::SetShowButtons(bool value) {
    if (FShowButtons == value) return;
    FShowButtons = value;
    StyleChanged();
}

void TCustomTreeView::SetShowRoot(bool value) {
    if (FShowRoot == value) return;
    FShowRoot = value;
    StyleChanged();
}

void TCustomTreeView::SetReadOnly(bool value) {
    if (FReadOnly == value) return;
    FReadOnly = value;
    StyleChanged();
}

void TCustomTreeView::SetHideSelection(bool value) {
    if (FHideSelection == value) return;
    FHideSelection = value;
    StyleChanged();
}

void TCustomTreeView::StyleChanged() {
    if (FHandle) RecreateWnd();
}

TTreeNode* TCustomTreeView::Selected() const {
    if (!FHandle) return FSelected;
    // With a window, the caret item is mapped to its node through lParam.
    const auto item = reinterpret_cast<HTREEITEM>(::SendMessageW(FHandle, TVM_GETNEXTITEM, TVGN_CARET, 0));
    return NodeFromItem(item);
}

void TCustomTreeView::SetSelected(TTreeNode* node) {
    // FSelected is kept for the windowless case; a null node clears the native selection.
    FSelected = node;
    if (FHandle) ::SendMessageW(FHandle, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(node ? node->FItemId : nullptr));
}

TTreeNode* TCustomTreeView::NodeFromItem(HTREEITEM item) const {
    // Returns null without a window or item, or when the item query fails.
    if (!FHandle || !item) return nullptr;
    TVITEMW native{};
    native.mask = TVIF_HANDLE | TVIF_PARAM;
    native.hItem = item;
    if (!::SendMessageW(FHandle, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&native))) return nullptr;
    return reinterpret_cast<TTreeNode*>(native.lParam);
}

void TCustomTreeView::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    InitCommonControlClasses(ICC_TREEVIEW_CLASSES);
    CreateSubClass(params, WC_TREEVIEWW);
    if (FShowLines) params.Style |= TVS_HASLINES;
    if (FShowButtons) params.Style |= TVS_HASBUTTONS;
    if (FShowRoot) params.Style |= TVS_LINESATROOT;
    // ReadOnly off enables in-place label editing, and HideSelection off keeps the selection drawn
    // without focus.
    if (!FReadOnly) params.Style |= TVS_EDITLABELS;
    if (!FHideSelection) params.Style |= TVS_SHOWSELALWAYS;
    if (FBorderStyle == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomTreeView::CreateWindowDone() {
    inherited::CreateWindowDone();
    ::SendMessageW(FHandle, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(FNativeImages.Handle()));
    SendColors();
    for (auto& root : FItems->FRoots) FItems->InsertNativeTree(root.get());
    // Runs only after the whole tree is inserted, so FSelected has its new item id.
    if (FSelected) ::SendMessageW(FHandle, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(FSelected->FItemId));
}

// Expansion and selection live in the native control; keep them for the next window.
void TCustomTreeView::DestroyWnd() {
    if (FHandle) {
        // Captured while the window still exists; after the base destroys it, ForgetNative clears
        // the stale ids.
        FSelected = Selected();
        std::function<void(TTreeNode*)> keep = [&](TTreeNode* node) {
            node->FExpanded = node->Expanded();
            for (auto& child : node->FChildren) keep(child.get());
        };
        for (auto& root : FItems->FRoots) keep(root.get());
    }
    inherited::DestroyWnd();
    for (auto& root : FItems->FRoots) FItems->ForgetNative(root.get());
}

void TCustomTreeView::SendColors() {
    if (!FHandle) return;
    ::SendMessageW(FHandle, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(ColorToRGB(FColor)));
    ::SendMessageW(FHandle, TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(ColorToRGB(FFont->Color())));
}

void TCustomTreeView::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CN_NOTIFY:
        CNNotify(message);
        return;
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
        // The base runs first, so FColor and the font hold their new values before they are sent.
        inherited::Dispatch(message);
        SendColors();
        return;
    default:
        inherited::Dispatch(message);
    }
}

void TCustomTreeView::CNNotify(TMessage& message) {
    const auto* header = reinterpret_cast<const NMHDR*>(message.LParam);
    message.Result = 0;
    switch (header->code) {
    case TVN_SELCHANGEDW: {
        const auto* change = reinterpret_cast<const NMTREEVIEWW*>(message.LParam);
        TTreeNode* node = reinterpret_cast<TTreeNode*>(change->itemNew.lParam);
        // The node can be null when the selection becomes empty.
        FSelected = node;
        if (OnChange) OnChange(this, node);
        break;
    }
    case TVN_ITEMEXPANDEDW: {
        const auto* change = reinterpret_cast<const NMTREEVIEWW*>(message.LParam);
        TTreeNode* node = reinterpret_cast<TTreeNode*>(change->itemNew.lParam);
        if (!node) break;
        // Any action other than TVE_EXPAND counts as a collapse.
        node->FExpanded = change->action == TVE_EXPAND;
        if (node->FExpanded && OnExpanded) OnExpanded(this, node);
        if (!node->FExpanded && OnCollapsed) OnCollapsed(this, node);
        break;
    }
    case TVN_ENDLABELEDITW: {
        const auto* edit = reinterpret_cast<const NMTVDISPINFOW*>(message.LParam);
        TTreeNode* node = reinterpret_cast<TTreeNode*>(edit->item.lParam);
        // A null pszText means the edit was cancelled. Otherwise the text is stored directly, and
        // a Result of TRUE keeps the label the control already shows.
        if (!edit->item.pszText || !node) break;
        node->FText = Utf8Encode(edit->item.pszText);
        message.Result = TRUE;
        break;
    }
    default:
        break;
    }
}

void TTreeView::DeclareProperties(TPropertyList& list) {
    DeclareStandardProperties(list, {"Align", "Anchors", "Color", "ParentColor", "Font", "ParentFont",
                                     "Hint", "ShowHint", "TabStop", "TabOrder", "OnClick", "OnDblClick",
                                     "OnEnter", "OnExit", "OnKeyDown", "OnKeyUp", "OnKeyPress"});
    TPublisher<TTreeView>(list)
        .Property("BevelEdges", &TTreeView::BevelEdges, &TTreeView::SetBevelEdges)
        .Property("BorderStyle", &TTreeView::BorderStyle, &TTreeView::SetBorderStyle)
        .Property("HideSelection", &TTreeView::HideSelection, &TTreeView::SetHideSelection)
        .Property("Images", &TTreeView::Images, &TTreeView::SetImages)
        .Property("ReadOnly", &TTreeView::ReadOnly, &TTreeView::SetReadOnly)
        .Property("ShowButtons", &TTreeView::ShowButtons, &TTreeView::SetShowButtons)
        .Property("ShowLines", &TTreeView::ShowLines, &TTreeView::SetShowLines)
        .Property("ShowRoot", &TTreeView::ShowRoot, &TTreeView::SetShowRoot)
        .Property("OnChange", &TTreeView::OnChange, &TTreeView::OnChange, NamedMethodType("TTVChangedEvent"))
        .Property("OnCollapsed", &TTreeView::OnCollapsed, &TTreeView::OnCollapsed, NamedMethodType("TTVExpandedEvent"))
        .Property("OnExpanded", &TTreeView::OnExpanded, &TTreeView::OnExpanded, NamedMethodType("TTVExpandedEvent"));
}
