// The skin engine component: placed on an application's main form (its owner form), it holds the
// current skin — loaded from the archive named by SkinFile, or from the archive bytes streamed
// with the form as "SkinData" — caches the skin values that windows and controls read all the
// time, keeps the registry of skinned windows, owns the system-menu popup of skinned title bars
// and switches the form's menus to owner drawing.
//
//     auto* engine = New<TvelSkinEngine>(form);   // raises unless the owner is a form
//     engine->SetPassword("secret");
//     engine->SetSkinFile("blue.vsk");            // loads and applies; raises on a bad archive
//     engine->SetActive(true);
//
// Only one engine per form: inserting a second one raises. The first engine made at run time
// installs the window-discovery hook and removes it when it goes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The component layer first: <windows.h> (pulled in below) renames RegisterClass.
#include "platform/rtl/Component.h"
#include "platform/rtl/StringList.h"

#include "engine/ProcessLists.h"
#include "engine/SkinCollection.h"
#include "engine/SkinWindowIntf.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/win32/GdiObjects.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"
#include "skinmodel/Skin2Define.h"
#include "skinmodel/SkinReader.h"
#include "skinmodel/SkinRes.h"

class TCustomForm;

// The release the engine reports as its Version.
inline constexpr const char* SkinEngineVersion = "4.91";

// The 13 menu colours, in the order of FMenuColors.
enum TSkinMenuColor {
    mcMenuBarStart,
    mcMenuBarEnd,
    mcTopSelectedMenu,
    mcTopSelectedMenuBorder,
    mcTopSelectedMenuFont,
    mcTopMenuFont,
    mcLeftBarStart,
    mcLeftBarEnd,
    mcMenuItem,
    mcMenuItemFont,
    mcSelectedMenu,
    mcSelectedMenuBorder,
    mcSelectedMenuFont,
};
inline constexpr int SkinMenuColorCount = 13;

class TvelSkinEngine : public TComponent {
    VEL_CLASS(TvelSkinEngine, TComponent)
public:
    // Raises Exception("Must be placed on a Form") unless owner is a TCustomForm.
    explicit TvelSkinEngine(TComponent* owner);
    ~TvelSkinEngine() override;

    static void DeclareProperties(TPropertyList& list);

    // --- published properties, in their declared (streaming) order ---
    bool Active() const { return FActive; }
    void SetActive(bool value);
    // True while the current reader holds a skin; writing does nothing.
    bool Ready() const { return FReader && FReader->Ready(); }
    void SetReady(bool) {}
    const std::string& Password() const { return FPassword; }
    void SetPassword(const std::string& value) { FPassword = value; }
    const std::string& SkinFile() const { return FSkinFile; }
    // Loads the skin archive (searching the application's, the Windows and the system directory
    // for a bare name that does not exist as given). A name found nowhere changes nothing. A
    // failed load leaves SkinFile empty and no skin; the error is raised again at run time.
    void SetSkinFile(const std::string& value);
    const std::string& ResSysMenuMin() const { return FResSysMenuMin; }
    void SetResSysMenuMin(const std::string& value);
    const std::string& ResSysMenuMax() const { return FResSysMenuMax; }
    void SetResSysMenuMax(const std::string& value);
    const std::string& ResSysMenuClose() const { return FResSysMenuClose; }
    void SetResSysMenuClose(const std::string& value);
    int DisabledTag() const { return FDisabledTag; }
    void SetDisabledTag(int value) { FDisabledTag = value; }
    bool DrawScrollBar() const { return FDrawScrollBar; }
    void SetDrawScrollBar(bool value) { FDrawScrollBar = value; }
    // Always SkinEngineVersion; writing does nothing.
    std::string Version() const { return SkinEngineVersion; }
    void SetVersion(const std::string&) {}
    bool BuiltIn() const { return FBuiltIn; }
    // Only while designing or loading; true needs an existing SkinFile unless loading.
    void SetBuiltIn(bool value);
    bool SkinDialogs() const { return FSkinDialogs; }
    void SetSkinDialogs(bool value) { FSkinDialogs = value; }
    bool SkinAllForms() const { return FSkinAllForms; }
    void SetSkinAllForms(bool value);
    TvelSkinCollection* AdditionalBuiltInSkins() const { return FAdditionalBuiltInSkins.get(); }
    void SetAdditionalBuiltInSkins(TvelSkinCollection* value);
    bool NoChangeButtonsFontColor() const { return FNoChangeButtonsFontColor; }
    void SetNoChangeButtonsFontColor(bool value) { FNoChangeButtonsFontColor = value; }
    bool NoChangeLabelFontColor() const { return FNoChangeLabelFontColor; }
    void SetNoChangeLabelFontColor(bool value) { FNoChangeLabelFontColor = value; }
    TStrings* AutoSkinWndClassNames() const { return FAutoSkinWndClassNames.get(); }
    void SetAutoSkinWndClassNames(TStrings* value);
    TNotifyEvent OnSkinChanged;
    TNotifyEvent OnSkinChanging;

