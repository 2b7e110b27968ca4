/*
 * Counts this process's GDI objects through GetGuiResources, or else by probing every handle index
 * from 1 to 0xFFFF with GetObjectType.
 */
#include "tests/support/GdiObjectCount.h"

#include "platform/os/WinApi.h"

namespace testsupport {

long GdiObjectCount() {
    ::SetLastError(0);
    const DWORD count = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    if (count != 0 || ::GetLastError() != ERROR_CALL_NOT_IMPLEMENTED) return static_cast<long>(count);
    long live = 0;
    for (UINT_PTR index = 1; index <= 0xFFFF; ++index)
        if (::GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) ++live;
    return live;
}

}  // namespace testsupport
