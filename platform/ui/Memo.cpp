// TMemo: a multi-line EDIT superclassed as "TMemo", and its Lines.
#include <stdexcept>
#include <vector>

#include "platform/ui/StdCtrls.h"

// The lines of a memo's text. Reads take the text from the memo (its window when it has one);
// every change writes the whole text back, once per BeginUpdate/EndUpdate bracket. Memo lines
// carry no objects.
class TMemoStrings : public TStrings {
public:
    // Holds a reference to the memo and caches its lines in FLines.
    explicit TMemoStrings(TMemo& memo) : FMemo(memo) {}

    int Count() const override {
        Load();
        return static_cast<int>(FLines.size());
    }
    const std::string& Strings(int index) const override {
        Load();
        // Valid indexes run from 0 to Count() - 1; with no lines, Last() is -1 and every index
        // throws.
        return FLines[Checked(index, Last())];
    }
    TObject* Objects(int index) const override {
        Load();
        // The index is still range-checked, but no object is ever kept.
        Checked(index, Last());
        return nullptr;
    }
    void Put(int index, std::string s) override {
        Load();
        FLines[Checked(index, Last())] = std::move(s);
        Store();
    }
    void SetObject(int index, TObject*) override {
        Load();
        // The object is discarded after the range check.
        Checked(index, Last());
    }
    void InsertObject(int index, std::string s, TObject*) override {
        Load();
        // Insertion also accepts Count() as an index, to append: with 3 lines, indexes 0 to 3 are
        // valid.
        FLines.insert(FLines.begin() + Checked(index, Last() + 1), std::move(s));
        Store();
    }
    void Delete(int index) override {
        Load();
        FLines.erase(FLines.begin() + Checked(index, Last()));
        Store();
    }
    // No Load is needed because every line is discarded; outside an update, the memo text becomes
    // empty.
    void Clear() override {
        FLines.clear();
        Store();
    }

protected:
    // While updating, the lines are edited here and written back once at the end.
    void SetUpdateState(bool updating) override {
        if (updating) {
            // Load runs before FUpdating is set, because Load does nothing while updating and the
            // cache must first hold the current text.
            Load();
            FUpdating = true;
        } else {
            // FUpdating is cleared before Store; otherwise Store would return early and nothing
            // would be written back.
            FUpdating = false;
            Store();
        }
    }

private:
    int Last() const { return static_cast<int>(FLines.size()) - 1; }
    static int Checked(int index, int last) {
        if (index < 0 || index > last) throw std::out_of_range("TMemo.Lines: index out of range");
        return index;
    }
    void Load() const {
        // While updating, the cache holds unsaved edits, so reloading would lose them.
        if (FUpdating) return;
        TStringList lines;
        // TStringList::SetText splits the memo text into lines.
        lines.SetText(FMemo.Text());
        FLines.clear();
        for (int i = 0; i < lines.Count(); ++i) FLines.push_back(lines.Strings(i));
    }
    // Lines are joined with CRLF and no trailing break: {"a", "b"} becomes "a\r\nb".
    void Store() {
        if (FUpdating) return;
        std::string text;
        for (std::size_t i = 0; i < FLines.size(); ++i) {
            if (i) text += "\r\n";
            text += FLines[i];
        }
        FMemo.SetText(text);
    }

    TMemo& FMemo;
    mutable std::vector<std::string> FLines;
    bool FUpdating = false;
};

TMemo::TMemo(TComponent* owner) : TCustomEdit(owner), FLines(std::make_unique<TMemoStrings>(*this)) {
    FWidth = 185;
    FHeight = 89;
    // Clearing csFixedHeight lets the memo take any height.
    FControlStyle &= ~static_cast<unsigned>(csFixedHeight);
}

TMemo::~TMemo() = default;

void TMemo::DeclareProperties(TPropertyList& list) {
    TPublisher<TMemo>(list)
        .Property("ImeMode", &TMemo::ImeMode, &TMemo::SetImeMode)
        .Property("Lines", &TMemo::Lines, &TMemo::SetLines)
        .Property("ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars)
        .Property("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap);
}

TStrings* TMemo::Lines() const { return FLines.get(); }

void TMemo::SetLines(TStrings* value) { FLines->Assign(value); }

void TMemo::SetScrollBars(TScrollStyle value) {
    if (value == FScrollBars) return;
    FScrollBars = value;
    // Scroll bars are style bits read in CreateParams, so an existing window is recreated.
    if (HandleAllocated()) RecreateWnd();
}

void TMemo::SetWordWrap(bool value) {
    if (value == FWordWrap) return;
    FWordWrap = value;
    if (HandleAllocated()) RecreateWnd();
}

void TMemo::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    params.Style |= ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
    // Without ES_AUTOHSCROLL, a multi-line EDIT wraps lines at its right edge.
    if (FWordWrap) params.Style &= ~static_cast<DWORD>(ES_AUTOHSCROLL);
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) params.Style |= WS_HSCROLL;
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) params.Style |= WS_VSCROLL;
}
