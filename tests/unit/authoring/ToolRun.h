/*
 * Lets tests run the command line tool as a separate process and inspect what it printed and
 * wrote. RunTool builds a quoted shell command, captures both output streams and decodes the exit
 * status, while ReadText and Lines turn the resulting files into comparable text.
 */
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

/// Runs the real orbit-raid-tools binary and keeps its exit code and output.
struct ToolOutcome {
    int code = -1;
    std::string out;
    std::string err;
};

// Closes the quotes around an inner quote, escapes it and reopens them: it's becomes 'it'\''s'.
inline std::string ShellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// popen delivers standard output alone, so errors go through a file in dir, which the next run
// overwrites.
inline ToolOutcome RunTool(const std::vector<std::string>& args, TempDir& dir) {
    std::string command = ShellQuoted(std::string(ORBIT_BIN_DIR) + "/orbit-raid-tools");
    for (const std::string& a : args) command += " " + ShellQuoted(a);
    const std::string errFile = dir.File("stderr.txt");
    command += " 2>" + ShellQuoted(errFile);
    ToolOutcome o;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return o;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) o.out.append(buffer, n);
    // Waits for the process to end, so the error file is complete before it is read.
    const int status = pclose(pipe);
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream s;
    s << in.rdbuf();
    o.err = s.str();
    return o;
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
