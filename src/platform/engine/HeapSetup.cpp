#include "platform/engine/HeapSetup.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

bool PrepareHeapForPlay(std::size_t bytes) {
    constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
    // Keep big blocks on the heap and never hand the grown stretch back, so it stays one
    // region that later allocations are carved from.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(bytes * 4));
    const std::uintptr_t before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    void* block = std::malloc(bytes - kHuge);
    if (!block) return false;
    std::free(block);
    const std::uintptr_t after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t start = (before + kHuge - 1) & ~(kHuge - 1);
    if (after <= start + kHuge) return false;  // the heap did not grow where expected
    return madvise(reinterpret_cast<void*>(start), after - start, MADV_HUGEPAGE) == 0;
}
#else
bool PrepareHeapForPlay(std::size_t) {
    return false;
}
#endif
