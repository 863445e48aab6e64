// The input-script parser on any text: a script or one error line, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto script =
        InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", error);
    if (!script && error.find('\n') != std::string::npos) __builtin_trap();
    return 0;
}
