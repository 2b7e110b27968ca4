// Align and Anchors: the layout of a container's children.
//
// Aligned children take the edges of the remaining client rectangle in the order top, bottom,
// left, right, client. Among controls of one alignment the current position decides: alTop ones
// stack by their Top (a control moved to Top = -100 goes first), alBottom ones by their bottom
// edge (lowest first), alLeft by Left, alRight by right edge. Unaligned children keep the
// distances to the edges they are anchored to: akRight (without akLeft) moves with the right
// edge, akLeft + akRight stretches; likewise vertically.
#include <algorithm>

#include "platform/ui/ControlsPrivate.h"

void TWinControl::EnableAlign() {
    if (FAlignLevel > 0 && --FAlignLevel == 0) Realign();
}

void TWinControl::Realign() {
    if (FAlignLevel > 0 || FAligning || HasState(csDestroying)) return;
    TRect rect = GetClientRect();
    AlignControls(nullptr, rect);
}

namespace {

int RightOf(const TControl* c) { return c->Left() + c->Width(); }
int BottomOf(const TControl* c) { return c->Top() + c->Height(); }

}  // namespace

void TWinControl::AlignControls(TControl*, TRect& rect) {
    struct TAligningGuard {
        bool& Flag;
        explicit TAligningGuard(bool& flag) : Flag(flag) { Flag = true; }
        ~TAligningGuard() { Flag = false; }
    } guard(FAligning);

    const TRect client = rect;
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> aligned;
        for (TControl* c : FControls)
            if (c->FAlign == align && c->FVisible) aligned.push_back(c);
        switch (align) {
        case alTop:
            std::stable_sort(aligned.begin(), aligned.end(), [](auto* a, auto* b) { return a->Top() < b->Top(); });
            break;
        case alBottom:
            std::stable_sort(aligned.begin(), aligned.end(), [](auto* a, auto* b) { return BottomOf(a) > BottomOf(b); });
            break;
        case alLeft:
            std::stable_sort(aligned.begin(), aligned.end(), [](auto* a, auto* b) { return a->Left() < b->Left(); });
            break;
        case alRight:
            std::stable_sort(aligned.begin(), aligned.end(), [](auto* a, auto* b) { return RightOf(a) > RightOf(b); });
            break;
        default: break;
        }
        for (TControl* c : aligned) {
            const int width = std::max(rect.Width(), 0);
            const int height = std::max(rect.Height(), 0);
            switch (align) {
            case alTop:
                c->SetBounds(rect.Left, rect.Top, width, c->Height());
                rect.Top += c->Height();
                break;
            case alBottom:
                c->SetBounds(rect.Left, rect.Bottom - c->Height(), width, c->Height());
                rect.Bottom -= c->Height();
                break;
            case alLeft:
                c->SetBounds(rect.Left, rect.Top, c->Width(), height);
                rect.Left += c->Width();
                break;
            case alRight:
                c->SetBounds(rect.Right - c->Width(), rect.Top, c->Width(), height);
                rect.Right -= c->Width();
                break;
            case alClient: c->SetBounds(rect.Left, rect.Top, width, height); break;
            default: break;
            }
        }
    }

    for (TControl* c : FControls) {
        if (c->FAlign != alNone || !c->FAnchorRulesValid) continue;
        int left = c->FLeft, top = c->FTop, width = c->FWidth, height = c->FHeight;
        if (c->FAnchors.Contains(akRight)) {
            if (c->FAnchors.Contains(akLeft))
                width = client.Width() - left - c->FAnchorRight;
            else
                left = client.Width() - c->FAnchorRight - width;
        }
        if (c->FAnchors.Contains(akBottom)) {
            if (c->FAnchors.Contains(akTop))
                height = client.Height() - top - c->FAnchorBottom;
            else
                top = client.Height() - c->FAnchorBottom - height;
        }
        if (left != c->FLeft || top != c->FTop || width != c->FWidth || height != c->FHeight)
            c->SetBounds(left, top, width, height);
    }
}
