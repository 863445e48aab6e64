#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

/// What a real program of ours printed (stdout and stderr together) and how it ended: its exit
/// code, or minus the signal that ended it.
struct ProgramOutcome {
    int code = -1;
    std::string out;
};

/// Runs program with args on SDL's dummy drivers and waits for it. `stopAt`: kill it (SIGKILL)
/// as soon as a printed line contains this text; empty: let it end by itself.
inline ProgramOutcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                                 const std::string& stopAt = "") {
    ProgramOutcome o;
    int fds[2];
    if (pipe(fds) != 0) return o;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(fds[1]);
    FILE* in = fdopen(fds[0], "r");
    char line[8192];
    bool killed = false;
    while (in && fgets(line, sizeof line, in)) {
        o.out += line;
        if (!killed && !stopAt.empty() && std::string(line).find(stopAt) != std::string::npos) {
            kill(pid, SIGKILL);
            killed = true;
        }
    }
    if (in) fclose(in);
    int status = 0;
    waitpid(pid, &status, 0);
    o.code =
        WIFEXITED(status) ? WEXITSTATUS(status) : (WIFSIGNALED(status) ? -WTERMSIG(status) : -1);
    return o;
}
