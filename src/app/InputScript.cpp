/*
 * Turns script text into a checked list of commands, or into one error that names the line. Load
 * reads the file and hands its text to Parse, which splits each line into a verb and an argument
 * and picks a branch by verb. Raw input verbs share one branch driven by the kEvents table, while
 * the other verbs have their own checks. Parsing stops at the first bad line and returns no
 * partial script, so commands that reach a caller have passed their checks.
 */
#include "app/InputScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

namespace {
// A finite number: "nan" and "inf" are text here, not waits or axis values.
bool ParseNumber(const std::string& s, double& out) {
    // strtod on empty text stops at the terminator, which the test below would accept as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole text must be consumed: "1.5x" stops at the x and is refused. Overflow such as
    // 1e999 gives infinity and fails too.
    return end && *end == '\0' && std::isfinite(out);
}
std::string Trim(const std::string& s) {
    // The carriage return is included because getline splits at the newline and can leave it on
    // lines with CRLF endings.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}
std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The raw events a recording holds: how many numbers each takes and the whole-number range of
// each (a range with lo > hi takes any finite number).
struct EventShape {
    const char* verb;
    // Arguments past this count are optional; the size of ranges is the upper limit.
    size_t minArgs;
    std::vector<std::pair<double, double>> ranges;
};
constexpr double kAnyInt = 2147483647.0;
constexpr double kFingerId = 9007199254740992.0;  // exact in a double
// For example, key-down takes one to three numbers, so "key-down 44" passes and "key-down 44 0 2"
// fails on its third, which must be 0 or 1. The {1, 0} pairs are the unbounded form, used for
// finger positions because those are fractions.
const EventShape kEvents[] = {
    {"key-down", 1, {{0, 511}, {0, 65535}, {0, 1}}},
    {"key-up", 1, {{0, 511}, {0, 65535}}},
    {"mouse-down", 2, {{-kAnyInt, kAnyInt}, {-kAnyInt, kAnyInt}}},
    {"mouse-up", 2, {{-kAnyInt, kAnyInt}, {-kAnyInt, kAnyInt}}},
    {"mouse-move", 2, {{-kAnyInt, kAnyInt}, {-kAnyInt, kAnyInt}}},
    {"wheel", 2, {{-kAnyInt, kAnyInt}, {-kAnyInt, kAnyInt}, {0, 1}}},
    {"finger-down", 3, {{-kFingerId, kFingerId}, {1, 0}, {1, 0}}},
    {"finger-move", 3, {{-kFingerId, kFingerId}, {1, 0}, {1, 0}}},
    {"finger-up", 3, {{-kFingerId, kFingerId}, {1, 0}, {1, 0}}},
    {"pad-button", 3, {{-kAnyInt, kAnyInt}, {0, 255}, {0, 1}}},
    {"pad-axis", 3, {{-kAnyInt, kAnyInt}, {0, 255}, {-32768, 32767}}},
    {"pad-removed", 1, {{-kAnyInt, kAnyInt}}},
};
const EventShape* FindEvent(const std::string& verb) {
    for (const EventShape& e : kEvents)
        if (verb == e.verb) return &e;
    return nullptr;
}
}  // namespace

bool InputScript::StepsTheClock() const {
    for (const auto& c : commands_)
        if (c.kind == InputCommand::Kind::Frame) return true;
    return false;
}

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& name,
                                              std::string& error) {
    InputScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Reads lineNo by reference, so the message carries the line being parsed at the time of the
    // call.
    auto fail = [&](const std::string& why) {
        error = name + ":" + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so errors match the line numbers of
        // the file.
        ++lineNo;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        size_t sp = line.find_first_of(" \t");
        std::string verb = line.substr(0, sp);
        // The argument is the whole rest of the line, so paths may contain spaces: "tap Menu/Play
        // Button" gives the argument "Menu/Play Button".
        std::string arg = sp == std::string::npos ? "" : Trim(line.substr(sp));
        // Quit is just a starting value; the branches below set the kind before the command is
        // stored.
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
        } else if (verb == "seed") {
            // The seed is itself stored as a command, so this also refuses a second seed line.
            if (!script.commands_.empty())
                return fail("'seed' must come before every other command");
            // The largest 64-bit value has 20 digits. Allowing digits alone matters because
            // strtoull would accept "-1" and wrap it to a huge number.
            if (arg.empty() || arg.size() > 20 ||
                arg.find_first_not_of("0123456789") != std::string::npos)
                return fail("'seed' needs a whole number >= 0");
            // strtoull leaves errno alone on success, so an old ERANGE would look like an
            // overflow. The length test can't replace this check: 99999999999999999999 has 20
            // digits but does not fit.
            errno = 0;
            const unsigned long long v = std::strtoull(arg.c_str(), nullptr, 10);
            if (errno == ERANGE) return fail("'seed' is beyond 64 bits");
            script.seed_ = static_cast<uint64_t>(v);
            // The value lives in seed_ as an integer; the command's number stays 0, since a double
            // can't hold every 64-bit seed.
            c.kind = InputCommand::Kind::Seed;
        } else if (verb == "frame") {
            if (!ParseNumber(arg, n) || n < 0 || n > 3600)
                return fail("'frame' needs a clock step in seconds, 0 to 3600");
            c.kind = InputCommand::Kind::Frame;
            c.number = n;
        } else if (verb == "focus") {
            if (arg != "lost" && arg != "gained") return fail("'focus' is 'lost' or 'gained'");
            c.kind = InputCommand::Kind::Event;
            c.text = verb;
            // Focus takes a word, not numbers, so it is handled ahead of the table and stored as
            // an event with 1 for gained and 0 for lost.
            c.args = {arg == "gained" ? 1.0 : 0.0};
        } else if (const EventShape* shape = FindEvent(verb)) {
            const std::vector<std::string> words = Words(arg);
            // This check also keeps the ranges index in the loop below within bounds.
            if (words.size() < shape->minArgs || words.size() > shape->ranges.size())
                return fail("'" + verb + "' takes " + std::to_string(shape->minArgs) + " to " +
                            std::to_string(shape->ranges.size()) + " numbers");
            c.kind = InputCommand::Kind::Event;
            c.text = verb;
            for (size_t i = 0; i < words.size(); ++i) {
                auto [lo, hi] = shape->ranges[i];
                if (!ParseNumber(words[i], n))
                    return fail("'" + verb + "' needs numbers, got '" + words[i] + "'");
                // Whole numbers are required just where a real range is given: "finger-down 7 0.25
                // 0.5" passes, but 7.5 as the id fails.
                if (lo <= hi && (n < lo || n > hi || n != std::floor(n)))
                    return fail("'" + verb + "': '" + words[i] + "' is out of range");
                c.args.push_back(n);
            }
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
    // The path serves as the script's name, so parse errors read "path:line: reason". An empty
    // file gives a valid script with no commands.
    return Parse(ss.str(), path, error);
}
