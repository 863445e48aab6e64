#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/HeapSetup.h"

#if defined(__linux__) && defined(__GLIBC__)
namespace {
// The kernel lists each mapping of the process with its flags; "hg" marks huge-page advice.
bool HeapHasHugePageAdvice() {
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    bool inHeap = false;
    while (std::getline(maps, line)) {
        // A mapping starts with its address range ("5653f0bc8000-5653f0e00000 rw-p ...").
        const std::string first = line.substr(0, line.find(' '));
        if (first.find('-') != std::string::npos &&
            first.find_first_not_of("0123456789abcdef-") == std::string::npos)
            inHeap = line.find(" [heap]") != std::string::npos;
        if (inHeap && line.rfind("VmFlags:", 0) == 0 && line.find(" hg") != std::string::npos)
            return true;
    }
    return false;
}
}  // namespace

TEST(HeapSetup, TheGrownHeapIsAdvisedForHugePagesAndStillServesAllocations) {
    if (!PrepareHeapForPlay(std::size_t{8} << 20))
        GTEST_SKIP() << "this kernel refuses huge-page advice for the heap (or the heap did not "
                        "grow in place); the game then runs without it";
    EXPECT_TRUE(HeapHasHugePageAdvice());
    // Many small blocks, as a level makes, written and read back intact.
    std::vector<char*> blocks;
    for (int i = 0; i < 20000; ++i) {
        char* b = static_cast<char*>(std::malloc(64));
        ASSERT_NE(b, nullptr);
        std::memset(b, i & 0x7f, 64);
        blocks.push_back(b);
    }
    for (int i = 0; i < 20000; ++i) {
        EXPECT_EQ(blocks[i][63], static_cast<char>(i & 0x7f));
        std::free(blocks[i]);
    }
}
#endif
