// The Items of list boxes and combo boxes: a string list kept by the control and mirrored into
// its native list whenever the window exists. The control's window can come and go
// (late creation, RecreateWnd); the list stays, and a new window is filled from it.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/StringList.h"
#include "platform/ui/Controls.h"  // the Win32 declarations, after the graphics headers

// The native messages of one kind of list (LB_* or CB_*).
struct TNativeListMessages {
    UINT InsertString;  // wParam = index, lParam = text
    UINT DeleteString;  // wParam = index
    UINT ResetContent;
};
extern const TNativeListMessages ListBoxMessages;
extern const TNativeListMessages ComboBoxMessages;

class TControlItems : public TStrings {
    VEL_CLASS(TControlItems, TStrings)
public:
    explicit TControlItems(const TNativeListMessages& messages) : FMessages(messages) {}

    // The window the items are mirrored into (null while the control has none).
    void SetWindow(HWND window) { FWindow = window; }
    // Fills the window's native list from the items (after the window was created).
    void FillWindow() const;

    int Count() const override { return static_cast<int>(FItems.size()); }
    const std::string& Strings(int index) const override { return Item(index).Text; }
    TObject* Objects(int index) const override { return Item(index).Object; }
    void Put(int index, std::string s) override;
    void SetObject(int index, TObject* object) override;
    void InsertObject(int index, std::string s, TObject* object) override;
    void Delete(int index) override;
    void Clear() override;

    // Runs after every change (the combo box keeps its text, the list box its selection).
    std::function<void()> OnChange;

private:
    struct TItem {
        std::string Text;
        TObject* Object;
    };
    const TItem& Item(int index) const;
    void NativeInsert(int index, const std::string& text) const;
    void NativeDelete(int index) const;
    void Changed() const {
        if (OnChange) OnChange();
    }

    const TNativeListMessages& FMessages;
    HWND FWindow = nullptr;
    std::vector<TItem> FItems;
};
