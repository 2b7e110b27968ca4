/*
 * Copies a rectangle of the screen into a new TBitmap. The screen DC is blitted through a memory
 * DC into a 32-bit DIB section. Then each row of the DIB's bits is copied into the bitmap's scan
 * lines.
 */
#include "tests/ui/support/ScreenCapture.h"

#include <algorithm>
#include <cstdint>

#include "platform/gfx/win32/GdiObjects.h"

namespace uitest {

std::unique_ptr<TBitmap> CaptureScreen(const TRect& rect) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(rect.Width(), rect.Height());
    TWindowDC screen(nullptr);
    TMemoryDC memory(screen.Get());
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = rect.Width();
    // A negative height makes the DIB top-down, so row y of bits is screen row rect.Top + y and no
    // flip is needed when copying.
    info.bmiHeader.biHeight = -rect.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    TBitmapHandle dib(::CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // Both are checked because a null bits pointer would make the copy below read nothing useful
    // even with a handle.
    if (!dib || !bits) throw EOutOfResources("Cannot create a screen capture bitmap");
    // The DIB must be selected into the memory DC to receive the BitBlt. The previous object is
    // put back before the DC is released.
    HGDIOBJ old = ::SelectObject(memory.Get(), dib.Get());
    ::BitBlt(memory.Get(), 0, 0, rect.Width(), rect.Height(), screen.Get(), rect.Left, rect.Top, SRCCOPY);
    ::SelectObject(memory.Get(), old);
    ::GdiFlush();
    // At 32 bits per pixel, rows need no padding, so row y starts at y * Width pixels; for a
    // 10-pixel-wide rect, row 3 starts at element 30. GdiFlush above makes sure the blit has
    // landed in bits before they are read.
    const auto* source = static_cast<const std::uint32_t*>(bits);
    for (int y = 0; y < rect.Height(); ++y)
        std::copy_n(source + static_cast<std::size_t>(y) * rect.Width(), rect.Width(), bitmap->ScanLine(y));
    return bitmap;
}

}  // namespace uitest
