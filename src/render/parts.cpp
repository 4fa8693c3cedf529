#include "render/parts.h"

#include <atomic>
#include <bit>
#include <chrono>
#include <thread>

namespace {

std::atomic<bool> running{false};
int chosen = max_parts;

// The job handed over, the count of jobs posted and the count the second thread has finished,
// and when the second thread started its last part and how long it took, in seconds.
void (*posted_job)(int);
std::atomic<unsigned> posted{0};
std::atomic<unsigned> finished{0};
double second_started, second_took;

double seconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

[[noreturn]] void second_thread()
{
    unsigned seen = 0;
    for (;;) {
        posted.wait(seen, std::memory_order_acquire);
        seen = posted.load(std::memory_order_acquire);
        second_started = seconds();
        posted_job(1);
        second_took = seconds() - second_started;
        finished.store(seen, std::memory_order_release);
        finished.notify_one();
    }
}

// The first part's share of each kind of batch, by its job and the power of two of its items (a
// cage runs the same job as a solid over far fewer lines), moved after every batch toward the share
// that would have made both parts end together. Which part draws what changes only when a batch's
// dots are resolved, never what they resolve to.
struct Balance {
    void (*job)(int);
    int size;
    double share;
};
Balance balances[32];
double held_share = -1.0; // a share held fixed, if 0 or more
double running_share;     // the first part's share of the batch running now

Balance& balance_of(void (*job)(int), int items)
{
    const int size = std::bit_width((unsigned)items);
    for (Balance& b : balances) {
        if (b.job == job && b.size == size) return b;
        if (!b.job) {
            b = {job, size, 0.5};
            return b;
        }
    }
    return balances[31];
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

void hold_share(double share) { held_share = share; }

void share_of(int part, int n, int& begin, int& end)
{
    const int split = batch_parts() == 1 ? n : (int)(n * running_share);
    begin = part == 0 ? 0 : split;
    end = part == 0 ? split : n;
}

void run_parts(void (*job)(int part), int items, void (*kind)(int part))
{
    if (batch_parts() == 1) {
        job(0);
        return;
    }
    Balance& balance = balance_of(kind ? kind : job, items);
    running_share = held_share >= 0.0 ? held_share : balance.share;
    posted_job = job;
    const double start = seconds();
    const unsigned n = posted.fetch_add(1, std::memory_order_release) + 1;
    posted.notify_one();
    job(0);
    const double first_took = seconds() - start;
    for (unsigned done = finished.load(std::memory_order_acquire); done != n;
         done = finished.load(std::memory_order_acquire))
        finished.wait(done, std::memory_order_acquire);
    if (held_share >= 0.0) return;
    // Time per unit of share in each part, and how late the second thread woke; both parts end
    // together when share * a = late + (1 - share) * b.
    const double a = first_took / running_share, b = second_took / (1.0 - running_share);
    const double late = second_started - start;
    if (a > 0.0 && b > 0.0) {
        const double even = (late + b) / (a + b);
        const double next = 0.5 * (balance.share + even);
        balance.share = next < 0.2 ? 0.2 : next > 0.8 ? 0.8 : next;
    }
}
