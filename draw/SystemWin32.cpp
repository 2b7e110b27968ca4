// The Windows part of the unit: version information, user32 entry points bound at run time,
// window text, fonts from the non-client metrics, the window region and the window frame.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "draw/LazyBinding.h"
#include "draw/VELSkinUtils.h"
#include "platform/gfx/win32/FontNative.h"
#include "platform/os/WinApi.h"

TOsVersion ReadOsVersion() {
    OSVERSIONINFOEXA info{};
    info.dwOSVersionInfoSize = sizeof(info);
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info))) return {};
    return {static_cast<int>(info.dwMajorVersion), static_cast<int>(info.dwMinorVersion),
            static_cast<int>(info.dwPlatformId)};
}

namespace {

// "User32.dll" loaded on the first lookup (again on the next one while loading fails) and freed
// when the program ends.
class TUser32Module {
public:
    TUser32Module() = default;
    TUser32Module(const TUser32Module&) = delete;
    TUser32Module& operator=(const TUser32Module&) = delete;
    ~TUser32Module() {
        if (FHandle) FreeLibrary(FHandle);
    }
    void* Lookup(const char* name) {
        if (!FHandle) FHandle = LoadLibraryA("User32.dll");
        if (!FHandle) return nullptr;
        return reinterpret_cast<void*>(GetProcAddress(FHandle, name));
    }

private:
    HMODULE FHandle = nullptr;
};

struct TUser32Entries {
    TUser32Module Module;
    TLazyProcGroup Optional{[this](const char* name) { return Module.Lookup(name); }, 3};
    TLazyProc InternalGetWindowText{[this](const char* name) { return Module.Lookup(name); }};
    TLazyProc InternalGetWindowTextPlain{[this](const char* name) { return Module.Lookup(name); }};
};

// Members are destroyed in reverse order, so the module is freed after nothing can use it.
TUser32Entries& User32() {
    static TUser32Entries entries;
    return entries;
}

enum : std::size_t { kGetScrollBarInfo, kGetComboBoxInfo, kGetAncestor };

using TGetScrollBarInfo = BOOL(WINAPI*)(HWND, LONG, PSCROLLBARINFO);
using TGetComboBoxInfo = BOOL(WINAPI*)(HWND, PCOMBOBOXINFO);
using TGetAncestor = HWND(WINAPI*)(HWND, UINT);
using TInternalGetWindowText = int(WINAPI*)(HWND, LPWSTR, int);

// Non-client metrics without the padded-border field added in Vista: the layout every version
// accepts (the wide counterpart of the 340-byte ANSI structure).
constexpr UINT kNonClientMetricsSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);

bool ReadNonClientMetrics(NONCLIENTMETRICSW& metrics) {
    metrics = {};
    metrics.cbSize = kNonClientMetricsSize;
    return SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, kNonClientMetricsSize, &metrics, 0) != FALSE;
}

// Gives the font a new handle made from the description; the handle is deleted again when the
// font refuses it.
void AdoptFont(TFont& font, const LOGFONTW& description) {
    TFontHandle handle(CreateFontIndirectW(&description));
    if (!handle) return;
    SetFontHandle(font, handle.Get());
    handle.Release();
}

void FrameWithColor(HDC dc, const RECT& rect, TColor color) {
    TBrushHandle brush(CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(color))));
    if (brush) FrameRect(dc, &rect, brush.Get());
}

// One region of all the rectangles, made in one call from a rectangle list.
HRGN CreateRegionFromRects(const std::vector<TRect>& rects) {
    if (rects.empty()) return CreateRectRgn(0, 0, 0, 0);
    RECT bounds{rects[0].Left, rects[0].Top, rects[0].Right, rects[0].Bottom};
    for (const TRect& r : rects) {
        bounds.left = std::min<LONG>(bounds.left, r.Left);
        bounds.top = std::min<LONG>(bounds.top, r.Top);
        bounds.right = std::max<LONG>(bounds.right, r.Right);
        bounds.bottom = std::max<LONG>(bounds.bottom, r.Bottom);
    }
    std::vector<std::byte> buffer(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = static_cast<DWORD>(rects.size());
    data->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    data->rdh.rcBound = bounds;
    auto* out = reinterpret_cast<RECT*>(data->Buffer);
    for (std::size_t i = 0; i < rects.size(); ++i) out[i] = {rects[i].Left, rects[i].Top, rects[i].Right, rects[i].Bottom};
    HRGN region = ExtCreateRegion(nullptr, static_cast<DWORD>(buffer.size()), data);
    if (region) return region;
    // Some systems limit the rectangles of one call: union them one by one instead.
    TRegionHandle united(CreateRectRgn(0, 0, 0, 0));
    for (const TRect& r : rects) {
        TRegionHandle part(CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom));
        if (!united || !part) return nullptr;
        CombineRgn(united.Get(), united.Get(), part.Get(), RGN_OR);
    }
    return united.Release();
}

}  // namespace

