// The engine unit's process-wide lists (see ProcessLists.h).
#include "engine/ProcessLists.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/rtl/Streams.h"

HHOOK HookHandle = nullptr;
TvelSkinEngine* HookEngine = nullptr;
HWND SkipDialogHandle = nullptr;

// The resource holds the bitmap without its file header: one is put in front and the whole read
// as a BMP file.
std::unique_ptr<TBitmap> LoadBitmapResource(const wchar_t* name) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC info = FindResourceW(module, name, MAKEINTRESOURCEW(2) /* RT_BITMAP */);
    if (!info) return nullptr;
    HGLOBAL loaded = LoadResource(module, info);
    const auto* dib = static_cast<const std::uint8_t*>(loaded ? LockResource(loaded) : nullptr);
    DWORD size = SizeofResource(module, info);
    if (!dib || size < sizeof(BITMAPINFOHEADER)) return nullptr;

    BITMAPINFOHEADER header;
    std::memcpy(&header, dib, sizeof header);
    DWORD paletteEntries = header.biClrUsed;
    if (paletteEntries == 0 && header.biBitCount <= 8) paletteEntries = 1u << header.biBitCount;
    DWORD masks = header.biCompression == BI_BITFIELDS ? 3 * sizeof(DWORD) : 0;

    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = 0x4D42;  // "BM"
    fileHeader.bfSize = static_cast<DWORD>(sizeof fileHeader + size);
    fileHeader.bfOffBits = static_cast<DWORD>(sizeof fileHeader + header.biSize + masks + paletteEntries * 4);

    std::vector<std::uint8_t> file(sizeof fileHeader + size);
    std::memcpy(file.data(), &fileHeader, sizeof fileHeader);
    std::memcpy(file.data() + sizeof fileHeader, dib, size);
    TBytesStream stream(file.data(), file.size());
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromStream(stream);
    return bitmap;
}

namespace {

struct TEngineUnit {
    TEngineUnit() {
        // The built-in check mark, white being its mask colour. A program linked without the
        // engine's resources simply has no check mark until a skin brings one.
        try {
            if (std::unique_ptr<TBitmap> checked = LoadBitmapResource(MenuCheckedResourceName)) {
                checked->SetTransparent(true);
                CheckedMenuImages.AddMasked(*checked, 0xFFFFFF);
            }
        } catch (const Exception&) {
            // A damaged resource: the same as none.
        }
        for (const char* name : {"TSelectDirDlg", "TForm", "TfrmRegBrowser", "TfrmFTPBrowser", "TTntForm.UnicodeClass"})
            Register(name);
    }

    void Register(const std::string& className) {
        if (AutoSkinClasses.IndexOf(className) < 0) AutoSkinClasses.Add(className);
    }

    TImageList CheckedMenuImages;
    TImageList MenuImagesPlaceholder;
    TStringList AutoSkinClasses;
};

TEngineUnit& Unit() {
    static TEngineUnit unit;
    return unit;
}

}  // namespace

TStringList& AutoSkinClasses() { return Unit().AutoSkinClasses; }

void RegisterAutoSkinClass(const std::string& className) { Unit().Register(className); }

TImageList& CheckedMenuImages() { return Unit().CheckedMenuImages; }

TImageList& MenuImagesPlaceholder() { return Unit().MenuImagesPlaceholder; }
