// runshot: starts a run's board screen from a sample hand-over record and renders the run's
// popups to PNG files: the exploration map a few waves in, an augment offer, the run shop, a
// rest, an event and the result after a victory and after a defeat.
//   runshot [--lang CODE] [--out FOLDER]
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/app/HeadlessDriver.h"
#include "tools/ToolArgs.h"
#include "tools/screens/ScreenSets.h"

namespace fs = std::filesystem;

namespace {
void Usage(std::ostream& out) { out << "usage: runshot [--lang CODE] [--out FOLDER]\n"; }
}  // namespace

int main(int argc, char** argv) {
    std::string language = "EN";
    fs::path out = fs::current_path();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage(std::cout);
            return 0;
        }
        if ((arg == "--lang" || arg == "--out") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--lang") {
                std::string error;
                if (!tools::ResolveLanguageCode(value, language, error)) {
                    std::cerr << "runshot: " << error << "\n";
                    Usage(std::cerr);
                    return 2;
                }
            } else {
                out = value;
            }
            continue;
        }
        std::cerr << "runshot: unknown option " << arg << "\n";
        Usage(std::cerr);
        return 2;
    }
    fs::create_directories(out);
    const int rc = tools::screens::ShowRunPopups(language, [&](const std::string& screen, const std::string& lang) {
        return engine::SaveScreenshot((out / (screen + "_" + lang + ".png")).string());
    });
    std::cout << (rc == 0 ? "wrote " : "failed to write ")
              << "run_map, run_augment, run_shop, run_rest, run_event, run_result and run_defeat shots (" << language << ") in "
              << out.string() << "\n";
    return rc;
}
