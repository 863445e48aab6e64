#include "platform/store/DataFolder.h"

#include <cstdlib>
#include <filesystem>

#if defined(__ANDROID__) || defined(__APPLE__)
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#endif

namespace {
std::string& Current() {
    static std::string p;
    return p;
}
std::string DefaultPath() {
#if defined(__ANDROID__) || defined(__APPLE__)
    // Phones (and macOS) give each app one writable folder; SDL knows where it is.
    if (char* pref = SDL_GetPrefPath("", "orbit-raid")) {
        std::string path(pref);
        SDL_free(pref);
        while (!path.empty() && path.back() == '/') path.pop_back();
        return path;
    }
#endif
    // The same folder SDL would choose on Linux, kept explicit so it never depends on SDL's
    // start-up state.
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
