// The number of GDI objects this process holds, for leak tests on Windows.
#pragma once

#ifdef _WIN32
namespace testsupport {

// GetGuiResources where the system answers it; Wine answers it with ERROR_CALL_NOT_IMPLEMENTED,
// and there the handle table is walked instead (Wine's GetObjectType accepts a bare table index
// for any live entry).
long GdiObjectCount();

}  // namespace testsupport
#endif
