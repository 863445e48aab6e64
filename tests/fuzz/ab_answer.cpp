// The game's reading of the backend's A/B answer, on any body: an option or a reason.
#include <cstddef>
#include <cstdint>
#include <string>

#include "network/AbTest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto answer =
        Models::AbTest::Parse(std::string(reinterpret_cast<const char*>(data), size), &error);
    if (!answer && error.empty()) __builtin_trap();
    return 0;
}
