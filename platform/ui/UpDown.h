// TCustomUpDown / TUpDown: the native msctls_updown32 superclassed as the class's name. The
// native control paints, captures the mouse and repeats while a button is held; the framework
// keeps Min, Max, Position and the associated control, and sends every change made through it
// as a UDM_* message to the control's own window. Classes may derive from TCustomUpDown and
// override WndProc; an up-down may live inside any windowed control (Align = alRight in a
// date-time picker, for instance).
#pragma once

#include "platform/ui/CommonControls.h"
#include "platform/ui/Controls.h"

enum TUDOrientation { udHorizontal, udVertical };
VEL_ENUM_INFO(TUDOrientation, udHorizontal, udVertical)

enum TUDAlignButton { udLeft, udRight };
VEL_ENUM_INFO(TUDAlignButton, udLeft, udRight)

// Which arrow was pressed: btNext increases the position, btPrev decreases it.
enum TUDBtnType { btNext, btPrev };
VEL_ENUM_INFO(TUDBtnType, btNext, btPrev)

using TUDClickEvent = std::function<void(TObject* sender, TUDBtnType button)>;
// Asked before the position changes; clear allowChange to refuse the step.
using TUDChangingEvent = std::function<void(TObject* sender, bool& allowChange)>;

class TCustomUpDown : public TWinControl {
    VEL_CLASS(TCustomUpDown, TWinControl)
public:
    explicit TCustomUpDown(TComponent* owner);
    ~TCustomUpDown() override;

    TUDOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TUDOrientation value);
    int Min() const { return FMin; }
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    int Position() const;
    void SetPosition(int value);
    int Increment() const { return FIncrement; }
    void SetIncrement(int value);
    bool Wrap() const { return FWrap; }
    void SetWrap(bool value);
    bool ArrowKeys() const { return FArrowKeys; }
    void SetArrowKeys(bool value);
    bool Thousands() const { return FThousands; }
    void SetThousands(bool value);
    TUDAlignButton AlignButton() const { return FAlignButton; }
    void SetAlignButton(TUDAlignButton value);
    // The control whose text shows the position (an edit); the up-down places itself beside it.
    TWinControl* Associate() const { return FAssociate; }
    void SetAssociate(TWinControl* value);

    TUDClickEvent OnClick;
    TUDChangingEvent OnChanging;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowDone() override;
    void DestroyWnd() override;
    void Dispatch(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;
    // A button moved the position (OnClick).
    virtual void Click(TUDBtnType button);
    virtual bool CanChange();

private:
    void CNNotify(TMessage& message);
    void CNScroll(TMessage& message);
    void SendRange();
    void SendBuddy();
    void StyleChanged();

    TUDOrientation FOrientation = udVertical;
    TUDAlignButton FAlignButton = udRight;
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FIncrement = 1;
    bool FWrap = false;
    bool FArrowKeys = true;
    bool FThousands = true;
    TWinControl* FAssociate = nullptr;
    // Direction of the step announced by UDN_DELTAPOS, reported by the scroll notice after it.
    TUDBtnType FPendingButton = btNext;
};

class TUpDown : public TCustomUpDown {
    VEL_CLASS(TUpDown, TCustomUpDown)
public:
    explicit TUpDown(TComponent* owner) : TCustomUpDown(owner) {}
    static void DeclareProperties(TPropertyList& list);
};
