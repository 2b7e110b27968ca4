// The system image list copied from a framework image list: same images, same transparency,
// and nothing left behind.
#include <memory>

#include <gtest/gtest.h>

#include "platform/ui/CommonControls.h"
#include "platform/gfx/win32/GdiObjects.h"
#include "tests/support/GdiObjectCount.h"

namespace {

constexpr TColor Key = clFuchsia;

// Two 8 x 8 images: a red one with a transparent (Key) left half, and a solid blue one.
std::unique_ptr<TImageList> MakeList() {
    TBitmap strip;
    strip.SetSize(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) strip.SetPixel(x, y, x < 4 ? Key : x < 8 ? clRed : clBlue);
    auto list = std::make_unique<TImageList>(8, 8);
    list->AddMasked(strip, Key);
    return list;
}

// Draws image index of the system list onto an 8 x 8 surface filled with background and
// returns the pixel at (x, y).
COLORREF DrawnPixel(HIMAGELIST list, int index, COLORREF background, int x, int y) {
    TWindowDC screen(nullptr);
    TMemoryDC dc(screen.Get());
    TBitmapHandle surface(::CreateCompatibleBitmap(screen.Get(), 8, 8));
    HGDIOBJ old = ::SelectObject(dc.Get(), surface.Get());
    TBrushHandle brush(::CreateSolidBrush(background));
    RECT all{0, 0, 8, 8};
    ::FillRect(dc.Get(), &all, brush.Get());
    ::ImageList_Draw(list, index, dc.Get(), 0, 0, ILD_NORMAL);
    const COLORREF pixel = ::GetPixel(dc.Get(), x, y);
    ::SelectObject(dc.Get(), old);
    return pixel;
}

TEST(NativeImageList, CopiesEveryImageWithItsMask) {
    const auto images = MakeList();
    TNativeImageList copy(*images);
    ASSERT_NE(copy.Handle(), nullptr);
    ASSERT_EQ(::ImageList_GetImageCount(copy.Handle()), 2);
    int width = 0, height = 0;
    ::ImageList_GetIconSize(copy.Handle(), &width, &height);
    EXPECT_EQ(width, 8);
    EXPECT_EQ(height, 8);

    const struct {
        int Index, X;
        COLORREF Background, Expected;
    } cases[] = {
        {0, 1, RGB(0, 128, 0), RGB(0, 128, 0)},  // transparent part shows what is behind
        {0, 1, RGB(255, 255, 255), RGB(255, 255, 255)},
        {0, 6, RGB(0, 128, 0), RGB(255, 0, 0)},  // opaque part keeps its colour
        {1, 1, RGB(0, 128, 0), RGB(0, 0, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "image " << c.Index << " x " << c.X);
        EXPECT_EQ(DrawnPixel(copy.Handle(), c.Index, c.Background, c.X, 4), c.Expected);
    }
}

TEST(NativeImageList, NullAndEmptyListsAndMoves) {
    EXPECT_EQ(MakeNativeImageList(nullptr).Handle(), nullptr);
    TImageList empty(16, 16);
    TNativeImageList none(empty);
    ASSERT_NE(none.Handle(), nullptr);
    EXPECT_EQ(::ImageList_GetImageCount(none.Handle()), 0);

    TNativeImageList moved(std::move(none));
    EXPECT_EQ(none.Handle(), nullptr);
    EXPECT_NE(moved.Handle(), nullptr);
}

TEST(NativeImageList, GivesBackItsGdiObjects) {
    const auto images = MakeList();
    { TNativeImageList warmUp(*images); }
    const long before = testsupport::GdiObjectCount();
    for (int i = 0; i < 20; ++i) {
        TNativeImageList copy(*images);
        TNativeImageList other = MakeNativeImageList(images.get());
        copy = std::move(other);
    }
    EXPECT_EQ(testsupport::GdiObjectCount(), before);
}

}  // namespace
