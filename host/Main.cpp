// velhost.exe: the host application of the skin engine.
#include <exception>
#include <string>

#include "host/HostStartup.h"
#include "platform/os/WinApi.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        return RunHost();
    } catch (const std::exception& e) {
        ShowHostMessage(e.what());
    } catch (...) {
        ShowHostMessage("The host stopped on an unknown error.");
    }
    return 1;
}
