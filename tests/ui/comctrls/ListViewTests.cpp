// List views: columns and items reach the native control and its header, changes are LVM_*
// messages through WindowProc, and a new window keeps everything.
#include <string>
#include <vector>

#include "platform/ui/ListView.h"
#include "tests/ui/comctrls/ComCtrlsTestSupport.h"

#include <commctrl.h>

namespace {

using comtest::MessageLog;

// Builds report-style list views through the framework and checks the native list view and its
// header by sending LVM_* and HDM_* messages straight to them, so each assertion reads what the
// control holds rather than the framework's copy. MakeReport gives every test the same three
// columns and three rows, and the HeaderText and CellText helpers read them back through
// 64-character buffers. One test puts its own window procedure on the header, keeping its state in
// function statics, and restores the old procedure before checking. Another forces a new window by
// changing the border style and checks that columns, items, a dragged width and the selection come
// across.
class ListViewTest : public comtest::ShownFormTest {
protected:
    // Returns a report-view list with columns Name/Size/Kind (120, 70 and 90 wide; left, right and
    // centre) and rows whose caption is "file" plus i and whose subitems are i*100 and "doc". For
    // example, row 2 reads "file2", "200", "doc".
    TListView* MakeReport() {
        auto* list = Add<TListView>(10, 10, 300, 160);
        list->SetViewStyle(vsReport);
        const struct {
            const char* Caption;
            int Width;
            TAlignment Alignment;
        } columns[] = {{"Name", 120, taLeftJustify}, {"Size", 70, taRightJustify}, {"Kind", 90, taCenter}};
        for (const auto& c : columns) {
            TListColumn* column = list->Columns()->Add();
            column->SetCaption(c.Caption);
            column->SetWidth(c.Width);
            column->SetAlignment(c.Alignment);
        }
        for (int i = 0; i < 3; ++i) {
            TListItem* item = list->Items()->Add();
            item->SetCaption("file" + std::to_string(i));
            item->SubItems()->Add(std::to_string(i * 100));
            item->SubItems()->Add("doc");
        }
        return list;
    }
};

// Asks for text and format in one HDM_GETITEMW call. The buffer starts zeroed, so a failed read
// returns an empty string. When format is given it receives the HDF_* flags, and callers mask the
// justification out of it.
std::wstring HeaderText(HWND header, int index, int* format = nullptr) {
    wchar_t text[64] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_FORMAT;
    item.pszText = text;
    item.cchTextMax = 64;
    ::SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    if (format) *format = item.fmt;
    return text;
}

// LVM_GETITEMTEXTW takes the row in wParam and the column in iSubItem. Column 0 is the item
// caption and columns 1 and up are its subitems.
std::wstring CellText(HWND list, int item, int subItem) {
    wchar_t text[64] = {};
    LVITEMW cell{};
    cell.iSubItem = subItem;
    cell.pszText = text;
    cell.cchTextMax = 64;
    ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&cell));
    return text;
}

TEST_F(ListViewTest, ColumnsBecomeHeaderItems) {
    TListView* list = MakeReport();
    const HWND header = list->HeaderHandle();
    // ASSERT rather than EXPECT, so the loop below never asks for a header item that does not
    // exist.
    ASSERT_EQ(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 3);
    const struct {
        const wchar_t* Text;
        int Width;
        int Format;
    } expected[] = {{L"Name", 120, HDF_LEFT}, {L"Size", 70, HDF_RIGHT}, {L"Kind", 90, HDF_CENTER}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        int format = 0;
        EXPECT_EQ(HeaderText(header, i, &format), expected[i].Text);
        // The first column of a list view is always left-aligned.
        if (i > 0) {
            EXPECT_EQ(format & HDF_JUSTIFYMASK, expected[i].Format);
        }
        RECT r{};
        ::SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        // The width is measured on the header's own item rectangle, so a width that never reached
        // the native control fails here even when the framework's Width() agrees on the next line.
        EXPECT_EQ(r.right - r.left, expected[i].Width);
        EXPECT_EQ(list->Columns()->Items(i)->Width(), expected[i].Width);
    }
}

