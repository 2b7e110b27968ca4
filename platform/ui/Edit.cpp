// TCustomEdit, TEdit and the mask edits: native EDIT windows superclassed under the class name.
#include <algorithm>
#include <string>

#include "platform/ui/StdCtrls.h"

namespace {

// UTF-16 low surrogates (trail units) are not counted as code points of their own.
bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Code points in the first `units` UTF-16 units of text.
int CodePointsIn(const std::wstring& text, std::size_t units) {
    // Example: in "a", U+1F600, "b" (units a, high, low, b), the first 3 units hold 2 code points.
    units = std::min(units, text.size());
    int count = 0;
    for (std::size_t i = 0; i < units; ++i)
        if (!IsLowSurrogate(text[i])) ++count;
    return count;
}

// UTF-16 units taken by the first `codePoints` code points of text (clamped to the text).
std::size_t UnitsOf(const std::wstring& text, int codePoints) {
    std::size_t i = 0;
    // A code point takes one unit, plus one when a low surrogate follows. Example: 2 code points
    // of "a", U+1F600, "b" take 3 units.
    for (int n = 0; n < codePoints && i < text.size(); ++n) {
        ++i;
        if (i < text.size() && IsLowSurrogate(text[i])) ++i;
    }
    return i;
}

void RequireNotNegative(int value, const char* what) {
    if (value < 0) throw EInvalidOperation(std::string(what) + " must not be negative");
}

}  // namespace

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
    FTabStop = true;
    FColor = clWindow;
    // The style is assigned outright, replacing every flag the base class set.
    FControlStyle = csClickEvents | csSetCaption | csDoubleClicks | csFixedHeight;
    FWidth = 121;
    FHeight = 21;
}

void TCustomEdit::SetBorderStyle(TBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    // The border is a creation style (WS_EX_CLIENTEDGE), so a live window is rebuilt.
    if (HandleAllocated()) RecreateWnd();
}

void TCustomEdit::SetReadOnly(bool value) {
    FReadOnly = value;
    // ReadOnly and Modified are cached for window creation and, when a window exists, also sent to
    // it.
    if (HandleAllocated()) ::SendMessageW(FHandle, EM_SETREADONLY, value, 0);
}

void TCustomEdit::SetMaxLength(int value) {
    RequireNotNegative(value, "MaxLength");
    FMaxLength = value;
    if (HandleAllocated()) ::SendMessageW(FHandle, EM_LIMITTEXT, static_cast<WPARAM>(value), 0);
}

bool TCustomEdit::Modified() const {
    // With a window, the control's own modify flag is the answer; otherwise the cached value is.
    if (HandleAllocated()) return ::SendMessageW(FHandle, EM_GETMODIFY, 0, 0) != 0;
    return FModified;
}

void TCustomEdit::SetModified(bool value) {
    FModified = value;
    if (HandleAllocated()) ::SendMessageW(FHandle, EM_SETMODIFY, value, 0);
}

void TCustomEdit::GetSelection(DWORD& start, DWORD& end) {
    // Both are zeroed so a failed EM_GETSEL leaves an empty selection at 0.
    start = end = 0;
    ::SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
}

void TCustomEdit::SetSelection(int startCodePoint, int lengthCodePoints) {
    const std::wstring text = Utf8Decode(Text());
    // The code point positions are turned into the UTF-16 unit offsets that EM_SETSEL expects;
    // both ends are clamped to the text.
    const std::size_t start = UnitsOf(text, startCodePoint);
    const std::size_t end = UnitsOf(text, startCodePoint + lengthCodePoints);
    ::SendMessageW(Handle(), EM_SETSEL, start, static_cast<LPARAM>(end));
}

int TCustomEdit::SelStart() {
    DWORD start, end;
    GetSelection(start, end);
    // EM_GETSEL reports UTF-16 units; they are turned back into code points of the same text.
    return CodePointsIn(Utf8Decode(Text()), start);
}

void TCustomEdit::SetSelStart(int value) {
    RequireNotNegative(value, "SelStart");
    SetSelection(value, 0);
}

