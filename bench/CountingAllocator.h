#pragma once

// Counts the heap allocations made through operator new (and their bytes)
// in the benchmark that includes this header. Replacement allocation
// functions must be defined once in a program: include it from exactly one
// source file of a benchmark.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench_alloc {
inline std::atomic<unsigned long long> count{0};
inline std::atomic<unsigned long long> bytes{0};
}  // namespace bench_alloc

// GCC pairs the malloc in our operator new with these frees and warns about a
// mismatch that is not there: both sides are ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    bench_alloc::count.fetch_add(1, std::memory_order_relaxed);
    bench_alloc::bytes.fetch_add(n, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
