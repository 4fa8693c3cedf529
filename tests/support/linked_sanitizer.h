#pragma once
// The test code is compiled once, plainly, and linked both into the plain test programs and into
// their copies under AddressSanitizer and ThreadSanitizer, whose libraries are the instrumented
// ones. A test that starts one of the project's programs, or that knows how much slower the
// instrumented code runs, asks here which copy it is.

extern "C" {
// Defined by the sanitizers' runtimes only.
__attribute__((weak)) void __asan_init();
__attribute__((weak)) void __tsan_init();
}

enum class Sanitizer { none, address, thread };

inline Sanitizer linked_sanitizer()
{
    if (&__asan_init != nullptr) return Sanitizer::address;
    if (&__tsan_init != nullptr) return Sanitizer::thread;
    return Sanitizer::none;
}

// The one of three builds of a program (or of a preloaded library) that belongs with this copy.
inline const char* same_build(const char* plain, const char* address, const char* thread)
{
    switch (linked_sanitizer()) {
    case Sanitizer::address: return address;
    case Sanitizer::thread: return thread;
    case Sanitizer::none: break;
    }
    return plain;
}

// The long tables of cases (every solid, mode, view and part count against plain code) run whole
// in the plain test programs, and thinned in their sanitized copies, where each case costs ten
// times as much: one case in every `stride`. What a sanitizer watches is the memory and the
// threads of the code a case runs; cases a prime number apart fall on other views and modes in
// turn, so that the thinned table still runs through every solid of it.
class CaseSample {
public:
    explicit CaseSample(int stride)
        : stride_(linked_sanitizer() == Sanitizer::none ? 1 : stride)
    {
    }
    // Whether to run the next case.
    bool take() { return count_++ % stride_ == 0; }

private:
    long count_ = 0;
    int stride_;
};
