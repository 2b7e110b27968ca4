// A small stand-in for the part of Google Benchmark our benchmarks use, for the Windows trees
// (the distribution ships the library for the host only). Same source, same API subset:
// State iteration and range(), BENCHMARK / BENCHMARK_TEMPLATE with Args/Arg/Unit, DoNotOptimize,
// ClobberMemory, BENCHMARK_MAIN. Each case is timed over enough iterations for about 0.2 s,
// five times; the median time per iteration is printed.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace benchmark {

enum TimeUnit { kNanosecond, kMicrosecond, kMillisecond };

class State {
public:
    State(std::vector<std::int64_t> args, std::int64_t iterations) : FArgs(std::move(args)), FIterations(iterations) {}

    // What `for (auto _ : state)` binds; marked unused so the loop variable warns nobody.
    struct __attribute__((unused)) Value {};
    struct Iterator {
        std::int64_t Left;
        bool operator!=(const Iterator&) const { return Left > 0; }
        void operator++() { --Left; }
        Value operator*() const { return {}; }
    };
    Iterator begin() { return {FIterations}; }
    Iterator end() { return {0}; }

    std::int64_t range(std::size_t i = 0) const { return i < FArgs.size() ? FArgs[i] : 0; }
    std::int64_t iterations() const { return FIterations; }
    void SetBytesProcessed(std::int64_t) {}
    void SetItemsProcessed(std::int64_t) {}
    // User counters are printed after the timing line (the last timed run's values).
    std::map<std::string, double> counters;
    void SkipWithError(const char* message) { FError = message; }
    const std::string& Error() const { return FError; }

private:
    std::vector<std::int64_t> FArgs;
    std::int64_t FIterations;
    std::string FError;
};

class Benchmark {
public:
    Benchmark(std::string name, std::function<void(State&)> fn) : FName(std::move(name)), FFunction(std::move(fn)) {}
    Benchmark* Args(std::vector<std::int64_t> args) {
        FArgSets.push_back(std::move(args));
        return this;
    }
    Benchmark* Arg(std::int64_t arg) { return Args({arg}); }
    Benchmark* Unit(TimeUnit unit) {
        FUnit = unit;
        return this;
    }

    void Run() const {
        std::vector<std::vector<std::int64_t>> sets = FArgSets.empty() ? std::vector<std::vector<std::int64_t>>{{}} : FArgSets;
        for (const auto& args : sets) {
            std::string name = FName;
            for (std::int64_t a : args) name += "/" + std::to_string(a);
            std::int64_t n = 1;
            double seconds = Time(args, n);
            while (seconds < 0.2 && n < (std::int64_t{1} << 40)) {
                n = seconds <= 0 ? n * 10 : std::max(n + 1, static_cast<std::int64_t>(n * 0.25 / seconds));
                seconds = Time(args, n);
            }
            std::vector<double> perIteration;
            for (int i = 0; i < 5; ++i) perIteration.push_back(Time(args, n) / static_cast<double>(n));
            std::sort(perIteration.begin(), perIteration.end());
            double scale = FUnit == kNanosecond ? 1e9 : FUnit == kMicrosecond ? 1e6 : 1e3;
            const char* unit = FUnit == kNanosecond ? "ns" : FUnit == kMicrosecond ? "us" : "ms";
            std::printf("%-40s %12.2f %s   (median of 5 x %lld iterations)", name.c_str(), perIteration[2] * scale, unit,
                        static_cast<long long>(n));
            for (const auto& [key, value] : FCounters) std::printf("  %s=%g", key.c_str(), value);
            std::printf("\n");
        }
    }

private:
    double Time(const std::vector<std::int64_t>& args, std::int64_t n) const {
        State state(args, n);
        auto start = std::chrono::steady_clock::now();
        FFunction(state);
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        FCounters = state.counters;
        return elapsed.count();
    }

    std::string FName;
    std::function<void(State&)> FFunction;
    std::vector<std::vector<std::int64_t>> FArgSets;
    TimeUnit FUnit = kNanosecond;
    mutable std::map<std::string, double> FCounters;
};

inline std::vector<Benchmark*>& Registry() {
    static std::vector<Benchmark*> registry;
    return registry;
}

inline Benchmark* RegisterBenchmark(const char* name, std::function<void(State&)> fn) {
    Registry().push_back(new Benchmark(name, std::move(fn)));  // lives for the whole run
    return Registry().back();
}

template <class T>
inline void DoNotOptimize(T const& value) {
    asm volatile("" : : "r,m"(value) : "memory");
}
inline void ClobberMemory() { asm volatile("" : : : "memory"); }

// Runs every registered case; command-line options are not supported.
inline int RunAll() {
    for (const Benchmark* b : Registry()) b->Run();
    return 0;
}

}  // namespace benchmark

#define VELSKIN_BENCH_CAT2(a, b) a##b
#define VELSKIN_BENCH_CAT(a, b) VELSKIN_BENCH_CAT2(a, b)
#define BENCHMARK(fn) \
    static ::benchmark::Benchmark* VELSKIN_BENCH_CAT(velskin_bench_, __LINE__) = ::benchmark::RegisterBenchmark(#fn, fn)
#define BENCHMARK_TEMPLATE(fn, arg)                                                \
    static ::benchmark::Benchmark* VELSKIN_BENCH_CAT(velskin_bench_, __LINE__) = \
        ::benchmark::RegisterBenchmark(#fn "<" #arg ">", fn<arg>)
#define BENCHMARK_MAIN() \
    int main() { return ::benchmark::RunAll(); }
