// screens: renders every screen a player reaches (the title, the lobby and each lobby popup, the
// board, a battle with five monsters and one with a boss, the run's popups, the online and
// account popups) at 1080 x 1920 to <screen>_<LANG>.png, and checks each one: a shown text that
// does not fit its box, or an interactive element that another covers in part, is a fault named
// with its screen. Each set of screens runs in a process of its own.
//   screens [--lang CODE] --out FOLDER
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "tools/ToolArgs.h"
#include "tools/screens/ScreenChecks.h"
#include "tools/screens/ScreenSets.h"

namespace fs = std::filesystem;
using namespace tools::screens;

namespace {

// Turns each pair of language and screen set into a forked child and sums up the children's exit
// codes in one report. `main` reads the options, lists the jobs and keeps a few children running;
// a child calls `RunSet`, which hands a `Checker` to the set, and the set calls it back for each
// screen. The parent learns only an exit code from a child, so the child itself prints the details
// of a fault to stderr.
const char* const Usage =
    "usage: screens [--lang CODE] --out FOLDER\n"
    "  renders every screen a player reaches (1080 x 1920) to FOLDER/<screen>_<LANG>.png and ends\n"
    "  with 1, naming the screen, when a text runs outside its box or two interactive elements\n"
    "  overlap\n"
    "  --lang CODE   only this language (KO, EN, JA, ZH-CN, ZH-TW, ES, PT in any case; default: all seven)\n"
    "  --out FOLDER  where the pictures go\n"
    "  --help        this text\n";

// The size `ScreenFaults` measures against. The account set gets the same 1080 by 1920 as its own
// arguments, so the two must change together.
constexpr float Width = 1080.0f;
constexpr float Height = 1920.0f;

// Writes the screen and reports its faults; the set goes on after a fault.
struct Checker {
    fs::path out;
    int faults = 0;
    int written = 0;
    bool operator()(const std::string& screen, const std::string& language) {
        for (const std::string& fault : ScreenFaults(Width, Height)) {
            std::fprintf(stderr, "screens: %s (%s): %s\n", screen.c_str(), language.c_str(), fault.c_str());
            ++faults;
        }
        // Saved even when faults were found, so the picture can show them. Only a failed save
        // gives false: a fault is counted, not returned, which is what lets the set go on.
        const bool saved = engine::SaveScreenshot((out / (screen + "_" + language + ".png")).string());
        if (saved) ++written;
        return saved;
    }
};

using Set = std::function<int(const std::string& language, Checker&)>;

const std::vector<std::pair<const char*, Set>>& Sets() {
    // `std::ref` is needed because `Shoot` is a `std::function` and would copy the checker; faults
    // counted in a copy would never reach `RunSet`.
    static const std::vector<std::pair<const char*, Set>> sets{
        {"title", [](const std::string& l, Checker& c) { return ShowTitle(l, std::ref(c)); }},
        {"lobby", [](const std::string& l, Checker& c) { return ShowLobby(l, "Hero_02", std::ref(c)); }},
        {"run", [](const std::string& l, Checker& c) { return ShowRunPopups(l, std::ref(c)); }},
        {"battle", [](const std::string& l, Checker& c) { return ShowBoardAndBattles(l, std::ref(c)); }},
        {"online", [](const std::string& l, Checker& c) { return ShowOnlinePopups({l}, std::ref(c)); }},
        {"account", [](const std::string& l, Checker& c) { return ShowAccountPopups({l}, 1080, 1920, std::ref(c)); }},
    };
    return sets;
}

// Exit codes of one set's process.
constexpr int SetClean = 0, SetFaults = 1, SetBroken = 3;

// A broken set outranks its faults: a set that returns 1 after two faults gives 3, while one that
// returns 0 with two faults gives 1.
int RunSet(const Set& set, const std::string& language, const fs::path& out) {
    engine::Log::SetConsoleEnabled(false);
    Checker checker{out};
    const int rc = set(language, checker);
    if (rc != 0) return SetBroken;
    return checker.faults == 0 ? SetClean : SetFaults;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> languages = AllLanguages();
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        }
        // An option that comes last, such as a closing `--out`, fails the `i + 1` test and falls
        // through to the message about a missing value.
        if ((arg == "--lang" || arg == "--out") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--out") {
                out = value;
                continue;
            }
            std::string code, error;
            if (!tools::ResolveLanguageCode(value, code, error)) {
                std::fprintf(stderr, "screens: %s\n%s", error.c_str(), Usage);
                return 2;
            }
            // Replaces the whole list, so with several `--lang` options the last one wins.
            languages = {code};
            continue;
        }
        std::fprintf(stderr, "screens: %s %s\n%s", arg == "--lang" || arg == "--out" ? "a value is missing after" : "unknown option",
                     argv[i], Usage);
        return 2;
    }
    if (out.empty()) {
        std::fprintf(stderr, "screens: --out FOLDER is needed\n%s", Usage);
        return 2;
    }
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "screens: cannot make %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }

    // One process per set and language, two at a time: each starts from a fresh game.
    struct Job {
        std::string set, language;
    };
    // All seven languages with six sets make 42 jobs; one language makes 6.
    std::vector<Job> jobs;
    for (const std::string& language : languages)
        for (const auto& [name, set] : Sets()) jobs.push_back({name, language});
    const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
    // Half the cores, held between 1 and 4: 8 cores give 4, 6 give 3 and a single core gives 1, as
    // does a -1 from `sysconf`.
    const size_t parallel = static_cast<size_t>(std::clamp(cores / 2, 1L, 4L));
    std::vector<std::pair<pid_t, size_t>> running;
    std::vector<std::string> broken, faulty;
    // A child inherits unwritten stdio buffers, so text still waiting here could be printed again
    // by each child.
    std::fflush(nullptr);
    // Waits for whichever child ends first and finds its job by pid, since children need not
    // finish in the order they started.
    auto reap = [&] {
        int status = 0;
        const pid_t pid = ::wait(&status);
        const auto it = std::find_if(running.begin(), running.end(), [&](const auto& r) { return r.first == pid; });
        if (it == running.end()) return;
        const Job& job = jobs[it->second];
        const std::string what = job.set + " (" + job.language + ")";
        // A child killed by a signal has no exit code; -1 puts it among the broken sets.
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (code == SetFaults) faulty.push_back(what);
        else if (code != SetClean) broken.push_back(what);
        running.erase(it);
    };
    for (size_t j = 0; j < jobs.size(); ++j) {
        while (running.size() >= parallel) reap();
        const pid_t pid = ::fork();
        if (pid < 0) {
            std::perror("screens: fork");
            return 1;
        }
        if (pid == 0) {
            const auto& sets = Sets();
            // Always finds an entry, as the job names were taken from this same list.
            const auto set = std::find_if(sets.begin(), sets.end(), [&](const auto& s) { return jobs[j].set == s.first; });
            const int code = RunSet(set->second, jobs[j].language, out);
            // `_Exit` skips the stdio flush as well as destructors and exit handlers, so buffered
            // text has to be written out first.
            std::fflush(nullptr);
            std::_Exit(code);
        }
        running.emplace_back(pid, j);
    }
    while (!running.empty()) reap();

    for (const std::string& what : broken) std::fprintf(stderr, "screens: the %s screens could not all be reached\n", what.c_str());
    if (!faulty.empty() || !broken.empty()) {
        // Counts sets, not single faults: a set with five faults adds one.
        std::fprintf(stderr, "screens: faults in %zu of %zu sets, see above\n", faulty.size() + broken.size(), jobs.size());
        return 1;
    }
    std::printf("screens: every screen of %zu sets fits, in %s\n", jobs.size(), out.c_str());
    return 0;
}
