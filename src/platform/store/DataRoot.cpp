#include "platform/store/DataRoot.h"

#include <cstdlib>

namespace {
std::string& Current() {
    static std::string path;
    return path;
}
}  // namespace

std::string DataRoot::Choose(const std::string& option, const std::string& setting) {
    if (!option.empty()) return option;
    if (const char* env = std::getenv(kEnvironment); env && *env) return env;
    if (!setting.empty()) return setting;
#ifdef ORBIT_SOURCE_DATA_DIR
    return ORBIT_SOURCE_DATA_DIR;
#else
    return "data";
#endif
}

const std::string& DataRoot::Path() {
    if (Current().empty()) Current() = Choose("", "");
    return Current();
}

void DataRoot::Set(std::string path) {
    Current() = std::move(path);
}

std::string DataRoot::File(const std::string& relative) {
    return Path() + "/" + relative;
}
