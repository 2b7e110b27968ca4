// The skinned frame against the system's own, on real windows under Wine, in one run:
//   - one PaintFrame of an 800x600 skinned form, and the system's non-client painting of the same
//     form unskinned (WM_NCPAINT to its default processing); FramePaintRatio reports both and
//     their ratio from interleaved rounds;
//   - a skin switch (ApplySkin) of a form with 50 controls.
// The sample skins are read from VELSKIN_SAMPLE_SKINS (a Windows path) or the build tree's skins.
//   scripts/wine-session.sh start build/TREE; scripts/wine-run.sh build/TREE/bench/frame_bench.exe
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/VELSkinEngine.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "windows/SkinWindowVCL.h"
#include "windows/VELSkinWindows.h"

namespace {

std::string SampleSkin(const std::string& name) {
    const char* dir = std::getenv("VELSKIN_SAMPLE_SKINS");
    return std::string(dir ? dir : "Z:" VELSKIN_SAMPLE_SKINS_DIR) + "/" + name + ".vsk";
}

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// A shown form with an engine on it; skinned with the light sample skin when asked. Each form is
// placed at its own spot so that none covers another.
struct BenchForm {
    explicit BenchForm(bool skinned, int controls = 0) {
        Form = MakeOwned<TForm>();
        static int next = 0;
        Form->SetBounds(10 + 40 * next, 10 + 40 * next, 800, 600);
        ++next;
        Form->SetCaption("velskin frame benchmark");
        for (int i = 0; i < controls; ++i) {
            TControl* control = nullptr;
            switch (i % 3) {
            case 0: control = New<TEdit>(Form.get()); break;
            case 1: control = New<TButton>(Form.get()); break;
            default: control = New<TLabel>(Form.get()); break;
            }
            control->SetParent(Form.get());
            control->SetBounds(10 + (i % 5) * 150, 10 + (i / 5) * 50, 140, 24);
            control->SetCaption("Control " + std::to_string(i));
        }
        Engine = New<TvelSkinEngine>(Form.get());
        if (skinned) {
            Engine->SetSkinFile(SampleSkin("light"));
            Engine->SetActive(true);
        }
        Engine->AttachForm(Form.get());
        Form->Show();
        Pump();
        Window = dynamic_cast<TvelSkinWindowVCL*>(Engine->FindWindow(Form->Handle()));
    }

    TOwned<TForm> Form;
    TvelSkinEngine* Engine = nullptr;
    TvelSkinWindowVCL* Window = nullptr;
};

void Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    Application->Initialize();
    RegisterSkinWindowClasses();
}

// The forms are made once and kept for the whole run: the stand-in times every call of a case
// as a whole, so the making must not be part of any call but the first (which only sizes the
// iteration count).
BenchForm& SkinnedForm() {
    Setup();
    static BenchForm form(true);
    return form;
}

BenchForm& PlainForm() {
    Setup();
    static BenchForm form(false);
    return form;
}

BenchForm& FiftyControlsForm() {
    Setup();
    static BenchForm form(true, 50);
    return form;
}

void PaintFrameSkinned(benchmark::State& state) {
    BenchForm& f = SkinnedForm();
    if (!f.Window || !f.Window->Skinned()) {
        state.SkipWithError("the form is not skinned");
        return;
    }
    for (auto _ : state) f.Window->PaintFrame();
    GdiFlush();
}

void NonClientPaintSystem(benchmark::State& state) {
    BenchForm& f = PlainForm();
    HWND handle = f.Form->Handle();
    for (auto _ : state) SendMessageW(handle, WM_NCPAINT, 1, 0);
    GdiFlush();
}

// Both in one run, interleaved, so that the ratio compares like with like.
void FramePaintRatio(benchmark::State& state) {
    BenchForm& skinned = SkinnedForm();
    BenchForm& plain = PlainForm();
    if (!skinned.Window || !skinned.Window->Skinned()) {
        state.SkipWithError("the form is not skinned");
        return;
    }
    HWND plainHandle = plain.Form->Handle();
    using Clock = std::chrono::steady_clock;
    Clock::duration skinnedTime{}, systemTime{};
    std::int64_t rounds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        skinned.Window->PaintFrame();
        GdiFlush();
        auto t1 = Clock::now();
        SendMessageW(plainHandle, WM_NCPAINT, 1, 0);
        GdiFlush();
        auto t2 = Clock::now();
        skinnedTime += t1 - t0;
        systemTime += t2 - t1;
        ++rounds;
    }
    double skinnedUs = std::chrono::duration<double, std::micro>(skinnedTime).count() / static_cast<double>(rounds);
    double systemUs = std::chrono::duration<double, std::micro>(systemTime).count() / static_cast<double>(rounds);
    state.counters["skinned_us"] = skinnedUs;
    state.counters["system_us"] = systemUs;
    state.counters["ratio"] = systemUs > 0 ? skinnedUs / systemUs : 0;
}

void SkinSwitch50Controls(benchmark::State& state) {
    BenchForm& f = FiftyControlsForm();
    if (!f.Window || !f.Window->Skinned()) {
        state.SkipWithError("the form is not skinned");
        return;
    }
    for (auto _ : state) {
        f.Engine->ApplySkin();
        Pump();
    }
}

}  // namespace

BENCHMARK(PaintFrameSkinned)->Unit(benchmark::kMicrosecond);
BENCHMARK(NonClientPaintSystem)->Unit(benchmark::kMicrosecond);
BENCHMARK(FramePaintRatio)->Unit(benchmark::kMicrosecond);
BENCHMARK(SkinSwitch50Controls)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
