// Renders the online popups over an empty scene into PNG files at 1080 × 1920 in every language,
// for reviewing their look without a display: onlineshot [output folder]
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/app/HeadlessDriver.h"
#include "tools/ToolArgs.h"
#include "tools/screens/ScreenSets.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::string outArg;
    // A result that holds a value ends the program with that value as its exit code; an empty one
    // lets the run go on.
    if (const auto rc = tools::ParseOptionalArgument(
            argc, argv, "onlineshot",
            "usage: onlineshot [OUTPUT_FOLDER]\n"
            "  renders the mailbox with the welcome mail and its detail, the title's network and update\n"
            "  popups, the ranking with a few players, and the profile with its nickname popup and icon\n"
            "  picker, in every language, to <popup>_<LANG>.png in OUTPUT_FOLDER (default: the working\n"
            "  folder)\n"
            "  --help  this text\n",
            outArg))
        return *rc;
    // No folder argument leaves outArg empty, which selects the working folder.
    const fs::path out = outArg.empty() ? fs::current_path() : fs::path(outArg);
    fs::create_directories(out);
    // The callback receives a screen name and a language code and reports whether the file was
    // saved; screen "x" in "EN" becomes x_EN.png. It captures out by reference, which works
    // because out outlives the call.
    const int rc = tools::screens::ShowOnlinePopups(tools::screens::AllLanguages(), [&](const std::string& screen, const std::string& lang) {
        return engine::SaveScreenshot((out / (screen + "_" + lang + ".png")).string());
    });
    std::cout << (rc == 0 ? "wrote the online popups to " : "failed to write the online popups to ") << out.string() << "\n";
    return rc;
}
