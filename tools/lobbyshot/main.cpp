// lobbyshot: loads the lobby scene over a sample player and renders the lobby, the hero roster, a
// hero's detail, the relic collection, the missions, the shop, the stamina offers, the settings,
// the language list, the tutorial and the review prompt to PNG files.
//   lobbyshot [--lang CODE] [--hero HERO_ID] [--out FOLDER]
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/app/HeadlessDriver.h"
#include "tools/ToolArgs.h"
#include "tools/screens/ScreenSets.h"

namespace fs = std::filesystem;

namespace {
void Usage(std::ostream& out) { out << "usage: lobbyshot [--lang CODE] [--hero HERO_ID] [--out FOLDER]\n"; }
}  // namespace

int main(int argc, char** argv) {
    std::string language = "EN", hero = "Hero_02";
    fs::path out = fs::current_path();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage(std::cout);
            return 0;
        }
        if ((arg == "--lang" || arg == "--hero" || arg == "--out") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--lang") {
                std::string error;
                if (!tools::ResolveLanguageCode(value, language, error)) {
                    std::cerr << "lobbyshot: " << error << "\n";
                    Usage(std::cerr);
                    return 2;
                }
            } else if (arg == "--hero") {
                hero = value;
            } else {
                out = value;
            }
            continue;
        }
        std::cerr << "lobbyshot: unknown option " << arg << "\n";
        Usage(std::cerr);
        return 2;
    }
    fs::create_directories(out);
    const int rc = tools::screens::ShowLobby(language, hero, [&](const std::string& screen, const std::string& lang) {
        return engine::SaveScreenshot((out / (screen + "_" + lang + ".png")).string());
    });
    std::cout << (rc == 0 ? "wrote " : "failed to write ")
              << "lobby, hero_roster, relic_collection, hero_detail, missions, shop, stamina_offers, settings, language, tutorial and review shots ("
              << language << ") in " << out.string() << "\n";
    return rc;
}
