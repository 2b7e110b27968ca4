// TvelSkinEngine: construction and teardown, the published properties, skin loading and the
// cached skin values.
#include "engine/VELSkinEngine.h"

#include <algorithm>

#include "draw/VELSkinUtils.h"
#include "engine/DiscoveryHook.h"
#include "platform/os/Os.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Forms.h"

namespace {

// Checked before anything of the engine exists, so a refused engine leaves nothing behind.
TComponent* RequireFormOwner(TComponent* owner) {
    // The check runs inside the base-class initializer, so a non-form owner throws before
    // TComponent or any engine member is built.
    if (!Is<TCustomForm>(owner)) throw Exception("Must be placed on a Form");
    return owner;
}

int BitmapWidth(const TvelSkinReader& reader, int entry) {
    const TBitmap* bitmap = reader.GetBitmap(entry);
    // Returns 0 for an entry the skin has no bitmap for, so callers can add widths without testing
    // each one.
    return bitmap ? bitmap->Width() : 0;
}

int BitmapHeight(const TvelSkinReader& reader, int entry) {
    const TBitmap* bitmap = reader.GetBitmap(entry);
    return bitmap ? bitmap->Height() : 0;
}

// The part of a path after its last separator.
std::string FileNamePart(const std::string& path) {
    // Backslash, slash and colon all count as separators, so "C:Blue.skn" yields "Blue.skn" and
    // "skins/Blue.skn" also yields "Blue.skn".
    std::size_t slash = path.find_last_of("\\/:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirectoryOf(const std::string& path) {
    std::size_t slash = path.find_last_of("\\/:");
    // Keeps the trailing separator, so "C:\App\Run.exe" gives "C:\App\", and a bare name gives an
    // empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

using TDirectoryQuery = UINT(WINAPI*)(LPWSTR, UINT);

std::string SystemFolder(TDirectoryQuery query) {
    wchar_t buffer[MAX_PATH + 1];
    UINT length = query(buffer, MAX_PATH + 1);
    // A zero length means the call failed, and a length above MAX_PATH is the size the buffer
    // would have needed; both give an empty folder, which FindSkinFile skips.
    if (length == 0 || length > MAX_PATH) return {};
    return Utf8Encode(std::wstring_view(buffer, length));
}

}  // namespace

// --- construction and teardown -------------------------------------------------------------------

TvelSkinEngine::TvelSkinEngine(TComponent* owner) : TComponent(RequireFormOwner(owner)) {
    FBuiltIn = false;
    FRemovingWindow = false;
    FCaptionLeft = -10000;  // no fixed caption position

    FOwnReader = std::make_unique<TvelSkinReader>();
    // Each change the reader reports runs ApplySkin, which recaches the skin values and reskins
    // every registered window.
    FOwnReader->SetOnChange([this] { ApplySkin(); });
    // FReader points at the engine's own reader unless something else sets it; SetSkinFile points
    // it back here before loading.
    FReader = FOwnReader.get();

    FScrollBtnRes = std::make_unique<TvelSkinScrollBtnRes>();
    FProgressBarRes = std::make_unique<TvelSkinProgressBarRes>();
    FAdditionalBuiltInSkins = std::make_unique<TvelSkinCollection>(this);
    FNoChangeButtonsFontColor = false;
    FNoChangeLabelFontColor = false;

    FAutoSkinWndClassNames = std::make_unique<TStringList>();
    // Any edit of the list registers every name in it again, not only the added ones.
    FAutoSkinWndClassNames->OnChange = [this](TObject*) { RegisterAutoSkinWndClassNames(); };

    FDisabledTag = 9999;
    FDrawScrollBar = true;
    FSkinDialogs = true;
    FSkinAllForms = true;
    FSkinningScreenForms = false;
    FCustomSystemMenu = nullptr;

    // BuildSystemMenu also fills FResSysMenuMin, FResSysMenuMax and FResSysMenuClose with the
    // default captions.
    BuildSystemMenu();

    FDisabledMenuTextColor = 0x808080;
    FInactiveCaptionColor = clInactiveCaption;

    // Only when no discovery hook is installed yet and neither the engine nor its owner is being
    // designed does this engine install the hook.
    bool designing = Designing() || owner->HasState(csDesigning);
    if (!HookHandle && !designing) InstallDiscoveryHook(this);
}

TvelSkinEngine::~TvelSkinEngine() {
    // Normally BeforeDestruction has given everything back; this covers a plain delete.
    if (HookEngine == this) RemoveDiscoveryHook();
    // After BeforeDestruction the list is already empty, so this loop does nothing.
    FreeWindows();
}

void TvelSkinEngine::BeforeDestruction() {
    inherited::BeforeDestruction();
    FAutoSkinWndClassNames.reset();
    FScrollBtnRes.reset();
    FProgressBarRes.reset();
    // The hook is removed only by the engine that installed it, and only outside design time.
    if (HookEngine == this && !Designing()) RemoveDiscoveryHook();
    // Windows are freed before FReader and FOwnReader are cleared.
    FreeWindows();
    FReader = nullptr;
    FOwnReader.reset();
    FSystemMenuWindow = nullptr;
    FSystemMenu.reset();
    FAdditionalBuiltInSkins.reset();
    FFormBrush.Reset();
}

TCustomForm* TvelSkinEngine::OwnerForm() const { return dynamic_cast<TCustomForm*>(Owner()); }

void TvelSkinEngine::DeclareProperties(TPropertyList& list) {
    using E = TvelSkinEngine;
    TPublisher<E>(list)
        .Property("Active", &E::Active, &E::SetActive)
        .Property("Ready", &E::Ready, &E::SetReady)
        .Property("Password", &E::Password, &E::SetPassword)
        .Property("SkinFile", &E::SkinFile, &E::SetSkinFile)
        .Property("ResSysMenuMin", &E::ResSysMenuMin, &E::SetResSysMenuMin)
        .Property("ResSysMenuMax", &E::ResSysMenuMax, &E::SetResSysMenuMax)
        .Property("ResSysMenuClose", &E::ResSysMenuClose, &E::SetResSysMenuClose)
        .Property("DisabledTag", &E::DisabledTag, &E::SetDisabledTag)
        .Property("DrawScrollBar", &E::DrawScrollBar, &E::SetDrawScrollBar)
        .Property("Version", &E::Version, &E::SetVersion)
        .Property("BuiltIn", &E::BuiltIn, &E::SetBuiltIn)
        .Property("SkinDialogs", &E::SkinDialogs, &E::SetSkinDialogs)
        .Property("SkinAllForms", &E::SkinAllForms, &E::SetSkinAllForms)
        .Property("AdditionalBuiltInSkins", &E::AdditionalBuiltInSkins, &E::SetAdditionalBuiltInSkins)
        .Property("NoChangeButtonsFontColor", &E::NoChangeButtonsFontColor, &E::SetNoChangeButtonsFontColor)
        .Property("NoChangeLabelFontColor", &E::NoChangeLabelFontColor, &E::SetNoChangeLabelFontColor)
        .Property("AutoSkinWndClassNames", &E::AutoSkinWndClassNames, &E::SetAutoSkinWndClassNames)
        .Property("OnSkinChanged", &E::OnSkinChanged)
        .Property("OnSkinChanging", &E::OnSkinChanging);
}

// --- properties ------------------------------------------------------------------------------------

void TvelSkinEngine::SetActive(bool value) {
    // The flag is stored at design time too, but windows are switched only at run time.
    FActive = value;
    if (Designing()) return;
    for (std::size_t i = 0; i < FWindows.size(); ++i) FWindows[i]->SetSkinned(value);
}

void TvelSkinEngine::SetSkinFile(const std::string& value) {
    // For as long as the guard lives, no system critical-error dialog appears while the candidate
    // paths are probed.
    os::ErrorModeGuard noCriticalErrorDialogs;
    std::string found = FindSkinFile(value);
    // An empty value also ends here, so assigning "" leaves the current skin loaded.
    if (found.empty()) return;  // found nowhere: the old file and skin stay

    FSkinFile = found;
    // Loading always goes into the engine's own reader.
    FReader = FOwnReader.get();
    try {
        FOwnReader->Load(FSkinFile, FPassword);
    } catch (const Exception&) {
        // The reader has released its old skin already: no file, no skin.
        FSkinFile.clear();
        // At design time a load error is swallowed and leaves SkinFile empty. At run time it is
        // raised again.
        if (!Designing()) throw;
    } catch (...) {
        FSkinFile.clear();
        throw;
    }
}

std::string TvelSkinEngine::FindSkinFile(const std::string& name) const {
    if (name.empty()) return {};
    // The name is first tried as given. Otherwise only its file part is looked for in the
    // executable's folder, then the Windows folder, then the system folder. For example, a missing
    // "skins\Blue.skn" is found as "Blue.skn" next to the program.
    if (os::FileExists(name)) return name;
    std::string fileName = FileNamePart(name);
    // A name that ends in a separator has no file part and is not searched for.
    if (fileName.empty()) return {};
    const std::string folders[] = {DirectoryOf(Application->ExeName()), SystemFolder(GetWindowsDirectoryW),
                                   SystemFolder(GetSystemDirectoryW)};
    for (const std::string& folder : folders) {
        // A folder whose query failed is empty and is skipped.
        if (folder.empty()) continue;
        std::string candidate = IncludeTrailingPathDelimiter(folder) + fileName;
        if (os::FileExists(candidate)) return candidate;
    }
    return {};
}

void TvelSkinEngine::SetBuiltIn(bool value) {
    // BuiltIn can change only in the designer or while the component is streamed in.
    if (!Designing() && !Loading()) throw Exception("BuiltIn property only can be specified at design time!");
    // Outside streaming, turning BuiltIn on needs an existing skin file.
    if (value && !Loading() && !os::FileExists(FSkinFile)) throw Exception("Please specify the SkinFile property first!");
    FBuiltIn = value;
}

void TvelSkinEngine::SetSkinAllForms(bool value) {
    FSkinAllForms = value;
    // While designing or loading, only the flag is stored.
    if (Designing() || Loading()) return;
    if (value)
        SkinScreenForms();
    else
        UnskinOtherForms();
}

void TvelSkinEngine::SetResSysMenuMin(const std::string& value) {
    // The caption is changed only if the menu has at least index + 1 items. The field is stored
    // either way.
    SetSystemMenuCaption(0, 1, value);
    FResSysMenuMin = value;
}

void TvelSkinEngine::SetResSysMenuMax(const std::string& value) {
    SetSystemMenuCaption(1, 2, value);
    FResSysMenuMax = value;
}

void TvelSkinEngine::SetResSysMenuClose(const std::string& value) {
    // Item 2 is the separator.
    SetSystemMenuCaption(3, 4, value);
    FResSysMenuClose = value;
}

void TvelSkinEngine::SetAdditionalBuiltInSkins(TvelSkinCollection* value) {
    // A null collection empties the engine's collection rather than replacing it.
    if (value)
        FAdditionalBuiltInSkins->Assign(value);
    else
        FAdditionalBuiltInSkins->Clear();
}

void TvelSkinEngine::SetAutoSkinWndClassNames(TStrings* value) {
    if (value)
        FAutoSkinWndClassNames->Assign(value);
    else
        FAutoSkinWndClassNames->Clear();
}

void TvelSkinEngine::RegisterAutoSkinWndClassNames() {
    // After BeforeDestruction has released the list, this returns at once.
    if (!FAutoSkinWndClassNames) return;
    for (int i = 0; i < FAutoSkinWndClassNames->Count(); ++i)
        RegisterAutoSkinClass(FAutoSkinWndClassNames->Strings(i));
}

void TvelSkinEngine::SetCustomSystemMenu(TPopupMenu* menu) {
    if (FCustomSystemMenu == menu) return;
    // A free notification makes Notification clear FCustomSystemMenu when the menu is destroyed.
    if (FCustomSystemMenu) RemoveFreeNotification(FCustomSystemMenu);
    FCustomSystemMenu = menu;
    if (menu) FreeNotification(menu);
}

// --- queries -------------------------------------------------------------------------------------

bool TvelSkinEngine::SkinningActive() const { return FActive && Ready() && !Designing(); }

// Returns -1 when there is no reader.
TColor TvelSkinEngine::GetSkinColor(int colorEntry) const { return FReader ? FReader->GetColor(colorEntry) : -1; }

std::uint8_t TvelSkinEngine::GetSkinFlag(int flagEntry) const { return FReader ? FReader->GetFlag(flagEntry) : 0; }

bool TvelSkinEngine::CopySkinBitmap(int bitmapEntry, TBitmap& dest, int frameCount, int frameIndex) const {
    const TBitmap* source = FReader ? FReader->GetBitmap(bitmapEntry) : nullptr;
    if (!source) return false;
    // A zero frame count or zero frame index copies the whole bitmap. Any other pair has
    // ExtractBitmapFrame pick out that frame.
    if (frameCount == 0 || frameIndex == 0)
        dest.Assign(*source);
    else
        ExtractBitmapFrame(source, dest, frameCount, frameIndex);
    return true;
}

TPopupMenu* TvelSkinEngine::GetSystemMenu() const {
    return FCustomSystemMenu ? FCustomSystemMenu : FSystemMenu.get();
}

// --- component protocol ----------------------------------------------------------------------------

void TvelSkinEngine::Loaded() {
    inherited::Loaded();
    // At run time the owner form joins the registry once streaming has finished.
    if (!Designing()) AttachForm(OwnerForm());
    RegisterAutoSkinWndClassNames();
}

void TvelSkinEngine::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (Designing() || !component) return;
    // Menus inserted while skinning is active are owner-drawn at once, except those whose Tag
    // equals DisabledTag. A second engine on the same owner raises.
    if (operation == opInsert) {
        if (auto* menu = dynamic_cast<TMenu*>(component)) {
            if (SkinningActive() && menu->Tag() != FDisabledTag) HookMenu(menu);
        } else if (auto* item = dynamic_cast<TMenuItem*>(component)) {
            if (SkinningActive()) HookMenuItem(item);
        } else if (component != this && Is<TvelSkinEngine>(component)) {
            throw Exception("One form can only catch one TvelSkinEngine!");
        }
    } else {
        // A removed menu is always unhooked, whether or not it was hooked.
        if (auto* menu = dynamic_cast<TMenu*>(component)) UnhookMenu(menu);
        if (component == FCustomSystemMenu) FCustomSystemMenu = nullptr;
    }
}

// --- applying a skin -------------------------------------------------------------------------------

int ComputeMinFormWidth(int titleBar1Width, int titleBar3Width, int titleButtonsWidth, bool titleFiveSections) {
    // Example: a 120-pixel-wide button strip gives 120/6 + 35 = 55. With title bar pieces of 40
    // and 30, a five-section title needs 40 + 30 + 55 = 125, and any other title needs 40 +
    // max(30, 55) = 95.
    int buttons = titleButtonsWidth / 6 + 35;
    if (titleFiveSections) return titleBar1Width + titleBar3Width + buttons;
    return titleBar1Width + std::max(titleBar3Width, buttons);
}

void TvelSkinEngine::ApplySkin() {
    // The old brush is released before OnSkinChanging runs. Values are cached before the resource
    // sets, the check image and the windows read them, and OnSkinChanged comes last.
    FFormBrush.Reset();
    if (OnSkinChanging) OnSkinChanging(this);
    CacheSkinValues();
    FScrollBtnRes->Load(FReader);
    FProgressBarRes->Load(FReader);
    ReplaceCheckedMenuImage();
    ReapplyWindows();
    if (OnSkinChanged) OnSkinChanged(this);
}

void TvelSkinEngine::CacheSkinValues() {
    // Relies on FReader being set; ApplySkin is only reached from the reader's change callback.
    const TvelSkinReader& skin = *FReader;
    FFormColor = FFrameFillColor = skin.GetColor(SKIN2_FORMCOLOR);
    // FFormBrush owns the brush, and the next Reset releases it.
    FFormBrush.Reset(CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(FFormColor))));

    FTitleRegionMinY = skin.GetInteger(SKIN2_TITLEBARREGIONMINY);
    FTitleRegionMaxY = skin.GetInteger(SKIN2_TITLEBARREGIONMAXY);
    FBottomRegionMinY = skin.GetInteger(SKIN2_BOTTOMREGIONMINY);
    FBottomRegionMaxY = skin.GetInteger(SKIN2_BOTTOMREGIONMAXY);

    // A skin without one of the frame pictures counts as having it zero pixels wide.
    FMinFormWidth = ComputeMinFormWidth(BitmapWidth(skin, SKIN2_TITLEBAR1), BitmapWidth(skin, SKIN2_TITLEBAR3),
                                        BitmapWidth(skin, SKIN2_TITLEBUTTONS), skin.GetFlag(SKIN2_TITLEFIVESECT) != 0);

    FSkinTitleHeight = BitmapHeight(skin, SKIN2_TITLEBAR1);
    FLeftBorderWidth = BitmapWidth(skin, SKIN2_FORMLEFTBORDER);
    FRightBorderWidth = BitmapWidth(skin, SKIN2_FORMRIGHTBORDER);
    FBottomBorderHeight = BitmapHeight(skin, SKIN2_FORMBOTTOMBORDER1);

    FTransparentColor = skin.GetColor(SKIN2_TRANSCOLOR);
    FIconLeft = skin.GetInteger(SKIN2_TITLEBARICONPOSX);
    FIconTop = skin.GetInteger(SKIN2_TITLEBARICONPOSY);
    FButtonsRight = skin.GetInteger(SKIN2_TITLEBARBUTTONPOSX);
    FButtonsTop = skin.GetInteger(SKIN2_TITLEBARBUTTONPOSY);
    FCaptionTop = skin.GetInteger(SKIN2_TITLEBARCAPTIONTOP);
    FCaptionColor = skin.GetColor(SKIN2_TITLEFONTCOLOR);
    // The order of the entries fixes the index of each color in FMenuColors.
    static constexpr int MenuColorEntries[SkinMenuColorCount] = {
        SKIN2_MENUBARSTARTCOLOR,    SKIN2_MENUBARENDCOLOR,         SKIN2_TOPSELECTEDMENUCOLOR,
        SKIN2_TOPSELECTEDMENUBORDERCOLOR, SKIN2_TOPSELECTEDMENUFONTCOLOR, SKIN2_TOPMENUFONTCOLOR,
        SKIN2_LEFTBARSTARTCOLOR,    SKIN2_LEFTBARENDCOLOR,         SKIN2_MENUITEMCOLOR,
        SKIN2_MENUITEMFONTCOLOR,    SKIN2_SELECTEDMENUCOLOR,       SKIN2_SELECTEDMENUBORDERCOLOR,
        SKIN2_SELECTEDMENUFONTCOLOR,
    };
    for (int i = 0; i < SkinMenuColorCount; ++i)
        FMenuColors[static_cast<std::size_t>(i)] = skin.GetColor(MenuColorEntries[i]);
}

