/*
 * Picks the folder the game reads its authored data from and keeps it for the whole process.
 * Find() does the choosing and returns a path with an error text, empty on success. Start()
 * reports that error and stores the path only when there is none, while Path() chooses for itself
 * on first use if nothing has been set. An empty current path therefore means "not chosen yet".
 */
#include "platform/store/DataRoot.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"

namespace fs = std::filesystem;

namespace {
std::string& Current() {
    static std::string path;
    return path;
}

#ifdef ORBIT_SOURCE_DATA_DIR
constexpr const char* kBuiltIn = ORBIT_SOURCE_DATA_DIR;
#else
// A relative path, so this default depends on the working directory.
constexpr const char* kBuiltIn = "data";
#endif
// Where the installed data sits seen from the installed program's folder (set by the build
// from its install directories).
#ifdef ORBIT_INSTALL_DATA_FROM_BIN
constexpr const char* kInstalledFromBin = ORBIT_INSTALL_DATA_FROM_BIN;
#else
constexpr const char* kInstalledFromBin = "../share/orbit-raid";
#endif

bool Readable(const std::string& path) {
    // The error code keeps is_directory from throwing. For a folder, X_OK means permission to
    // reach the files inside, which reading them needs besides R_OK.
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec) && access(path.c_str(), R_OK | X_OK) == 0;
}

std::string Missing(const std::vector<std::string>& tried) {
    std::string line = "No readable data folder: tried";
    for (size_t i = 0; i < tried.size(); ++i) line += (i ? ", " : " ") + tried[i];
    return line + " (give one with --data-root DIR or " + DataRoot::kEnvironment + ")";
}
}  // namespace

DataRoot::Choice DataRoot::Find(const std::string& option, const std::string& setting) {
    return Find(option, setting, ProgramFile(), kBuiltIn);
}

DataRoot::Choice DataRoot::Find(const std::string& option, const std::string& setting,
                                const std::string& program, const std::string& builtIn) {
    // A folder somebody named is the one they want: never another in its place.
    std::string named = option;
    // The order is option, then environment, then setting; an empty value counts as not given and
    // passes the turn on.
    if (named.empty())
        if (const char* env = std::getenv(kEnvironment); env && *env) named = env;
    if (named.empty()) named = setting;
    if (!named.empty()) return {named, Readable(named) ? "" : Missing({named})};

    std::vector<std::string> tried;
    // With the default above, "/usr/bin/game" leads to "/usr/bin/../share/orbit-raid", normalised
    // to "/usr/share/orbit-raid". An unknown program path skips this candidate.
    if (!program.empty())
        tried.push_back(
            (fs::path(program).parent_path() / kInstalledFromBin).lexically_normal().string());
    tried.push_back(builtIn);
    for (const std::string& folder : tried)
        if (Readable(folder)) return {folder, ""};
    // The built-in folder was added unconditionally, so back() is valid, and callers that ignore
    // the error still get a path.
    return {tried.back(), Missing(tried)};
}

std::string DataRoot::Choose(const std::string& option, const std::string& setting) {
    return Find(option, setting).path;
}

bool DataRoot::Start(const std::string& option, const std::string& setting, std::string& error) {
    Choice choice = Find(option, setting);
    // On failure the current folder stays as it was.
    if (!choice.error.empty()) {
        error = choice.error;
        return false;
    }
    // Logged before the move below, which leaves choice.path unspecified.
    Log::Info("Authored data from " + choice.path);
    Set(std::move(choice.path));
    return true;
}

const std::string& DataRoot::Path() {
    // The error from Find() is dropped here, so calling Start() first is the way to learn that no
    // folder is readable.
    if (Current().empty()) Current() = Choose("", "");
    return Current();
}

void DataRoot::Set(std::string path) {
    Current() = std::move(path);
}

std::string DataRoot::File(const std::string& relative) {
    return Path() + "/" + relative;
}

std::string DataRoot::ProgramFile() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // Where the link cannot be read, the empty result makes Find() go straight to the built-in
    // folder unless one was named.
    return ec ? std::string() : self.string();
}
