#include "app/InputScript.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace {
// A finite number: "nan" and "inf" are text here, not waits or axis values.
bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}
}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& name,
                                              std::string& error) {
    InputScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        error = name + ":" + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        size_t sp = line.find_first_of(" \t");
        std::string verb = line.substr(0, sp);
        std::string arg = sp == std::string::npos ? "" : Trim(line.substr(sp));
        InputCommand c{InputCommand::Kind::Quit, lineNo, 0.0, ""};
        double n = 0;
        if (verb == "wait-frames" || verb == "wait-seconds" || verb == "axis") {
            if (!ParseNumber(arg, n))
                return fail("'" + verb + "' needs a number, got '" + arg + "'");
            if (verb == "wait-frames") {
                // Compared before the conversion, which is undefined beyond an int's range.
                if (n < 0 || n > std::numeric_limits<int>::max() || n != std::floor(n))
                    return fail("'wait-frames' needs a whole number >= 0");
                c.kind = InputCommand::Kind::WaitFrames;
            } else if (verb == "wait-seconds") {
                if (n < 0) return fail("'wait-seconds' needs a number >= 0");
                c.kind = InputCommand::Kind::WaitSeconds;
            } else {
                if (n < -1 || n > 1) return fail("'axis' needs a value in [-1, 1]");
                c.kind = InputCommand::Kind::Axis;
            }
            c.number = n;
        } else if (verb == "tap" || verb == "screenshot" || verb == "wait-scene" ||
                   verb == "wait-object") {
            if (arg.empty()) return fail("'" + verb + "' needs an argument");
            c.kind = verb == "tap"          ? InputCommand::Kind::Tap
                     : verb == "screenshot" ? InputCommand::Kind::Screenshot
                     : verb == "wait-scene" ? InputCommand::Kind::WaitScene
                                            : InputCommand::Kind::WaitObject;
            c.text = arg;
        } else if (verb == "press" || verb == "release") {
            if (arg != "jump") return fail("'" + verb + "' knows only 'jump'");
            c.kind =
                verb == "press" ? InputCommand::Kind::PressJump : InputCommand::Kind::ReleaseJump;
        } else if (verb == "quit") {
            if (!arg.empty()) return fail("'quit' takes no argument");
            c.kind = InputCommand::Kind::Quit;
        } else {
            return fail("unknown command '" + verb + "'");
        }
        script.commands_.push_back(c);
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream f(path);
    if (!f) {
        error = path + ": cannot read the input script";
        return std::nullopt;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return Parse(ss.str(), path, error);
}