    // --- queries of the drawing code ---
    // Active and Ready and not designing: nothing is drawn from the skin otherwise.
    bool SkinningActive() const;
    TColor GetSkinColor(int colorEntry) const;
    std::uint8_t GetSkinFlag(int flagEntry) const;
    // Copies a skin bitmap into dest: the whole bitmap when frameCount or frameIndex is 0, else
    // frame frameIndex (from 1) of frameCount equal slices. False when the skin has no such bitmap.
    bool CopySkinBitmap(int bitmapEntry, TBitmap& dest, int frameCount, int frameIndex) const;
    TColor GetFormColor() const { return FFormColor; }
    TColor GetMenuBarStartColor() const { return FMenuColors[mcMenuBarStart]; }
    // The custom system menu when one is set, else the engine's own.
    TPopupMenu* GetSystemMenu() const;

    // --- state and cached skin values (read-only unless stated) ---
    const std::vector<TvelSkinWindowIntf*>& Windows() const { return FWindows; }
    TvelSkinReader* Reader() const { return FReader; }
    TPopupMenu* SystemMenu() const { return FSystemMenu.get(); }
    TPopupMenu* CustomSystemMenu() const { return FCustomSystemMenu; }
    void SetCustomSystemMenu(TPopupMenu* menu);
    // The window whose system menu is showing; set by that window before it pops the menu up.
    TvelSkinWindowIntf* SystemMenuWindow() const { return FSystemMenuWindow; }
    void SetSystemMenuWindow(TvelSkinWindowIntf* window) { FSystemMenuWindow = window; }
    TvelSkinScrollBtnRes* ScrollBtnRes() const { return FScrollBtnRes.get(); }
    TvelSkinProgressBarRes* ProgressBarRes() const { return FProgressBarRes.get(); }
    bool SkinningScreenForms() const { return FSkinningScreenForms; }
    // Solid brush of the skin's form colour; null before the first skin.
    HBRUSH FormBrush() const { return FFormBrush.Get(); }
    bool RemovingWindow() const { return FRemovingWindow; }
    TColor DisabledMenuTextColor() const { return FDisabledMenuTextColor; }
    TColor FrameFillColor() const { return FFrameFillColor; }
    int SkinTitleHeight() const { return FSkinTitleHeight; }
    int LeftBorderWidth() const { return FLeftBorderWidth; }
    int RightBorderWidth() const { return FRightBorderWidth; }
    int BottomBorderHeight() const { return FBottomBorderHeight; }
    TColor TransparentColor() const { return FTransparentColor; }
    TColor FormColor() const { return FFormColor; }
    int IconLeft() const { return FIconLeft; }
    int IconTop() const { return FIconTop; }
    int ButtonsRight() const { return FButtonsRight; }
    int ButtonsTop() const { return FButtonsTop; }
    int CaptionTop() const { return FCaptionTop; }
    TColor CaptionColor() const { return FCaptionColor; }
    TColor InactiveCaptionColor() const { return FInactiveCaptionColor; }
    TColor MenuColors(int index) const { return FMenuColors.at(static_cast<std::size_t>(index)); }
    int CaptionLeft() const { return FCaptionLeft; }
    int TitleRegionMinY() const { return FTitleRegionMinY; }
    int TitleRegionMaxY() const { return FTitleRegionMaxY; }
    int BottomRegionMinY() const { return FBottomRegionMinY; }
    int BottomRegionMaxY() const { return FBottomRegionMaxY; }
    int MinFormWidth() const { return FMinFormWidth; }

    // --- skin handling ---
    // The reader's change handler: caches the skin values and re-applies every window.
    void ApplySkin();
    void ReadSkinData(TStream& stream);
    void WriteSkinData(TStream& stream);
    void DefineProperties(TFiler& filer) override;

    // --- registry of skinned windows ---
    // Registers the owner form (from Loaded).
    void AttachForm(TCustomForm* form);
    // Registers a window once: a form window for a framework form's handle, a raw window else.
    void AddWindow(HWND handle, bool skinnedAsDialog);
    void AddWindowHandle(HWND handle) { AddWindow(handle, false); }
    // Destroys the skinned window of handle; nothing for an unknown handle.
    void RemoveWindow(HWND handle);
    // Registers every eligible form of the screen.
    void SkinScreenForms();
    // Unregisters every window but the owner form's.
    void UnskinOtherForms();
    // The registered window of handle, or null.
    TvelSkinWindowIntf* FindWindow(HWND handle) const;
    // Called by a skinned window as it is destroyed: takes it out of the list.
    void UnregisterWindow(TvelSkinWindowIntf* window);

