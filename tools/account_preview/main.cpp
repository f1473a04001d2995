// Renders the account popups in every language into PNG files, for reviewing their look without
// a display: account_preview [output folder]
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/app/HeadlessDriver.h"
#include "tools/ToolArgs.h"
#include "tools/screens/ScreenSets.h"

namespace fs = std::filesystem;

// Settles and creates the output folder, then has each account popup saved there by a callback as
// it is shown, and exits with the code that showing them returns.
int main(int argc, char** argv) {
    std::string outArg;
    // Tests that a code is present, not its value: --help gives 0, which must still end the tool
    // here.
    if (const auto rc = tools::ParseOptionalArgument(
            argc, argv, "account_preview",
            "usage: account_preview [OUTPUT_FOLDER]\n"
            "  renders the account popups in every language to account_*.png in OUTPUT_FOLDER\n"
            "  (default: the working folder)\n"
            "  --help  this text\n",
            outArg))
        return *rc;
    const fs::path out = outArg.empty() ? fs::current_path() : fs::path(outArg);
    // Throws when the folder cannot be made, before anything is rendered; an existing folder is
    // kept with its files.
    fs::create_directories(out);
    int written = 0;
    const int rc = tools::screens::ShowAccountPopups(tools::screens::AllLanguages(), 540, 960,
                                                     [&](const std::string& screen, const std::string& lang) {
                                                         const bool saved = engine::SaveScreenshot((out / (screen + "_" + lang + ".png")).string());
                                                         // Failed saves are left out, so the closing message
                                                         // gives the true number even after a failure.
                                                         written += saved ? 1 : 0;
                                                         return saved;
                                                     });
    std::cout << (rc == 0 ? "wrote " : "failed to write some of ") << written << " pictures to " << out.string() << "\n";
    return rc;
}
