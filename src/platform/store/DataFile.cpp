#include "platform/store/DataFile.h"

#include <SDL_rwops.h>

#include <filesystem>

namespace {
// The C library opens a folder for reading as if it were a file, with a nonsense size; a
// packaged asset is never a folder, so a path on disk that is one is simply not a data file.
SDL_RWops* Open(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return nullptr;
    return SDL_RWFromFile(path.c_str(), "rb");
}
}  // namespace

bool DataFile::Read(const std::string& path, std::string& out) {
    out.clear();
    SDL_RWops* rw = Open(path);
    if (!rw) return false;
    bool ok = true;
    const Sint64 size = SDL_RWsize(rw);
    if (size > 0) {
        out.resize(static_cast<size_t>(size));
        ok = SDL_RWread(rw, out.data(), 1, out.size()) == out.size();
    } else {
        // Some sources cannot tell their size up front; read until the end.
        char buffer[16384];
        size_t got;
        while ((got = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0) out.append(buffer, got);
    }
    SDL_RWclose(rw);
    if (!ok) out.clear();
    return ok;
}

bool DataFile::Exists(const std::string& path) {
    SDL_RWops* rw = Open(path);
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}
