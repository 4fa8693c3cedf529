#pragma once
// Work shared among threads so that the result does not depend on how many there are: item k
// always goes to worker k % workers, every item is computed by the same code, and whatever is
// summed over items is summed afterwards in item order.

#include <functional>

namespace measure {

// Number of workers: the hardware's threads, at most 8; 1 runs everything on the calling thread.
int workers();
void set_workers(int n); // 0: back to the hardware's number

// Calls work(k) for k in [0, n), item k on worker k % workers().
void parallel_for(int n, const std::function<void(int)>& work);

} // namespace measure
