/*
 * Answers the device questions from the machine itself. The identifier, model and OS text are
 * worked out on first call and kept in members, where an empty string means "not asked yet";
 * language, UTC offset and screen are read again on each call, so they follow changes. UniqueId()
 * ties the helpers together: it reads the id file, checks the text with IsValidId(), and otherwise
 * stores what NewId() makes.
 */
#include "platform/services/DesktopDeviceInfo.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/services/SystemLanguage.h"
#include "platform/store/DataFolder.h"

#ifndef ORBIT_VERSION
#define ORBIT_VERSION "0.0.0"
#endif

namespace {
std::string Trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

// Gives an empty string for a file that cannot be opened as well as for a blank first line, so
// callers need one test for both.
std::string ReadFirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    return Trim(line);
}

// Written beside the target and renamed over it, so a crash never leaves half an identifier.
bool WriteAtomically(const std::string& path, const std::string& text) {
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        if (!out) return false;
        out << text << '\n';
        // A failed flush, as on a full disk, returns before the rename, so the previous file stays
        // in place. Leaving the block closes the stream before the file is renamed.
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}
}  // namespace

DesktopDeviceInfo::DesktopDeviceInfo(std::string idFile) : idFile_(std::move(idFile)) {}

// Upper-case digits are refused because NewId() writes lower case: 32 times 'a' passes, 32 times
// 'A' does not.
bool DesktopDeviceInfo::IsValidId(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)) ||
            std::isupper(static_cast<unsigned char>(c)))
            return false;
    return true;
}

std::string DesktopDeviceInfo::NewId() {
    std::random_device rd;
    std::mt19937_64 gen((static_cast<uint64_t>(rd()) << 32) ^ rd());
    static const char* hex = "0123456789abcdef";
    std::string id;
    // Each draw keeps its low four bits as one digit, so 13 gives 'd'; 32 rounds give the length
    // IsValidId() demands.
    for (int i = 0; i < 32; ++i) id += hex[gen() & 15];
    return id;
}

std::string DesktopDeviceInfo::UniqueId() {
    if (!uniqueId_.empty()) return uniqueId_;
    std::string path = idFile_.empty() ? DataFolder::File("device_id") : idFile_;
    std::string stored = ReadFirstLine(path);
    if (IsValidId(stored)) return uniqueId_ = stored;
    // A missing file reads as empty, which is the normal first run, so it gets no warning.
    if (!stored.empty()) Log::Warning("Device id file " + path + " is damaged; a new id is made");
    uniqueId_ = NewId();
    // The member is already set, so after a failed write this object still returns the same
    // identifier on later calls.
    if (!WriteAtomically(path, uniqueId_))
        Log::Warning("Cannot write the device id to " + path + "; it lasts this run only");
    return uniqueId_;
}

std::string DesktopDeviceInfo::Model() {
    if (model_.empty()) {
        model_ = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
        // Virtual machines and boards often fill the field with placeholders.
        if (model_.empty() || model_ == "To be filled by O.E.M." || model_ == "System Product Name")
            model_ = "Desktop";
    }
    return model_;
}

std::string DesktopDeviceInfo::OsVersion() {
    if (os_.empty()) {
        utsname u{};
        if (uname(&u) == 0)
            os_ = std::string(u.sysname) + " " + u.release + " " + u.machine;
        else
            os_ = "Unknown OS";
    }
    return os_;
}

std::string DesktopDeviceInfo::Language() {
    // The first variable that is set and not empty decides, even when it maps to "Unknown":
    // LC_ALL=C hides LANG=de_DE.UTF-8.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return SystemLanguage::FromLocale(v);
    return SystemLanguage::FromLocale("");
}

long DesktopDeviceInfo::UtcOffsetSeconds() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_gmtoff;
}

std::string DesktopDeviceInfo::AppVersion() {
    return ORBIT_VERSION;
}

ScreenMetrics DesktopDeviceInfo::Screen() {
    ScreenMetrics m{1920, 1080, 96.0f};
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return m;
    SDL_DisplayMode mode;
    // Size and density are queried separately, so a failure of one leaves its default beside the
    // real value of the other, for example 2560 x 1440 at 96 dpi.
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        m.width = mode.w;
        m.height = mode.h;
    }
    float ddpi = 0.0f;
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) m.dpi = ddpi;
    return m;
}
