#pragma once
// Fault injection: this test binary run again as a child process that is killed at random
// moments, with the kill count and the seeded moments those tests share.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace fault_injection {

// `countVariable` when set; else `full`, or `repeated` in the shuffled copies (which only check
// that the test stands on its own: the full count runs once).
inline int KillCount(const char* countVariable, int full, int repeated) {
    if (const char* count = std::getenv(countVariable)) return std::max(1, std::atoi(count));
    return std::getenv("VARNHOLT_REPEATED_RUN") ? repeated : full;
}

// The generator of the kill moments, seeded from VARNHOLT_KILL_SEED (default 2026) and printed
// under `tag`. The moments are real time: one seed draws the same delays, not always the same
// stages of the work killed.
inline std::mt19937 KillMoments(const char* tag) {
    const char* text = std::getenv("VARNHOLT_KILL_SEED");
    const unsigned seed = text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 2026u;
    std::cout << "[" << tag << "] seed " << seed << " (VARNHOLT_KILL_SEED=" << seed << " draws the same moments)\n";
    return std::mt19937(seed);
}

// A child running one test of this binary; it writes its reports, one character each, to the
// pipe whose descriptor it finds in its environment.
struct Child {
    pid_t pid = -1;
    int read = -1;
};

// Starts this binary again running only `test` (a gtest filter), its standard output discarded,
// its temporary files in `temp` (a killed child cannot remove them), with `env` ("NAME=value")
// and `fdVariable` naming the report pipe added to this process's environment.
inline Child SpawnSelf(const std::string& test, const std::filesystem::path& temp, const std::vector<std::string>& env,
                       const char* fdVariable) {
    Child child;
    int fds[2];
    if (::pipe(fds) != 0) return child;
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("TMPDIR=", 0) != 0) vars.emplace_back(*e);
    std::error_code ec;
    std::filesystem::create_directories(temp, ec);
    vars.push_back("TMPDIR=" + temp.string());
    vars.insert(vars.end(), env.begin(), env.end());
    vars.push_back(std::string(fdVariable) + "=" + std::to_string(fds[1]));
    std::vector<char*> envp;
    for (auto& s : vars) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    std::string filter = "--gtest_filter=" + test;
    char* argv[] = {exe.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&child.pid, exe.c_str(), &actions, nullptr, argv, envp.data()) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (child.pid < 0) {
        ::close(fds[0]);
        return child;
    }
    child.read = fds[0];
    return child;
}

// The child's next report; 0 when it ended without one.
inline char Report(const Child& child) {
    char c = 0;
    return ::read(child.read, &c, 1) == 1 ? c : 0;
}

// Waits for the child (killed first when `kill`), closes its pipe and removes the temporary
// files it left in `temp`.
inline void Reap(Child& child, bool kill, const std::filesystem::path& temp) {
    if (child.pid > 0) {
        if (kill) ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
    }
    if (child.read >= 0) ::close(child.read);
    child = Child{};
    std::error_code ec;
    std::filesystem::remove_all(temp, ec);
}

}  // namespace fault_injection
