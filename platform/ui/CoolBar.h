// TCoolBar: the native ReBarWindow32 superclassed as "TCoolBar", holding optional bands
// (TCoolBand) that each show a text and/or a windowed control. The framework lays the bar out
// (it aligns to the top by default) and draws sunken edges on the sides in EdgeBorders.
#pragma once

#include <memory>

#include "platform/rtl/Collection.h"
#include "platform/ui/CommonControls.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ToolBar.h"  // TEdgeBorders

class TCoolBar;

class TCoolBand : public TCollectionItem {
    VEL_CLASS(TCoolBand, TCollectionItem)
public:
    explicit TCoolBand(TCollection* collection) : TCollectionItem(collection) {}
    static void DeclareProperties(TPropertyList& list);

    // The control shown in the band; the band makes it a child of the bar.
    TWinControl* Control() const { return FControl; }
    void SetControl(TWinControl* value);
    const std::string& Text() const { return FText; }
    void SetText(const std::string& value);
    int Width() const { return FWidth; }
    void SetWidth(int value);
    int MinHeight() const { return FMinHeight; }
    void SetMinHeight(int value);
    int MinWidth() const { return FMinWidth; }
    void SetMinWidth(int value);
    // Starts a new row.
    bool Break() const { return FBreak; }
    void SetBreak(bool value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);

private:
    friend class TCoolBar;
    TCoolBar* Bar() const;
    void Changed();
    TWinControl* FControl = nullptr;
    std::string FText;
    int FWidth = 100;
    int FMinHeight = 25;
    int FMinWidth = 0;
    bool FBreak = true;
    bool FVisible = true;
};

class TCoolBands : public TCollection {
    VEL_CLASS(TCoolBands, TCollection)
public:
    explicit TCoolBands(TCoolBar* coolBar);
    TCoolBand* Add() { return static_cast<TCoolBand*>(TCollection::Add()); }
    TCoolBand* Items(int index) const { return static_cast<TCoolBand*>(TCollection::Items(index)); }
    TCoolBar* CoolBar() const { return FCoolBar; }
    void Update(TCollectionItem* item) override;

private:
    TCoolBar* FCoolBar;
};

class TCoolBar : public TWinControl {
    VEL_CLASS(TCoolBar, TWinControl)
public:
    explicit TCoolBar(TComponent* owner);
    ~TCoolBar() override;
    static void DeclareProperties(TPropertyList& list);

    TCoolBands* Bands() const { return FBands.get(); }
    void SetBands(TCoolBands* value);  // assigns
    TEdgeBorders EdgeBorders() const { return FEdgeBorders; }
    void SetEdgeBorders(TEdgeBorders value);
    bool BandBorders() const { return FBandBorders; }
    void SetBandBorders(bool value);
    // The bar's height follows its rows of bands.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    // Number of native bands (RB_GETBANDCOUNT), 0 without a window.
    int NativeBandCount() const;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowDone() override;
    void Dispatch(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TCoolBands;
    friend class TCoolBand;
    // The native bands from Bands (all of them: bands are few).
    void UpdateBands();
    void SendColor();
    void FitHeight();
    void WMNCCalcSize(TMessage& message);
    void WMNCPaint(TMessage& message);

    std::unique_ptr<TCoolBands> FBands;
    TEdgeBorders FEdgeBorders{ebLeft, ebTop, ebRight, ebBottom};
    bool FBandBorders = true;
    bool FAutoSize = false;
};
