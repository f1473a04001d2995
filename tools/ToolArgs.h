#pragma once
// Command line of the developer tools: "--help" (or "-h") prints the usage and ends with 0; an
// unknown option or a second argument prints a message and the usage and ends with 2.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/StringUtil.h"
#include "game/data/LocalizationData.h"

namespace tools {

// A language code of the texts as "--lang" takes it in every tool: one the localization asset
// lists, matched ignoring case ("ja" is "JA"). Gives the asset's code, or an error that names the
// codes there are.
inline bool ResolveLanguageCode(std::string_view value, std::string& code, std::string& error) {
    const DRUV_table::Localization::LocalizationData* asset = DRUV_table::Localization::LocalizationData::Instance();
    if (!asset) {
        error = "the texts could not be loaded";
        return false;
    }
    const std::string wanted = engine::StringUtil::ToUpperInvariant(value);
    std::string known;
    for (const std::string& listed : asset->LanguagesIsoCode) {
        if (!wanted.empty() && engine::StringUtil::ToUpperInvariant(listed) == wanted) {
            code = listed;
            return true;
        }
        known += (known.empty() ? "" : ", ") + listed;
    }
    error = "unknown language " + std::string(value) + " (the texts have " + known + ")";
    return false;
}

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
