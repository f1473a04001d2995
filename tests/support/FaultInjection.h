#pragma once
// The count and seed of a fault-injection test that kills a child process at random moments.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <random>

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

}  // namespace fault_injection
