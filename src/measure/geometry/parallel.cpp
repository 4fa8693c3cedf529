/*
 * Deals items out to threads in a fixed stride and returns when all are done: with 5 items and 2
 * workers, one takes 0, 2, 4 and the other 1, 3.
 */
#include "measure/geometry/parallel.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace measure {

namespace {
int chosen = 0;
}

int workers()
{
    if (chosen > 0) return chosen;
    // hardware_concurrency() may return 0 when the number is unknown; the clamp makes that 1.
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
}

void set_workers(int n) { chosen = n; }

void parallel_for(int n, const std::function<void(int)>& work)
{
    const int w = std::min(workers(), n);
    if (w <= 1) {
        for (int k = 0; k < n; k++) work(k);
        return;
    }
    std::vector<std::thread> pool;
    for (int t = 1; t < w; t++)
        pool.emplace_back([&, t] {
            for (int k = t; k < n; k += w) work(k);
        });
    // The calling thread serves as worker 0.
    for (int k = 0; k < n; k += w) work(k);
    for (auto& th : pool) th.join();
}

} // namespace measure
