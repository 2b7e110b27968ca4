#include "host/HostStartup.h"

// The component layer first: <windows.h> renames RegisterClass.
#include "platform/rtl/Component.h"

#include "host/HostArguments.h"
#include "host/HostDialog.h"
#include "platform/os/WinApi.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Utf8.h"

#include <shellapi.h>

bool AnotherHostRunning() {
    // Never closed: the mutex must stay taken until the process is gone, and the system releases
    // it then. A mutex that cannot be made at all counts as no other copy.
    HANDLE mutex = ::CreateMutexW(nullptr, TRUE, HostMutexName);
    return mutex && ::GetLastError() == ERROR_ALREADY_EXISTS;
}

void ShowAlreadyRunning() {
    const std::wstring text = Utf8Decode(std::string(HostTitle) + "已经运行...");
    ::MessageBoxW(nullptr, text.c_str(), L"提示", MB_OK | MB_ICONEXCLAMATION);
}

std::vector<std::string> HostCommandLine() {
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!argv) return args;
    for (int i = 1; i < count; ++i) args.push_back(Utf8Encode(argv[i]));
    ::LocalFree(argv);
    return args;
}

void ShowHostMessage(const std::string& text) { Application->ShowException(Exception(text)); }

int RunHost() {
    if (AnotherHostRunning()) {
        ShowAlreadyRunning();
        return 0;
    }
    Application->Initialize();
    Application->SetTitle(HostTitle);
    RegisterHostClasses();
    const THostArguments args = ParseHostArguments(HostCommandLine());

    THostDialog* dialog = Application->CreateForm<THostDialog>();
    if (!args.Problems.empty()) {
        std::string text;
        for (const std::string& problem : args.Problems) text += problem + "\n";
        ShowHostMessage(text + HostUsage);
    }
    if (!args.SkinFile.empty()) {
        const std::string problem = dialog->LoadSkin(args.SkinFile, args.Password);
        if (!problem.empty()) ShowHostMessage(problem);
    }
    Application->Run();
    return 0;
}
