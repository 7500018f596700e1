// The one output form of every benchmark: "bench NAME VALUE UNIT".
#pragma once

#include <chrono>
#include <cstdio>

inline void VLBench_Report(const char* name, double value, const char* unit)
{
    std::printf("bench %s %.6g %s\n", name, value, unit);
    std::fflush(stdout);
}

// Seconds taken by f(), best of `repeat` runs.
template <class F>
double VLBench_Seconds(F&& f, int repeat = 3)
{
    double best = 1e300;
    for (int i = 0; i < repeat; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (s < best)
            best = s;
    }
    return best;
}
