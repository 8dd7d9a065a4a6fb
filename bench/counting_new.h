// Counts heap allocations made through operator new, for benchmarks that report allocations per
// iteration. Replaces the global operator new: include it from exactly one file of a program.
//
// Count() is the calling thread's own figure: a frame is measured on its own thread while the
// content prefetch (or any helper thread) may allocate beside it, and those allocations are not
// the frame's. CountAllThreads() sums every thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench_alloc {
inline std::atomic<uint64_t> g_all{0};
// Constant-initialised: safe to touch from operator new before any dynamic initialisation.
inline thread_local uint64_t t_count = 0;
inline uint64_t Count() { return t_count; }
inline uint64_t CountAllThreads() { return g_all.load(std::memory_order_relaxed); }
}  // namespace bench_alloc

void* operator new(std::size_t n) {
    ++bench_alloc::t_count;
    bench_alloc::g_all.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
