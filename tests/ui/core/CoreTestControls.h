// Controls made for the control-core tests: a top-level container (forms live in another layer),
// windowless and windowed test controls, superclassed native controls, and a recorder that sits
// in a control's WindowProc the way a skinner does.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Controls.h"

namespace coretest {

// A top-level popup window holding controls; Tab moves the focus like a form does.
class TTestHost : public TWinControl {
    VEL_CLASS(TTestHost, TWinControl)
public:
    explicit TTestHost(TComponent* owner);

protected:
    void CreateParams(TCreateParams& params) override;
    void Dispatch(TMessage& message) override;
};

// A plain windowed container (a panel without painting of its own).
class TTestBox : public TWinControl {
    VEL_CLASS(TTestBox, TWinControl)
public:
    explicit TTestBox(TComponent* owner);
};

// A windowed control that takes the focus and paints itself in its Color.
class TTestCustom : public TCustomControl {
    VEL_CLASS(TTestCustom, TCustomControl)
public:
    explicit TTestCustom(TComponent* owner);
    int PaintCount = 0;

protected:
    void Paint() override;
};

// A windowless control that fills itself with its Color.
class TTestGraphic : public TGraphicControl {
    VEL_CLASS(TTestGraphic, TGraphicControl)
public:
    explicit TTestGraphic(TComponent* owner);
    int PaintCount = 0;
    TPoint PaintOrigin;  // viewport origin of the DC it was painted with

protected:
    void Paint() override;
};

// Superclassed native controls.
class TTestCheckButton : public TWinControl {
    VEL_CLASS(TTestCheckButton, TWinControl)
public:
    explicit TTestCheckButton(TComponent* owner);
    int CommandCount = 0;

protected:
    void CreateParams(TCreateParams& params) override;
    void Dispatch(TMessage& message) override;
};

class TTestProgress : public TWinControl {
    VEL_CLASS(TTestProgress, TWinControl)
public:
    explicit TTestProgress(TComponent* owner);

protected:
    void CreateParams(TCreateParams& params) override;
};

// Sits in a control's WindowProc (saving and restoring the previous one) and records what passes.
class TMessageRecorder {
public:
    explicit TMessageRecorder(TControl* control);
    ~TMessageRecorder();
    TMessageRecorder(const TMessageRecorder&) = delete;
    TMessageRecorder& operator=(const TMessageRecorder&) = delete;

    int Count(UINT msg) const;
    bool Saw(UINT msg) const { return Count(msg) > 0; }
    void Clear() { Messages.clear(); }
    std::vector<TMessage> Messages;

private:
    TControl* FControl;
    TWndMethod FSaved;
};

// A record of notifications of several controls, in order: "Name:WHAT".
struct TEventLog {
    std::vector<std::string> Entries;
    void Watch(TControl* control, std::initializer_list<UINT> messages);
    std::string Joined() const;

private:
    std::vector<std::unique_ptr<TWndMethod>> FSaved;
};

std::string MessageName(UINT msg);

}  // namespace coretest
