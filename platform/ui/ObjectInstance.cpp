// Object-instance thunks and utility windows.
//
// A thunk is a few bytes of machine code in executable memory that turns a window procedure call
// into a call of a method: it replaces the HWND argument with the address of the instance record
// (which holds the method) and jumps to InstanceWindowProc. The record travels in the HWND slot,
// so one static procedure serves every instance:
//   i686 (stdcall, arguments on the stack):  mov dword [esp+4], record ; jmp InstanceWindowProc
//   x86_64 (arguments in rcx, rdx, r8, r9):  mov rcx, record ; mov rax, proc ; jmp rax
// Thunks live in pages from VirtualAlloc, handed out from a free list and given back with the
// page once all its thunks are free.
#include "platform/ui/Controls.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct TInstanceRecord {
    TWndMethod Method;
};

LRESULT CALLBACK InstanceWindowProc(HWND recordAsWindow, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* record = reinterpret_cast<TInstanceRecord*>(recordAsWindow);
    TMessage message{msg, wParam, lParam, 0};
    try {
        record->Method(message);
    } catch (...) {
        HandleCallbackException();
    }
    return message.Result;
}

// One thunk slot: the code, then the record pointer (so FreeObjectInstance can find it).
constexpr std::size_t SlotSize = 32;
constexpr std::size_t RecordOffset = 24;
constexpr std::size_t PageSize = 4096;
constexpr std::size_t SlotsPerPage = PageSize / SlotSize;

struct TThunkPage {
    std::uint8_t* Memory;
    std::vector<std::uint8_t*> FreeSlots;
};

std::vector<TThunkPage>& Pages() {
    static std::vector<TThunkPage> pages;
    return pages;
}

void WriteThunk(std::uint8_t* slot, TInstanceRecord* record) {
    std::uint8_t* p = slot;
    auto put = [&p](const void* bytes, std::size_t n) {
        std::memcpy(p, bytes, n);
        p += n;
    };
#if defined(_WIN64)
    const std::uint8_t movRcx[] = {0x48, 0xB9};
    const std::uint8_t movRax[] = {0x48, 0xB8};
    const std::uint8_t jmpRax[] = {0xFF, 0xE0};
    const auto recordValue = reinterpret_cast<std::uint64_t>(record);
    const auto procValue = reinterpret_cast<std::uint64_t>(&InstanceWindowProc);
    put(movRcx, sizeof movRcx);
    put(&recordValue, sizeof recordValue);
    put(movRax, sizeof movRax);
    put(&procValue, sizeof procValue);
    put(jmpRax, sizeof jmpRax);
#else
    const std::uint8_t movToFirstArgument[] = {0xC7, 0x44, 0x24, 0x04};
    const std::uint8_t jmpRel32[] = {0xE9};
    const auto recordValue = reinterpret_cast<std::uint32_t>(record);
    put(movToFirstArgument, sizeof movToFirstArgument);
    put(&recordValue, sizeof recordValue);
    put(jmpRel32, sizeof jmpRel32);
    const auto target = reinterpret_cast<std::intptr_t>(&InstanceWindowProc);
    const auto next = reinterpret_cast<std::intptr_t>(p + 4);
    const auto relative = static_cast<std::int32_t>(target - next);
    put(&relative, sizeof relative);
#endif
    std::memcpy(slot + RecordOffset, &record, sizeof record);
    ::FlushInstructionCache(::GetCurrentProcess(), slot, SlotSize);
}

std::uint8_t* TakeSlot() {
    auto& pages = Pages();
    for (TThunkPage& page : pages)
        if (!page.FreeSlots.empty()) {
            std::uint8_t* slot = page.FreeSlots.back();
            page.FreeSlots.pop_back();
            return slot;
        }
    auto* memory = static_cast<std::uint8_t*>(
        ::VirtualAlloc(nullptr, PageSize, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE));
    if (!memory) throw EOutOfResources("Cannot allocate memory for window procedure thunks");
    TThunkPage page{memory, {}};
    for (std::size_t i = SlotsPerPage; i-- > 1;) page.FreeSlots.push_back(memory + i * SlotSize);
    pages.push_back(std::move(page));
    return memory;
}

// Gives the slot back and answers its record; a page whose slots are all free goes back to the
// system. Null for an address that is no thunk of ours.
TInstanceRecord* ReturnSlot(std::uint8_t* slot) {
    auto& pages = Pages();
    for (auto it = pages.begin(); it != pages.end(); ++it) {
        if (slot < it->Memory || slot >= it->Memory + PageSize) continue;
        if ((slot - it->Memory) % SlotSize != 0) return nullptr;
        TInstanceRecord* record = nullptr;
        std::memcpy(&record, slot + RecordOffset, sizeof record);
        std::memset(slot, 0xCC, SlotSize);  // int3: a late call traps instead of running stale code
        it->FreeSlots.push_back(slot);
        if (it->FreeSlots.size() == SlotsPerPage) {
            ::VirtualFree(it->Memory, 0, MEM_RELEASE);
            pages.erase(it);
        }
        return record;
    }
    return nullptr;
}

const wchar_t UtilWindowClass[] = L"TPUtilWindow";

}  // namespace

WNDPROC MakeObjectInstance(TWndMethod method) {
    auto record = std::make_unique<TInstanceRecord>(TInstanceRecord{std::move(method)});
    std::uint8_t* slot = TakeSlot();
    WriteThunk(slot, record.get());
    record.release();
    return reinterpret_cast<WNDPROC>(slot);
}

void FreeObjectInstance(WNDPROC instance) {
    if (!instance) return;
    delete ReturnSlot(reinterpret_cast<std::uint8_t*>(instance));
}

HWND AllocateHWnd(TWndMethod method) {
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW known{};
    known.cbSize = sizeof known;
    if (!::GetClassInfoExW(instance, UtilWindowClass, &known)) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = instance;
        wc.lpszClassName = UtilWindowClass;
        if (!::RegisterClassExW(&wc)) throw EOutOfResources("Cannot register the utility window class");
    }
    HWND window = ::CreateWindowExW(WS_EX_TOOLWINDOW, UtilWindowClass, L"", WS_POPUP, 0, 0, 0, 0,
                                    nullptr, nullptr, instance, nullptr);
    if (!window) throw EOutOfResources("Cannot create a utility window");
    if (method) {
        WNDPROC thunk = MakeObjectInstance(std::move(method));
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(thunk));
    }
    return window;
}

void DeallocateHWnd(HWND window) {
    if (!window || !::IsWindow(window)) return;
    auto thunk = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(window, GWLP_WNDPROC));
    ::DestroyWindow(window);
    if (thunk != ::DefWindowProcW) FreeObjectInstance(thunk);
}
