/*
 * Reads and writes the key-value store of a data folder through three subcommands. Attach binds
 * the options to the object's members, the parse fills them, and Run then hands over to the action
 * whose subcommand was parsed, so the order must be Attach, parse, Run on one object that stays in
 * place. Values pass through one text form for both dump and get, and only dump escapes it. The
 * two reading actions check that the store file exists before they open it, while set opens it
 * directly.
 */
#include "tools/PrefsTool.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <ostream>

#include "platform/store/KeyValueStore.h"

namespace {
// One entry per line in dump, so control characters in strings are escaped there.
std::string Escaped(const std::string& text) {
    // The backslash is doubled so that the escapes stay unambiguous: a real line break comes out
    // as \n, while a backslash followed by the letter n comes out as \\n.
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Tries int, then float, and takes whatever is left as a string; std::get throws if the value
// holds some further type, so a new type needs its own line here.
std::string Text(const KeyValueStore::Value& value) {
    if (const int* i = std::get_if<int>(&value)) return PrefsTool::Format(*i);
    if (const float* f = std::get_if<float>(&value)) return PrefsTool::Format(*f);
    return std::get<std::string>(value);
}
}  // namespace

void PrefsTool::Attach(CLI::App& app) {
    command_ = app.add_subcommand("prefs", "Read or write the key-value store of a data folder");
    command_->add_option("--data-dir", dataDir_, "Data folder holding the store file")->required();
    // Exactly one action must be given, which lets get and set share key_ and lets Run treat
    // "neither dump nor get" as set.
    command_->require_subcommand(1);
    dump_ = command_->add_subcommand("dump",
                                     "Print every entry as key<TAB>type<TAB>value, sorted by key");
    get_ = command_->add_subcommand("get", "Print the value of one key");
    get_->add_option("key", key_, "The key")->required();
    set_ = command_->add_subcommand("set", "Set one value and save");
    set_->add_option("key", key_, "The key")->required();
    // The parser refuses other type names, so the last branch in SetValue can only mean "string".
    set_->add_option("type", type_, "int, float or string")
        ->required()
        ->check(CLI::IsMember({"int", "float", "string"}));
    set_->add_option("value", value_, "The value")->required();
}

bool PrefsTool::Chosen() const {
    // command_ is null until Attach has run, so an unattached tool counts as not chosen.
    return command_ && command_->parsed();
}

int PrefsTool::Run(std::ostream& out, std::ostream& err) const {
    if (dump_->parsed()) return Dump(out, err);
    if (get_->parsed()) return GetValue(out, err);
    return SetValue(out, err);
}

std::string PrefsTool::Format(int value) {
    return std::to_string(value);
}

std::string PrefsTool::Format(float value) {
    char buffer[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same float:
    // 0.1f gives "0.1", where std::to_string gives "0.100000". It adds no terminating zero, hence
    // the string built from the range up to end.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

int PrefsTool::Dump(std::ostream& out, std::ostream& err) const {
    const std::string path = KeyValueStore::FileIn(dataDir_);
    // With an error code, exists returns false instead of throwing, so a path that cannot be
    // examined is reported as a missing store.
    std::error_code ec;
    // Reading must not create a store where there was none.
    if (!std::filesystem::exists(path, ec)) {
        err << "prefs: " << path << " does not exist (empty store)\n";
        return 0;
    }
    KeyValueStore store;
    if (!store.Open(path)) return 1;
    for (const auto& [key, value] : store.All()) {
        out << key << '\t' << KeyValueStore::TypeName(value) << '\t' << Escaped(Text(value))
            << '\n';
    }
    return 0;
}

int PrefsTool::GetValue(std::ostream& out, std::ostream& err) const {
    const std::string path = KeyValueStore::FileIn(dataDir_);
    std::error_code ec;
    // Stays empty when there is no file, so that case ends in the same "no key" message and exit
    // code 1 as an absent key.
    std::optional<KeyValueStore::Value> value;
    KeyValueStore store;
    if (std::filesystem::exists(path, ec)) {
        if (!store.Open(path)) return 1;
        value = store.Get(key_);
    }
    if (!value) {
        err << "prefs: no key \"" << key_ << "\" in " << path << '\n';
        return 1;
    }
    // Printed without escaping, unlike in dump: a line break inside a string comes out as a line
    // break.
    out << Text(*value) << '\n';
    return 0;
}

int PrefsTool::SetValue(std::ostream& out, std::ostream& err) const {
    // The value is parsed in full before the store is opened, so a refused one leaves the file
    // untouched.
    const char* first = value_.data();
    const char* last = first + value_.size();
    int asInt = 0;
    float asFloat = 0.0f;
    if (type_ == "int") {
        auto [end, ec] = std::from_chars(first, last, asInt);
        // end != last refuses trailing text: "12x" parses as 12 but stops at the x. 3000000000
        // fails through ec, being out of range.
        if (ec != std::errc() || end != last || value_.empty()) {
            err << "prefs: \"" << value_ << "\" is not a 32-bit int\n";
            return 1;
        }
    } else if (type_ == "float") {
        auto [end, ec] = std::from_chars(first, last, asFloat);
        // from_chars accepts "inf" and "nan" as floats, so finiteness needs its own test.
        if (ec != std::errc() || end != last || value_.empty() || !std::isfinite(asFloat)) {
            err << "prefs: \"" << value_ << "\" is not a finite float\n";
            return 1;
        }
    }

    KeyValueStore store;
    if (!store.Open(KeyValueStore::FileIn(dataDir_))) return 1;
    if (type_ == "int")
        store.SetInt(key_, asInt);
    else if (type_ == "float")
        store.SetFloat(key_, asFloat);
    else
        store.SetString(key_, value_);
    if (!store.Save()) return 1;
    (void)out;
    return 0;
}