// The native list view tells its header about a new caption itself; which of the header's
// messages it uses decides whether a skinned header sees HDM_SETITEMA, HDM_SETITEMW or neither.
TEST_F(ListViewTest, ACaptionChangeIsLvmSetColumnAndReachesTheHeader) {
    TListView* list = MakeReport();
    const HWND header = list->HeaderHandle();
    // These are statics because the lambda, turned into a plain WNDPROC with unary +, cannot
    // capture. They outlive one run of the test, which is why the vector is cleared first.
    static std::vector<UINT> headerMessages;
    static WNDPROC headerProc = nullptr;
    headerMessages.clear();
    // SetWindowLongPtrW returns the header's previous procedure. The hook forwards every message
    // to it, and it is put back once the caption has changed.
    headerProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
        header, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            headerMessages.push_back(m);
            return ::CallWindowProcW(headerProc, h, m, w, l);
        })));
    {
        // The log is scoped to the caption change, so LVM_INSERTCOLUMNW is looked for only among
        // the messages that change produced.
        MessageLog log(*list);
        list->Columns()->Items(1)->SetCaption("Bytes");
        EXPECT_TRUE(log.Saw(LVM_SETCOLUMNW));
        EXPECT_FALSE(log.Saw(LVM_INSERTCOLUMNW)) << "an existing column is changed, not rebuilt";
    }
    ::SetWindowLongPtrW(header, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(headerProc));
    // The read happens after the old procedure is restored, so this HDM_GETITEMW is not added to
    // headerMessages.
    EXPECT_EQ(HeaderText(header, 1), L"Bytes");
    const bool wide = std::find(headerMessages.begin(), headerMessages.end(), HDM_SETITEMW) != headerMessages.end();
    const bool ansi = std::find(headerMessages.begin(), headerMessages.end(), HDM_SETITEMA) != headerMessages.end();
    EXPECT_TRUE(wide) << "this comctl32 sends HDM_SETITEMW";
    EXPECT_FALSE(ansi);
}

