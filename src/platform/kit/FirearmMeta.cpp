/*
 * Turns the free text of a firearm description into trimmed key and value strings, and converts
 * single values to numbers or colours. Parse leaves the values as text; callers pass the ones they
 * need to ParseInt or ParseColor, which answer nullopt on bad input.
 */
#include "platform/kit/FirearmMeta.h"

#include <charconv>

namespace {
std::string_view Trim(std::string_view s) {
    const char* space = " \t\r\n";
    size_t b = s.find_first_not_of(space);
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(space);
    return s.substr(b, e - b + 1);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::map<std::string, std::string> FirearmMeta::Parse(std::string_view text) {
    std::map<std::string, std::string> out;
    while (!text.empty()) {
        size_t end = text.find_first_of("\n;");
        std::string_view entry = text.substr(0, end);
        // Without a further separator the rest becomes empty, which ends the loop after this last
        // entry.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        size_t eq = entry.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view key = Trim(entry.substr(0, eq));
        if (key.empty()) continue;
        // The split is at the first '=', so "a=b=c" gives key "a" and value "b=c".
        out[std::string(key)] = std::string(Trim(entry.substr(eq + 1)));
    }
    return out;
}

std::optional<int> FirearmMeta::ParseInt(std::string_view value) {
    value = Trim(value);
    // from_chars accepts a leading '-' but no '+'.
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    int n = 0;
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    // The whole text must be used up: "6x" stops at the 'x' and is refused, as is a number too
    // large for int.
    if (value.empty() || ec != std::errc{} || ptr != value.data() + value.size())
        return std::nullopt;
    return n;
}

std::optional<Color> FirearmMeta::ParseColor(std::string_view value) {
    value = Trim(value);
    if (!value.empty() && value.front() == '#') value.remove_prefix(1);
    if (value.size() != 6 && value.size() != 8) return std::nullopt;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < value.size(); i += 2) {
        int hi = HexDigit(value[i]), lo = HexDigit(value[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Two digits make one channel: "FF4020" gives 255, 64 and 32, so about 1.0, 0.25 and 0.13,
        // with alpha left at 1.
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}
