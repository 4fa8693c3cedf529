#include "render/parts.h"

#include <atomic>
#include <thread>

namespace {

std::atomic<bool> running{false};
int chosen = max_parts;

// The job handed over, the count of jobs posted and the count the second thread has finished.
void (*posted_job)(int);
std::atomic<unsigned> posted{0};
std::atomic<unsigned> finished{0};

[[noreturn]] void second_thread()
{
    unsigned seen = 0;
    for (;;) {
        posted.wait(seen, std::memory_order_acquire);
        seen = posted.load(std::memory_order_acquire);
        posted_job(1);
        finished.store(seen, std::memory_order_release);
        finished.notify_one();
    }
}

} // namespace

void start_second_thread()
{
    if (running.load()) return;
    // Never joined: it waits for the next job until the process ends.
    std::thread(second_thread).detach();
    running.store(true);
}

int batch_parts() { return running.load(std::memory_order_relaxed) ? chosen : 1; }

void choose_parts(int parts) { chosen = parts < 2 ? 1 : max_parts; }

void run_parts(void (*job)(int part))
{
    if (batch_parts() == 1) {
        job(0);
        return;
    }
    posted_job = job;
    const unsigned n = posted.fetch_add(1, std::memory_order_release) + 1;
    posted.notify_one();
    job(0);
    for (unsigned done = finished.load(std::memory_order_acquire); done != n;
         done = finished.load(std::memory_order_acquire))
        finished.wait(done, std::memory_order_acquire);
}