    // --- menus ---
    void HookMenu(TMenu* menu);
    void HookMenuItem(TMenuItem* item);
    void UnhookMenu(TMenu* menu);
    void UnhookMenuItem(TMenuItem* item);
    // The measure and draw handlers HookMenuItem gives items.
    void MeasureMenuItem(TObject* sender, TCanvas* canvas, int& width, int& height);
    void DrawMenuItem(TObject* sender, TCanvas* canvas, const TRect& rect, bool selected);

    // --- system menu handlers ---
    void SystemMenuPopup(TObject* sender);
    void SystemMenuMinimize(TObject* sender);
    void SystemMenuMaximize(TObject* sender);
    void SystemMenuClose(TObject* sender);

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void BeforeDestruction() override;

private:
    bool Designing() const { return HasState(csDesigning); }
    bool Loading() const { return HasState(csLoading); }
    TCustomForm* OwnerForm() const;
    void BuildSystemMenu();
    void SetSystemMenuCaption(int index, int minimumCount, const std::string& caption);
    void RegisterAutoSkinWndClassNames();
    void CacheSkinValues();
    void ReplaceCheckedMenuImage();
    void ReapplyWindows();
    void FreeWindows();
    void AppendWindow(TvelSkinWindowIntf* window);
    std::string FindSkinFile(const std::string& name) const;

    bool FActive = false;
    std::vector<TvelSkinWindowIntf*> FWindows;
    TvelSkinReader* FReader = nullptr;
    std::unique_ptr<TvelSkinReader> FOwnReader;
    std::string FSkinFile;
    std::string FPassword;
    TOwned<TPopupMenu> FSystemMenu;
    TPopupMenu* FCustomSystemMenu = nullptr;
    TvelSkinWindowIntf* FSystemMenuWindow = nullptr;
    std::unique_ptr<TvelSkinScrollBtnRes> FScrollBtnRes;
    std::unique_ptr<TvelSkinProgressBarRes> FProgressBarRes;
    bool FBuiltIn = false;
    bool FSkinDialogs = true;
    bool FSkinAllForms = true;
    bool FSkinningScreenForms = false;
    std::unique_ptr<TvelSkinCollection> FAdditionalBuiltInSkins;
    TBrushHandle FFormBrush;
    bool FRemovingWindow = false;
    std::unique_ptr<TStringList> FAutoSkinWndClassNames;
    TColor FDisabledMenuTextColor = 0;
    TColor FFrameFillColor = 0;
    int FSkinTitleHeight = 0;
    int FLeftBorderWidth = 0;
    int FRightBorderWidth = 0;
    int FBottomBorderHeight = 0;
    TColor FTransparentColor = 0;
    TColor FFormColor = 0;
    int FIconLeft = 0;
    int FIconTop = 0;
    int FButtonsRight = 0;
    int FButtonsTop = 0;
    int FCaptionTop = 0;
    TColor FCaptionColor = 0;
    TColor FInactiveCaptionColor = 0;
    std::array<TColor, SkinMenuColorCount> FMenuColors{};
    int FCaptionLeft = 0;
    std::string FResSysMenuMin;
    std::string FResSysMenuMax;
    std::string FResSysMenuClose;
    int FDisabledTag = 0;
    bool FDrawScrollBar = false;
    int FTitleRegionMinY = 0;
    int FTitleRegionMaxY = 0;
    int FBottomRegionMinY = 0;
    int FBottomRegionMaxY = 0;
    int FMinFormWidth = 0;
    bool FNoChangeButtonsFontColor = false;
    bool FNoChangeLabelFontColor = false;
};

// The narrowest width a skinned form may take, from the widths of SKIN2_TITLEBAR1,
// SKIN2_TITLEBAR3 and SKIN2_TITLEBUTTONS (six buttons side by side) and SKIN2_TITLEFIVESECT.
int ComputeMinFormWidth(int titleBar1Width, int titleBar3Width, int titleButtonsWidth, bool titleFiveSections);

// The measure and draw functions of skinned menu items (the menu drawing of a later layer
// installs them). Without them the engine's handlers leave the framework's measurement as it is
// and draw nothing.
using TMenuItemMeasureProc = void (*)(TvelSkinEngine& engine, TMenuItem* item, TCanvas* canvas, int& width,
                                      int& height);
using TMenuItemDrawProc = void (*)(TvelSkinEngine& engine, TMenuItem* item, TCanvas* canvas, const TRect& rect,
                                   bool selected);
void SetMenuItemPainter(TMenuItemMeasureProc measure, TMenuItemDrawProc draw);

// Makes the engine's classes known to form files (the class registry); call before streaming a
// form that carries an engine.
void RegisterSkinEngineClasses();
