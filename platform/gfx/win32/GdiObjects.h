// RAII owners of GDI resources: every HDC, HBITMAP, HBRUSH, HPEN, HFONT and HRGN the graphics
// layer creates is held by one of these, and given back on every path.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/os/WinApi.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Utf8.h"

// Raised when the system refuses a GDI resource (a DIB section, a DC, a font).
class EOutOfResources : public Exception {
    using Exception::Exception;
};

// Owner of a GDI object (pen, brush, font, bitmap, region): DeleteObject when it goes. The object
// must not be selected into a DC by then; TSelectObject takes care of that for selections.
template <class H>
class TGdiObject {
public:
    TGdiObject() = default;
    explicit TGdiObject(H handle) : FHandle(handle) {}
    ~TGdiObject() { Reset(); }
    TGdiObject(TGdiObject&& other) noexcept : FHandle(other.Release()) {}
    TGdiObject& operator=(TGdiObject&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    TGdiObject(const TGdiObject&) = delete;
    TGdiObject& operator=(const TGdiObject&) = delete;

    H Get() const { return FHandle; }
    explicit operator bool() const { return FHandle != nullptr; }
    H Release() { return std::exchange(FHandle, nullptr); }
    void Reset(H handle = nullptr) {
        if (FHandle) ::DeleteObject(FHandle);
        FHandle = handle;
    }

private:
    H FHandle = nullptr;
};

using TPenHandle = TGdiObject<HPEN>;
using TBrushHandle = TGdiObject<HBRUSH>;
using TFontHandle = TGdiObject<HFONT>;
using TBitmapHandle = TGdiObject<HBITMAP>;
using TRegionHandle = TGdiObject<HRGN>;

// A memory DC (CreateCompatibleDC), deleted with DeleteDC.
class TMemoryDC {
public:
    // Compatible with reference, or with the screen when it is null.
    explicit TMemoryDC(HDC reference = nullptr) : FDC(::CreateCompatibleDC(reference)) {
        if (!FDC) throw EOutOfResources("Cannot create a memory device context");
    }
    ~TMemoryDC() { ::DeleteDC(FDC); }
    TMemoryDC(const TMemoryDC&) = delete;
    TMemoryDC& operator=(const TMemoryDC&) = delete;
    HDC Get() const { return FDC; }

private:
    HDC FDC;
};

// A window's DC from GetDC (client area) or GetWindowDC (whole window), given back with ReleaseDC.
class TWindowDC {
public:
    enum class TArea { Client, Window };
    explicit TWindowDC(HWND window, TArea area = TArea::Client)
        : FWindow(window), FDC(area == TArea::Client ? ::GetDC(window) : ::GetWindowDC(window)) {
        if (!FDC) throw EOutOfResources("Cannot get the device context of a window");
    }
    ~TWindowDC() { ::ReleaseDC(FWindow, FDC); }
    TWindowDC(const TWindowDC&) = delete;
    TWindowDC& operator=(const TWindowDC&) = delete;
    HDC Get() const { return FDC; }

private:
    HWND FWindow;
    HDC FDC;
};

// Selects an object into a DC and selects the previous one back when it goes.
class TSelectObject {
public:
    TSelectObject(HDC dc, HGDIOBJ object) : FDC(dc), FPrevious(::SelectObject(dc, object)) {}
    ~TSelectObject() {
        if (FPrevious) ::SelectObject(FDC, FPrevious);
    }
    TSelectObject(const TSelectObject&) = delete;
    TSelectObject& operator=(const TSelectObject&) = delete;
    // False when the system refused the selection (e.g. a bitmap already selected elsewhere).
    bool Selected() const { return FPrevious != nullptr; }

private:
    HDC FDC;
    HGDIOBJ FPrevious;
};

// UTF-8 <-> UTF-16 at the Win32 boundary: platform/rtl/Utf8.h (Utf8Decode, Utf8Encode).