TEST_F(ListViewTest, ItemsAndSubItemsBecomeCells) {
    TListView* list = MakeReport();
    const HWND h = list->Handle();
    ASSERT_EQ(::SendMessageW(h, LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(CellText(h, 1, 0), L"file1");
    EXPECT_EQ(CellText(h, 1, 1), L"100");
    EXPECT_EQ(CellText(h, 1, 2), L"doc");

    list->Items()->Item(1)->SetCaption("renamed");
    // Subitem index 1 is the second subitem, which is native column 2. So "text" replaces "doc"
    // and column 1 still reads "100".
    list->Items()->Item(1)->SubItems()->Put(1, "text");
    EXPECT_EQ(CellText(h, 1, 0), L"renamed");
    EXPECT_EQ(CellText(h, 1, 2), L"text");

    // Inserting at 0 pushes the renamed row from index 1 to index 2, which is where it is read
    // next.
    TListItem* first = list->Items()->Insert(0);
    first->SetCaption("first");
    EXPECT_EQ(CellText(h, 0, 0), L"first");
    EXPECT_EQ(CellText(h, 2, 0), L"renamed");
    // Deleting the inserted row brings the original first row, "file0", back to index 0.
    list->Items()->Delete(0);
    EXPECT_EQ(CellText(h, 0, 0), L"file0");
    list->Items()->Clear();
    EXPECT_EQ(::SendMessageW(h, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(ListViewTest, SelectionGoesBothWays) {
    TListView* list = MakeReport();
    std::vector<std::string> selections;
    // Each notification is recorded as caption plus "+" for selected or "-" for deselected, so the
    // order of events can be compared as one vector.
    list->OnSelectItem = [&](TObject*, TListItem* item, bool selected) {
        selections.push_back(item->Caption() + (selected ? "+" : "-"));
    };
    list->SetItemIndex(2);
    EXPECT_EQ(::SendMessageW(list->Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);
    EXPECT_EQ(list->Selected(), list->Items()->Item(2));
    // Moving the selection first deselects row 2 and then selects row 0, giving file2+, file2-,
    // file0+ in that order.
    list->SetSelected(list->Items()->Item(0));
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_EQ(selections, (std::vector<std::string>{"file2+", "file2-", "file0+"}));

    // Settle lets the rows be laid out and painted before their rectangle is asked for and
    // clicked.
    Settle();
    RECT row{};
    // LVM_GETITEMRECT reads which part to measure from left on input. LVIR_LABEL asks for the
    // caption's rectangle.
    row.left = LVIR_LABEL;
    ::SendMessageW(list->Handle(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    // Clicks 5 pixels into row 1's label, halfway down the row.
    comtest::ClickAt(*list, row.left + 5, (row.top + row.bottom) / 2);
    EXPECT_EQ(list->Selected(), list->Items()->Item(1)) << "a click selects";
}

TEST_F(ListViewTest, ANewWindowKeepsColumnsItemsWidthsAndSelection) {
    TListView* list = MakeReport();
    list->SetItemIndex(1);
    ::SendMessageW(list->Handle(), LVM_SETCOLUMNWIDTH, 0, 150);  // as the user drags it
    const HWND before = list->Handle();
    // A border style change needs a new window, as the EXPECT_NE below checks. WS_EX_CLIENTEDGE
    // must then be gone from the new one.
    list->SetBorderStyle(bsNone);
    const HWND h = list->Handle();
    EXPECT_NE(h, before);
    EXPECT_FALSE(::GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_EQ(::SendMessageW(h, LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(CellText(h, 2, 1), L"200");
    EXPECT_EQ(::SendMessageW(h, LVM_GETCOLUMNWIDTH, 0, 0), 150);
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(HeaderText(list->HeaderHandle(), 2), L"Kind");
}

TEST_F(ListViewTest, ColorIsTheBackgroundShown) {
    TListView* list = MakeReport();
    // clAqua is a plain colour, so the captured pixel can be compared with it directly.
    list->SetColor(clAqua);
    Settle();
    std::unique_ptr<TBitmap> shown = comtest::CaptureWindow(list->Handle());
    // Below the rows, inside the frame.
    EXPECT_EQ(shown->Pixel(shown->Width() - 8, shown->Height() - 8), clAqua);
    // With ParentColor set, the native background becomes the form's colour. ColorToRGB turns a
    // framework colour, which may be a system colour, into the COLORREF the control reports.
    list->SetParentColor(true);
    EXPECT_EQ(::SendMessageW(list->Handle(), LVM_GETBKCOLOR, 0, 0), static_cast<LRESULT>(ColorToRGB(form()->Color())));
}

TEST_F(ListViewTest, SmallImagesAndColumnImages) {
    TBitmap strip;
    // A 32x16 strip in a 16x16 list gives two images, indices 0 and 1. Two is the count expected
    // from the native small list.
    strip.SetSize(32, 16);
    TImageList images(16, 16);
    images.Add(strip);
    TListView* list = MakeReport();
    list->SetSmallImages(&images);
    list->Items()->Item(0)->SetImageIndex(1);
    list->Columns()->Items(0)->SetImageIndex(0);
    const HWND h = list->Handle();
    // LVSIL_SMALL selects the small-icon list, the one SetSmallImages fills.
    const auto small = reinterpret_cast<HIMAGELIST>(::SendMessageW(h, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(::ImageList_GetImageCount(small), 2);
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = 0;
    ::SendMessageW(h, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.iImage, 1);
    LVCOLUMNW column{};
    // LVCF_FMT is asked for together with the image, because LVCFMT_IMAGE in fmt is what shows the
    // column carries an image at all.
    column.mask = LVCF_IMAGE | LVCF_FMT;
    ::SendMessageW(h, LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    EXPECT_TRUE(column.fmt & LVCFMT_IMAGE);
    EXPECT_EQ(column.iImage, 0);
    // The list view lives on the form after the test returns, while images is a local, so the list
    // is detached first.
    list->SetSmallImages(nullptr);
}

}  // namespace