bool SetWindowRegionFromBitmaps(HWND window, const TBitmap* titleImage, const TBitmap* bottomImage, bool useTitle,
                                bool useBottom, int titleMinY, int titleMaxY, int bottomMinY, int bottomMaxY,
                                TColor transparentColor, int height, int width) {
    const std::vector<TRect> rects = BuildWindowRegionRects(titleImage, bottomImage, useTitle, useBottom, titleMinY,
                                                            titleMaxY, bottomMinY, bottomMaxY, transparentColor,
                                                            height, width);
    TRegionHandle region(CreateRegionFromRects(rects));
    if (!region) return false;
    if (!SetWindowRgn(window, region.Get(), TRUE)) return false;  // still ours: deleted on leaving
    region.Release();                                             // the window's now
    return true;
}

int SafeGetScrollBarInfo(HWND window, long objectId, tagSCROLLBARINFO* info) {
    auto proc = reinterpret_cast<TGetScrollBarInfo>(User32().Optional.Proc(kGetScrollBarInfo, "GetScrollBarInfo"));
    return proc ? proc(window, objectId, info) : 0;
}

int SafeGetComboBoxInfo(HWND window, tagCOMBOBOXINFO* info) {
    auto proc = reinterpret_cast<TGetComboBoxInfo>(User32().Optional.Proc(kGetComboBoxInfo, "GetComboBoxInfo"));
    return proc ? proc(window, info) : 0;
}

HWND SafeGetAncestor(HWND window, unsigned flags) {
    auto proc = reinterpret_cast<TGetAncestor>(User32().Optional.Proc(kGetAncestor, "GetAncestor"));
    return proc ? proc(window, flags) : nullptr;
}

std::wstring GetWindowTextUnicode(HWND window) {
    if (OsVersion().PlatformId != kPlatformNT) return {};
    // user32 exports the function without the W suffix (it exists only in the wide form); the
    // suffixed name is tried first for systems that add it.
    void* entry = User32().InternalGetWindowText.Proc("InternalGetWindowTextW");
    if (!entry) entry = User32().InternalGetWindowTextPlain.Proc("InternalGetWindowText");
    auto proc = reinterpret_cast<TInternalGetWindowText>(entry);
    if (!proc) return {};
    const int capacity = GetWindowTextLengthW(window) + 1;
    std::wstring text(static_cast<std::size_t>(capacity), L'\0');
    const int length = proc(window, text.data(), capacity);
    text.resize(static_cast<std::size_t>(std::clamp(length, 0, capacity - 1)));
    return text;
}

int TextWidthWOnDC(HDC dc, std::wstring_view text) {
    SIZE size{};
    if (!GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size)) return 0;
    return size.cx;
}

void DrawWindowFrame(HWND window, TColor outerColor, TColor innerColor, bool drawInner) {
    if (!IsWindow(window)) return;
    TWindowDC dc(window, TWindowDC::TArea::Window);
    RECT rect{};
    GetWindowRect(window, &rect);
    OffsetRect(&rect, -rect.left, -rect.top);
    FrameWithColor(dc.Get(), rect, outerColor);
    if (drawInner) {
        InflateRect(&rect, -1, -1);
        FrameWithColor(dc.Get(), rect, innerColor);
    }
}

void CreateCaptionFont(TFont& font) {
    NONCLIENTMETRICSW metrics;
    if (!ReadNonClientMetrics(metrics)) return;
    AdoptFont(font, metrics.lfCaptionFont);
}

void CreateMenuFont(TFont& font) {
    NONCLIENTMETRICSW metrics;
    if (!ReadNonClientMetrics(metrics)) return;
    AdoptFont(font, metrics.lfMenuFont);
    font.SetColor(clMenuText);
}
