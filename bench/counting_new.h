// Counts heap allocations made through operator new, for benchmarks that report allocations per
// iteration. Replaces the global operator new: include it from exactly one file of a program.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench_alloc {
inline std::atomic<uint64_t> g_count{0};
inline uint64_t Count() { return g_count.load(std::memory_order_relaxed); }
}  // namespace bench_alloc

void* operator new(std::size_t n) {
    bench_alloc::g_count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
