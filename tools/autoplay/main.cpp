// autoplay: plays whole runs headless through the run scene and its popups with a simple policy
// and prints one line per run (seed, waves cleared, result, kills, coins, trace hash).
//   autoplay [--stage ID] [--party H1,H2,H3] [--seed S] [--runs N] [--no-revive]
// --runs N plays the seeds S .. S+N-1 and ends with "win rate: P% (W/N)".
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/autoplay/AutoPlayer.h"

namespace {

// Turns the command line into one request and has a single player object run it as many times as
// asked, with only the seed changing between runs. Options are read to the end before the player
// is built, so a bad option never starts a run. Option errors and a run the player refuses both
// leave through Fail with exit code 2, while lost runs still end with 0.
const char* const Usage =
    "usage: autoplay [--stage ID] [--party H1,H2,H3] [--seed S] [--runs N] [--no-revive]\n"
    "  plays whole runs headless through the run scene with a simple policy and prints one line\n"
    "  per run: seed, waves cleared, result, kills, coins and a hash of the run's trace\n"
    "  --stage ID     the stage (default Stage_01)\n"
    "  --party LIST   the party's hero ids, comma separated (default Hero_01,Hero_02,Hero_03)\n"
    "  --seed S       the run seed of the first run (default 1)\n"
    "  --runs N       plays the seeds S .. S+N-1 and ends with the win rate (default 1)\n"
    "  --no-revive    leaves after a defeat instead of the one ad revive\n"
    "  --help         this text\n";

// The whole text must be one number: strtoll stops at the first foreign character, so "12x" is
// refused. Values too large for long long saturate and then fail the range check. The empty test
// matters because "" would otherwise read as 0. On failure out keeps its old value.
bool ParseNumber(const std::string& text, long long min, long long max, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (!end || *end != '\0' || value < min || value > max) return false;
    out = value;
    return true;
}

int Fail(const std::string& message) {
    std::cerr << "autoplay: " << message << "\n" << Usage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    tools::autoplay::RunRequest request;
    long long runs = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            return 0;
        }
        if (arg == "--no-revive") {
            request.AllowRevive = false;
            continue;
        }
        if (arg == "--stage" || arg == "--party" || arg == "--seed" || arg == "--runs") {
            if (i + 1 >= argc) return Fail(arg + " needs a value");
            const std::string value = argv[++i];
            long long number = 0;
            if (arg == "--stage") {
                request.StageStringId = value;
            } else if (arg == "--party") {
                // The given list replaces the default party. Empty entries are skipped, so
                // "Hero_01,,Hero_02" gives two heroes and "," gives none, which is refused.
                request.Party.clear();
                std::stringstream list(value);
                for (std::string id; std::getline(list, id, ',');)
                    if (!id.empty()) request.Party.push_back(id);
                if (request.Party.empty() || request.Party.size() > 3) return Fail("--party takes one to three hero ids");
            } else if (arg == "--seed") {
                if (!ParseNumber(value, 0, 4294967295LL, number)) return Fail("--seed takes a number from 0 to 4294967295");
                request.Seed = static_cast<uint32_t>(number);
            } else {
                if (!ParseNumber(value, 1, 100000, number)) return Fail("--runs takes a number from 1 to 100000");
                runs = number;
            }
            continue;
        }
        return Fail("unknown option " + arg);
    }
    tools::autoplay::AutoPlayer player;
    long long wins = 0;
    // Kept apart because request.Seed is overwritten on each pass.
    const uint32_t first = request.Seed;
    for (long long run = 0; run < runs; ++run) {
        // Unsigned addition wraps: a first seed of 4294967295 is followed by 0.
        request.Seed = first + static_cast<uint32_t>(run);
        const tools::autoplay::RunOutcome outcome = player.Play(request);
        if (!outcome.Refusal.empty()) return Fail(outcome.Refusal);
        // An unfinished run is no win but still counts in the total.
        if (outcome.Finished && outcome.Victory) ++wins;
        std::cout << outcome.Line() << std::endl;
    }
    if (runs > 1) {
        // Whole-number division rounds down: 2 wins in 3 runs print 66%.
        std::printf("win rate: %lld%% (%lld/%lld)\n", wins * 100 / runs, wins, runs);
    }
    return 0;
}
