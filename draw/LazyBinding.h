// Entry points of a system module looked up on first use, for functions older systems lack.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// Looks up an entry point by name; null when the module does not export it.
using TProcLookup = std::function<void*(const char* name)>;

// Entry points that stand or fall together: each is looked up when its own cached pointer is
// empty, and once any lookup of the group fails, every member answers null without looking again.
class TLazyProcGroup {
public:
    TLazyProcGroup(TProcLookup lookup, std::size_t count) : FLookup(std::move(lookup)), FProcs(count, nullptr) {}
    // The entry point of slot `slot`, named `name`, or null when the group is unavailable.
    void* Proc(std::size_t slot, const char* name);
    bool Unavailable() const { return FUnavailable; }

private:
    TProcLookup FLookup;
    std::vector<void*> FProcs;
    bool FUnavailable = false;
};

// One entry point looked up again on every use until a lookup succeeds, then cached.
class TLazyProc {
public:
    explicit TLazyProc(TProcLookup lookup) : FLookup(std::move(lookup)) {}
    void* Proc(const char* name);

private:
    TProcLookup FLookup;
    void* FProc = nullptr;
};
