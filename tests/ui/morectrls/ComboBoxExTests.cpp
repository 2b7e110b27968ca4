// Extended combo boxes: the native ComboBoxEx32 with its inner combo box, items with image
// indexes kept by the framework, and the images handed to the native control.
#include "platform/ui/ComboBoxEx.h"

#include <commctrl.h>

#include "tests/ui/morectrls/MoreCtrlsTestSupport.h"

namespace {

using namespace moretest;

class ComboBoxExTest : public ShownFormTest {
protected:
    // The style is set before SetParent, so the first window already has it. The simple style gets
    // 120 pixels of height because its list is always shown.
    TComboBoxEx* MakeCombo(TComboBoxExStyle style) {
        auto* combo = New<TComboBoxEx>(form());
        combo->SetStyle(style);
        combo->SetParent(form());
        combo->SetBounds(20, 20, 200, style == csExSimple ? 120 : 24);
        combo->HandleNeeded();
        Settle();
        return combo;
    }
    // Asks for text, image, selected image and indent of one item, using a 128-character buffer
    // held in text.
    static COMBOBOXEXITEMW NativeItem(TComboBoxEx& combo, int index, std::wstring& text) {
        text.assign(128, L'\0');
        COMBOBOXEXITEMW item{};
        item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_INDENT;
        item.iItem = index;
        item.pszText = text.data();
        item.cchTextMax = static_cast<int>(text.size());
        ::SendMessageW(combo.Handle(), CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        // Shrinks the string to the text before its terminator, so it compares equal to a literal.
        text.resize(wcslen(text.c_str()));
        return item;
    }
};

TEST_F(ComboBoxExTest, InnerComboAnswersGetComboBoxInfoForEachStyle) {
    for (TComboBoxExStyle style : {csExDropDown, csExSimple, csExDropDownList}) {
        TComboBoxEx* combo = MakeCombo(style);
        // The inner combo box is a child of the ComboBoxEx32 window and is the one that answers
        // GetComboBoxInfo.
        const HWND inner = combo->ComboHandle();
        ASSERT_NE(inner, nullptr) << style;
        EXPECT_EQ(::GetParent(inner), combo->Handle());
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        ASSERT_TRUE(::GetComboBoxInfo(inner, &info)) << style;
        EXPECT_NE(info.hwndList, nullptr);
        RECT client{};
        ::GetClientRect(inner, &client);
        // Only the drop-down styles have a button whose rectangle can be checked.
        if (style != csExSimple) {
            EXPECT_LT(info.rcButton.left, info.rcButton.right) << style;
            EXPECT_GE(info.rcButton.left, client.left);
            EXPECT_LE(info.rcButton.right, client.right);
        }
        // The low two style bits hold the CBS_ kind: CBS_SIMPLE is 1, CBS_DROPDOWN is 2 and
        // CBS_DROPDOWNLIST is 3.
        EXPECT_EQ(::GetWindowLongPtrW(combo->Handle(), GWL_STYLE) & 3,
                  style == csExSimple ? CBS_SIMPLE : style == csExDropDown ? CBS_DROPDOWN : CBS_DROPDOWNLIST);
        // (Wine's ComboBoxEx32 gives its simple style no edit, so only the two drop-down styles
        // are told apart here.)
        const bool hasEdit = ::SendMessageW(combo->Handle(), CBEM_GETEDITCONTROL, 0, 0) != 0;
        if (style != csExSimple) {
            EXPECT_EQ(hasEdit, style == csExDropDown) << "style " << style;
        }
        Free(combo);
    }
}

TEST_F(ComboBoxExTest, ItemsWithImageIndexesReachTheNativeControlAndSurviveANewWindow) {
    TComboBoxEx* combo = MakeCombo(csExDropDownList);
    // The arguments after the caption map to image, selected image and indent, as the native reads
    // below show.
    combo->ItemsEx()->AddItem("disk", 0, 1, 0);
    combo->ItemsEx()->AddItem("folder", 2, -1, 1);
    combo->SetItemIndex(1);

    std::wstring text;
    COMBOBOXEXITEMW item = NativeItem(*combo, 1, text);
    EXPECT_EQ(text, L"folder");
    EXPECT_EQ(item.iImage, 2);
    // The selected image of -1 is reported as the item's image, 2.
    EXPECT_EQ(item.iSelectedImage, 2) << "no selected image of its own: the image";
    EXPECT_EQ(item.iIndent, 1);

    // Changing an item after it was added must reach the native item without a new window.
    combo->ItemsEx()->Items(0)->SetImageIndex(5);
    combo->ItemsEx()->Items(0)->SetCaption("drive");
    item = NativeItem(*combo, 0, text);
    EXPECT_EQ(text, L"drive");
    EXPECT_EQ(item.iImage, 5);
    EXPECT_EQ(item.iSelectedImage, 1);

    // The style change creates a new window, and the framework's items, their images and the
    // selection must be put back into it.
    combo->SetStyle(csExDropDown);
    EXPECT_EQ(::SendMessageW(combo->Handle(), CB_GETCOUNT, 0, 0), 2);
    item = NativeItem(*combo, 0, text);
    EXPECT_EQ(text, L"drive");
    EXPECT_EQ(item.iImage, 5);
    EXPECT_EQ(combo->ItemIndex(), 1);
}

TEST_F(ComboBoxExTest, ImagesAreShownByTheNativeControl) {
    TImageList images(16, 16);
    TBitmap strip;
    // A 32-by-16 strip cut into two 16-by-16 images: index 0 is red and index 1 is blue.
    strip.SetSize(32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) strip.SetPixel(x, y, x < 16 ? clRed : clBlue);
    images.Add(strip);

    TComboBoxEx* combo = MakeCombo(csExDropDownList);
    combo->SetImages(&images);
    const auto list = reinterpret_cast<HIMAGELIST>(::SendMessageW(combo->Handle(), CBEM_GETIMAGELIST, 0, 0));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    // Image index 1, the blue half.
    combo->ItemsEx()->AddItem("blue", 1);
    combo->SetItemIndex(0);
    // Both the outer window and the inner combo box are invalidated so the face is repainted with
    // the image.
    combo->Invalidate();
    ::InvalidateRect(combo->ComboHandle(), nullptr, TRUE);
    Settle();

    // The selected item's image is drawn in the closed control's face.
    bool blueShown = false;
    // Scans the first 40 pixels of the middle row; the image's exact offset is left to the native
    // control.
    for (int x = 0; x < 40 && !blueShown; ++x)
        blueShown = ShownColor(*combo, x, combo->ClientHeight() / 2) == clBlue;
    EXPECT_TRUE(blueShown);
    combo->SetImages(nullptr);
    // Setting no images must take the list back out of the native control.
    EXPECT_EQ(::SendMessageW(combo->Handle(), CBEM_GETIMAGELIST, 0, 0), 0);
}

}  // namespace
