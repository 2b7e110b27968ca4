/*
 * Pointers are cached per slot. A failed group lookup short-circuits every later group call, while
 * a single proc keeps retrying until it gets a pointer.
 */
#include "draw/LazyBinding.h"

void* TLazyProcGroup::Proc(std::size_t slot, const char* name) {
    // A slot out of range answers null but leaves the group available.
    if (FUnavailable || slot >= FProcs.size()) return nullptr;
    if (FProcs[slot] == nullptr) {
        FProcs[slot] = FLookup(name);
        if (FProcs[slot] == nullptr) FUnavailable = true;
    }
    return FProcs[slot];
}

void* TLazyProc::Proc(const char* name) {
    if (FProc == nullptr) FProc = FLookup(name);
    return FProc;
}
