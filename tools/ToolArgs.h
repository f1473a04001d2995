#pragma once
// Command line of the developer tools: "--help" (or "-h") prints the usage and ends with 0; an
// unknown option or a second argument prints a message and the usage and ends with 2.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace tools {

// Reads at most one positional argument into `value` (left as given when absent). Returns the
// exit code when the tool should stop now.
inline std::optional<int> ParseOptionalArgument(int argc, char** argv, const char* tool, const char* usage,
                                                std::string& value) {
    bool taken = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (arg == "--") {
            if (i + 1 < argc && !taken) {
                value = argv[++i];
                taken = true;
            }
            if (i + 1 < argc) {
                std::fprintf(stderr, "%s: too many arguments\n%s", tool, usage);
                return 2;
            }
            break;
        }
        if (arg.size() > 1 && arg.front() == '-') {
            std::fprintf(stderr, "%s: unknown option %s\n%s", tool, argv[i], usage);
            return 2;
        }
        if (taken) {
            std::fprintf(stderr, "%s: too many arguments\n%s", tool, usage);
            return 2;
        }
        value = argv[i];
        taken = true;
    }
    return std::nullopt;
}

}  // namespace tools
