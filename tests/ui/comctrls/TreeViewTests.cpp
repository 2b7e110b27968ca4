// Tree views: nodes reach the native tree in their order, survive a new window with their
// expansion and selection, and the native scroll bars appear when the nodes need them.
#include <string>
#include <vector>

#include "platform/ui/TreeView.h"
#include "tests/ui/comctrls/ComCtrlsTestSupport.h"

#include <commctrl.h>

namespace {

class TreeViewTest : public comtest::ShownFormTest {};

// Reads an item's text into a zeroed 64-character buffer, so a text that does not fit is cut to
// the buffer and a failed request returns an empty string.
std::wstring ItemText(HWND tree, HTREEITEM item) {
    wchar_t text[64] = {};
    TVITEMW native{};
    native.mask = TVIF_TEXT | TVIF_HANDLE;
    native.hItem = item;
    native.pszText = text;
    native.cchTextMax = 64;
    ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&native));
    return text;
}

// The native tree as "text(child,child)" lines, depth first.
std::wstring Outline(HWND tree, HTREEITEM parent = TVI_ROOT) {
    std::wstring out;
    // At the root the first item comes from TVGN_ROOT with no item, and below it from TVGN_CHILD
    // of the parent; after each item, its subtree comes from a recursive call and then TVGN_NEXT
    // moves to its next sibling, which yields e.g. "A,B(b1,b2)".
    auto item = reinterpret_cast<HTREEITEM>(::SendMessageW(
        tree, TVM_GETNEXTITEM, parent == TVI_ROOT ? TVGN_ROOT : TVGN_CHILD, reinterpret_cast<LPARAM>(parent == TVI_ROOT ? nullptr : parent)));
    while (item) {
        if (!out.empty()) out += L",";
        out += ItemText(tree, item);
        // An item without children gets an empty string back, so no empty parentheses are written.
        const std::wstring children = Outline(tree, item);
        if (!children.empty()) out += L"(" + children + L")";
        item = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
    }
    return out;
}

TEST_F(TreeViewTest, NodesReachTheNativeTreeInOrder) {
    auto* tree = New<TTreeView>(form());
    TTreeNodes* nodes = tree->Items();
    // AddFirst(b, ...) puts A in front of its sibling B, and AddChildFirst puts b1 in front of b2,
    // all before any window exists.
    TTreeNode* b = nodes->Add(nullptr, "B");
    nodes->AddFirst(b, "A");
    nodes->AddChild(b, "b2");
    nodes->AddChildFirst(b, "b1");
    tree->SetBounds(10, 10, 200, 150);
    tree->SetParent(form());  // the nodes above were made before the window
    const HWND h = tree->Handle();
    EXPECT_EQ(Outline(h), L"A,B(b1,b2)");

    // Add(b, ...) adds C as the last sibling at B's level, which is the root level.
    TTreeNode* c = nodes->Add(b, "C");  // after the window: inserted at once
    nodes->AddChild(c, "c1");
    nodes->AddChildFirst(b, "b0");
    EXPECT_EQ(Outline(h), L"A,B(b0,b1,b2),C(c1)");
    // Count covers every level: A, B, b0, b1, b2, C and c1 make 7, and Item indexes them depth
    // first, so index 2 is b0 and index 6 is c1.
    EXPECT_EQ(nodes->Count(), 7);
    EXPECT_EQ(nodes->Item(2)->Text(), "b0");
    EXPECT_EQ(c->Level(), 0);
    EXPECT_EQ(nodes->Item(6)->Level(), 1);

    // After b0 was inserted first, B's child at index 1 is the former b1.
    b->Item(1)->SetText("b-one");
    // Deleting C also takes its child c1 out of the native tree.
    nodes->Delete(c);
    EXPECT_EQ(Outline(h), L"A,B(b0,b-one,b2)");
    nodes->Clear();
    EXPECT_EQ(Outline(h), L"");
}

TEST_F(TreeViewTest, ANewWindowKeepsNodesExpansionAndSelection) {
    auto* tree = Add<TTreeView>(10, 10, 200, 150);
    TTreeNode* root = tree->Items()->Add(nullptr, "Root");
    TTreeNode* child = tree->Items()->AddChild(root, "Child");
    tree->Items()->AddChild(child, "Grandchild");
    root->Expand();
    child->SetSelected(true);
    const HWND before = tree->Handle();
    // Turning the lines off makes a new window, so the nodes, the expansion of Root and the
    // selection of Child must all be rebuilt in it.
    tree->SetShowLines(false);
    const HWND h = tree->Handle();
    EXPECT_NE(h, before);
    EXPECT_FALSE(::GetWindowLongPtrW(h, GWL_STYLE) & TVS_HASLINES);
    EXPECT_EQ(Outline(h), L"Root(Child(Grandchild))");
    EXPECT_TRUE(root->Expanded());
    // Child has a child of its own but was never expanded, so it must stay collapsed in the new
    // window.
    EXPECT_FALSE(child->Expanded());
    EXPECT_EQ(tree->Selected(), child);
    // ItemId now refers to an item of the new window, and NodeFromItem must map that item back to
    // the same node.
    EXPECT_NE(child->ItemId(), nullptr);
    EXPECT_EQ(tree->NodeFromItem(child->ItemId()), child);
}

TEST_F(TreeViewTest, SelectionAndExpansionFromTheUser) {
    auto* tree = Add<TTreeView>(10, 10, 200, 150);
    TTreeNode* first = tree->Items()->Add(nullptr, "First");
    TTreeNode* second = tree->Items()->Add(nullptr, "Second");
    tree->Items()->AddChild(second, "Inner");
    std::vector<std::string> events;
    // The first selection, made from code, is expected to raise OnChange as well, which is why
    // "select First" leads the expected list.
    tree->OnChange = [&](TObject*, TTreeNode* node) { events.push_back("select " + node->Text()); };
    tree->OnExpanded = [&](TObject*, TTreeNode* node) { events.push_back("expand " + node->Text()); };
    first->SetSelected(true);
    Settle();
    const TRect r = second->DisplayRect(true);
    // Clicks the middle of Second's rectangle as DisplayRect(true) returns it.
    comtest::ClickAt(*tree, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    EXPECT_EQ(tree->Selected(), second);
    second->Expand();
    EXPECT_TRUE(second->Expanded());
    EXPECT_EQ(events, (std::vector<std::string>{"select First", "select Second", "expand Second"}));
}

TEST_F(TreeViewTest, ScrollBarsAppearWhenTheNodesNeedThem) {
    // Small enough that one short node fits, while 30 long texts exceed both its height and its
    // width.
    auto* tree = Add<TTreeView>(10, 10, 120, 100);
    SCROLLBARINFO info{};
    info.cbSize = sizeof(info);
    tree->Items()->Add(nullptr, "one");
    ::GetScrollBarInfo(tree->Handle(), OBJID_VSCROLL, &info);
    // rgstate[0] describes the scroll bar as a whole, so this bit tells whether it is shown.
    EXPECT_TRUE(info.rgstate[0] & STATE_SYSTEM_INVISIBLE);
    for (int i = 0; i < 30; ++i) tree->Items()->Add(nullptr, "a rather long node text " + std::to_string(i));
    Settle();
    ::GetScrollBarInfo(tree->Handle(), OBJID_VSCROLL, &info);
    EXPECT_FALSE(info.rgstate[0] & STATE_SYSTEM_INVISIBLE);
    ::GetScrollBarInfo(tree->Handle(), OBJID_HSCROLL, &info);
    EXPECT_FALSE(info.rgstate[0] & STATE_SYSTEM_INVISIBLE);
}

}  // namespace