// A skin with its own check mark replaces the built-in one.
void TvelSkinEngine::ReplaceCheckedMenuImage() {
    TBitmap checked;
    CopySkinBitmap(SKIN2_CHECKEDMENUICON, checked, 0, 0);
    // When the skin has no check-mark bitmap, CopySkinBitmap leaves the bitmap empty and the
    // current image stays.
    if (checked.Empty()) return;
    checked.SetTransparent(true);
    TImageList& images = CheckedMenuImages();
    // Only image 0 is replaced; any further images stay.
    if (images.Count() > 0) images.Delete(0);
    images.AddMasked(checked, FTransparentColor);
}

// Every registered window takes up the new skin: its skinning is switched off and on again,
// which rebuilds frames, menu bar and control skinners from the new values.
void TvelSkinEngine::ReapplyWindows() {
    for (std::size_t i = 0; i < FWindows.size(); ++i) {
        TvelSkinWindowIntf* window = FWindows[i];
        // While skinning is off, windows are only refreshed, not rebuilt.
        if (FActive) {
            HWND handle = window->Handle();
            bool visible = IsWindowVisible(handle) != FALSE;
            // Without GetAncestor the system cannot re-frame a shown window in place.
            if (!SafeGetAncestor(handle, GA_PARENT)) ShowWindow(handle, SW_HIDE);
            window->SetSkinned(false);
            window->SetSkinned(true);
            if (visible) {
                if (!IsWindowVisible(handle)) ShowWindow(handle, SW_SHOW);
                // After rebuilding, only the first registered window is activated again, and only
                // if it was visible.
                if (i == 0) SetActiveWindow(handle);
            }
        }
        // Every window refreshes, whether it was rebuilt or not.
        window->RefreshSkin();
    }
}

void RegisterSkinEngineClasses() { RegisterClasses<TvelSkinEngine, TvelSkinCollection, TvelSkinCollectionItem>(); }
