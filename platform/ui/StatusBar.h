// TCustomStatusBar / TStatusBar: the native msctls_statusbar32 superclassed as the class's name,
// with its panels (SB_SETPARTS, SB_SETTEXTW), a simple mode showing one text (SB_SIMPLE), the
// size grip (SBARS_SIZEGRIP) and its background colour (SB_SETBKCOLOR). The bar keeps the bounds
// the framework gives it (it aligns to the bottom by default) instead of placing itself.
#pragma once

#include <memory>

#include "platform/rtl/Collection.h"
#include "platform/ui/CommonControls.h"
#include "platform/ui/Controls.h"

class TCustomStatusBar;

enum TStatusPanelStyle { psText, psOwnerDraw };
VEL_ENUM_INFO(TStatusPanelStyle, psText, psOwnerDraw)

enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };
VEL_ENUM_INFO(TStatusPanelBevel, pbNone, pbLowered, pbRaised)

class TStatusPanel : public TCollectionItem {
    VEL_CLASS(TStatusPanel, TCollectionItem)
public:
    explicit TStatusPanel(TCollection* collection) : TCollectionItem(collection) {}
    static void DeclareProperties(TPropertyList& list);
    void Assign(const TPersistent* source) override;
    using TPersistent::Assign;

    const std::string& Text() const { return FText; }
    void SetText(const std::string& value);
    int Width() const { return FWidth; }
    void SetWidth(int value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TStatusPanelBevel Bevel() const { return FBevel; }
    void SetBevel(TStatusPanelBevel value);
    TStatusPanelStyle Style() const { return FStyle; }
    void SetStyle(TStatusPanelStyle value);

private:
    void Changed(bool allPanels);
    std::string FText;
    int FWidth = 50;
    TAlignment FAlignment = taLeftJustify;
    TStatusPanelBevel FBevel = pbLowered;
    TStatusPanelStyle FStyle = psText;
};

class TStatusPanels : public TCollection {
    VEL_CLASS(TStatusPanels, TCollection)
public:
    explicit TStatusPanels(TCustomStatusBar* statusBar);
    TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
    TStatusPanel* Items(int index) const { return static_cast<TStatusPanel*>(TCollection::Items(index)); }
    void Update(TCollectionItem* item) override;

private:
    TCustomStatusBar* FStatusBar;
};

// Draws an owner-drawn panel; the bar's Canvas is bound to the panel's DC meanwhile.
using TDrawPanelEvent = std::function<void(TCustomStatusBar* statusBar, TStatusPanel* panel, const TRect& rect)>;

class TCustomStatusBar : public TWinControl {
    VEL_CLASS(TCustomStatusBar, TWinControl)
public:
    explicit TCustomStatusBar(TComponent* owner);
    ~TCustomStatusBar() override;

    TStatusPanels* Panels() const { return FPanels.get(); }
    void SetPanels(TStatusPanels* value);  // assigns
    bool SimplePanel() const { return FSimplePanel; }
    void SetSimplePanel(bool value);
    const std::string& SimpleText() const { return FSimpleText; }
    void SetSimpleText(const std::string& value);
    bool SizeGrip() const { return FSizeGrip; }
    void SetSizeGrip(bool value);
    TCanvas* Canvas() const;
    // Rectangle of a panel in client coordinates (SB_GETRECT); empty without a window.
    TRect PanelRect(int index) const;

    TDrawPanelEvent OnDrawPanel;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowDone() override;
    void Dispatch(TMessage& message) override;
    virtual void DrawPanel(TStatusPanel* panel, const TRect& rect);

private:
    friend class TStatusPanels;
    friend class TStatusPanel;
    // Panel layout and every panel's text, or one panel's text only.
    void UpdatePanels();
    void UpdatePanelText(int index);
    void UpdateSimpleText();
    void SendColor();
    void CNDrawItem(TMessage& message);

    std::unique_ptr<TStatusPanels> FPanels;
    std::unique_ptr<TControlCanvas> FCanvas;
    bool FSimplePanel = false;
    std::string FSimpleText;
    bool FSizeGrip = true;
};

class TStatusBar : public TCustomStatusBar {
    VEL_CLASS(TStatusBar, TCustomStatusBar)
public:
    explicit TStatusBar(TComponent* owner) : TCustomStatusBar(owner) {}
    static void DeclareProperties(TPropertyList& list);
};