int TCustomEdit::SelLength() {
    DWORD start, end;
    GetSelection(start, end);
    const std::wstring text = Utf8Decode(Text());
    // Example: with the text "a", U+1F600, "b" and units 1 to 3 selected, the result is 2 minus 1,
    // which is one code point.
    return CodePointsIn(text, end) - CodePointsIn(text, start);
}

void TCustomEdit::SetSelLength(int value) {
    RequireNotNegative(value, "SelLength");
    // The current start is kept and only the end moves.
    SetSelection(SelStart(), value);
}

std::string TCustomEdit::SelText() {
    DWORD start, end;
    GetSelection(start, end);
    const std::wstring text = Utf8Decode(Text());
    // Both ends are clamped to the text, and the end is kept at or after the start, so substr
    // never runs past the text.
    start = std::min<DWORD>(start, static_cast<DWORD>(text.size()));
    end = std::min<DWORD>(std::max(start, end), static_cast<DWORD>(text.size()));
    return Utf8Encode(std::wstring_view(text).substr(start, end - start));
}

// The start 0 and end -1 select the whole text.
void TCustomEdit::SelectAll() { ::SendMessageW(Handle(), EM_SETSEL, 0, -1); }

void TCustomEdit::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    CreateSubClass(params, L"EDIT");
    params.Style |= ES_LEFT | ES_AUTOHSCROLL;
    if (FReadOnly) params.Style |= ES_READONLY;
    if (FBorderStyle == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomEdit::CreateWindowDone() {
    // A new window starts with the control's defaults, so the cached limit and modify flag are
    // sent again.
    inherited::CreateWindowDone();
    ::SendMessageW(FHandle, EM_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
    ::SendMessageW(FHandle, EM_SETMODIFY, FModified, 0);
}

void TCustomEdit::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CN_COMMAND: CNCommand(message); break;
        case CM_TEXTCHANGED: EditTextChanged(message); break;
        default: inherited::Dispatch(message);
    }
}

void TCustomEdit::Change() {
    if (OnChange) OnChange(this);
}

void TCustomEdit::CNCommand(TMessage& message) {
    // The text a window is created with is no change.
    if (HIWORD(message.WParam) == EN_CHANGE && (FControlState & csCreating) == 0) Change();
}

// A multi-line edit sends no EN_CHANGE for text set through WM_SETTEXT, and without a window
// there is no notification at all: the change is reported here then.
void TCustomEdit::EditTextChanged(TMessage& message) {
    // The inherited handling runs first, so Text already holds the new value when OnChange fires.
    inherited::Dispatch(message);
    if (!HandleAllocated() || (::GetWindowLongPtrW(FHandle, GWL_STYLE) & ES_MULTILINE) != 0) Change();
}

// --- publishing ---------------------------------------------------------------------------------

// Every edit kind publishes these; TEdit, TMemo and TMaskEdit add their own.
void TCustomEdit::DeclareProperties(TPropertyList& list) {
    DeclareStandardProperties(list, {"Text", "Color", "ParentColor", "Font", "ParentFont", "Align", "Anchors",
                                     "BiDiMode", "ParentBiDiMode", "Hint", "ShowHint", "TabStop", "TabOrder",
                                     "OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyUp",
                                     "OnKeyPress", "OnMouseDown", "OnMouseUp", "OnMouseMove"});
    TPublisher<TCustomEdit>(list)
        .Property("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle)
        .Property("BevelEdges", &TCustomEdit::BevelEdges, &TCustomEdit::SetBevelEdges)
        .Property("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly)
        .Property("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength)
        .Property("OnChange", &TCustomEdit::OnChange);
}

void TEdit::DeclareProperties(TPropertyList& list) {
    TPublisher<TEdit>(list).Property("ImeMode", &TEdit::ImeMode, &TEdit::SetImeMode);
}

void TMaskEdit::DeclareProperties(TPropertyList& list) {
    TPublisher<TMaskEdit>(list).Property("EditMask", &TMaskEdit::EditMask, &TMaskEdit::SetEditMask);
}
