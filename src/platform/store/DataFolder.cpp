#include "platform/store/DataFolder.h"

#include <cstdlib>
#include <filesystem>

namespace {
std::string& Current() {
    static std::string p;
    return p;
}
std::string DefaultPath() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        return std::string(x) + "/orbit-raid";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::string(h) + "/.local/share/orbit-raid";
    return "orbit-raid-data";
}
}  // namespace

const std::string& DataFolder::Path() {
    if (Current().empty()) Set(DefaultPath());
    return Current();
}

void DataFolder::Set(const std::string& path) {
    Current() = path;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
}

std::string DataFolder::File(const std::string& name) {
    return Path() + "/" + name;
}
