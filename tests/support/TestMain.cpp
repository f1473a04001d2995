// The main of every test executable. Before any test runs it gives the process a fresh folder
// of its own: the game's data folder (VARNHOLT_DATA_DIR), the default data folder's parent
// (XDG_DATA_HOME) and the temporary folder (TMPDIR) all point inside it, so no test can reach a
// player's save; SDL gets its dummy video and audio drivers. After each round of tests the run
// fails when something was written where the game's default data folder would be, or when a test
// left a file or folder in the temporary folder; the whole folder is removed at exit.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct RunFolders {
    fs::path root;
    fs::path data;     // the game's data folder for tests that do not choose one
    fs::path xdg;      // XDG_DATA_HOME: the default data folder is xdg/varnholt
    fs::path temp;     // TMPDIR: what std::filesystem::temp_directory_path() returns
    fs::path DefaultDataFolder() const { return xdg / "varnholt"; }
};

RunFolders& Folders() {
    static RunFolders folders;
    return folders;
}

bool MakeRunFolders() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = (base && *base ? fs::path(base) : fs::path("/tmp")) / "varnholt-tests-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("varnholt tests: cannot make a temporary folder");
        return false;
    }
    RunFolders& f = Folders();
    f.root = pattern;
    f.data = f.root / "data";
    f.xdg = f.root / "xdg";
    f.temp = f.root / "tmp";
    std::error_code ec;
    for (const fs::path& p : {f.data, f.xdg, f.temp}) fs::create_directories(p, ec);
    if (ec) {
        std::fprintf(stderr, "varnholt tests: cannot make %s: %s\n", f.root.c_str(), ec.message().c_str());
        return false;
    }
    ::setenv("VARNHOLT_DATA_DIR", f.data.c_str(), 1);
    ::setenv("XDG_DATA_HOME", f.xdg.c_str(), 1);
    ::setenv("TMPDIR", f.temp.c_str(), 1);
    // No display and no sound server: a real driver's client would leave its own files in the
    // temporary folder, and a window would need a display.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}

std::vector<std::string> Entries(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) names.push_back(e.path().filename().string());
    return names;
}

// Notes the tests after which the default data folder appeared, then removes it so the next
// test is judged on its own.
class DefaultDataFolderWatch : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo& info) override {
        std::error_code ec;
        const fs::path dir = Folders().DefaultDataFolder();
        if (!fs::exists(dir, ec)) return;
        writers_.push_back(std::string(info.test_suite_name()) + "." + info.name());
        fs::remove_all(dir, ec);
    }
    std::vector<std::string> TakeWriters() { return std::exchange(writers_, {}); }

private:
    std::vector<std::string> writers_;
};

// What a folder left behind holds (its first entries), to tell who wrote it.
std::string Contents(const fs::path& dir) {
    std::string out;
    std::error_code ec;
    int shown = 0;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (++shown > 12) {
            out += "\n  ...";
            break;
        }
        out += "\n  " + fs::relative(it->path(), dir, ec).string();
    }
    return out;
}

class RunFolderChecks : public ::testing::Environment {
public:
    explicit RunFolderChecks(DefaultDataFolderWatch* watch) : watch_(watch) {}
    void TearDown() override {
        for (const std::string& test : watch_->TakeWriters())
            ADD_FAILURE() << test << " wrote under the default data folder; a test writes only in a data folder it chose";
        const std::vector<std::string> left = Entries(Folders().temp);
        for (const std::string& name : left)
            ADD_FAILURE() << "a test left " << name << " in the temporary folder" << Contents(Folders().temp / name);
        std::error_code ec;
        for (const std::string& name : left) fs::remove_all(Folders().temp / name, ec);
    }

private:
    DefaultDataFolderWatch* watch_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!MakeRunFolders()) return 1;
    auto* watch = new DefaultDataFolderWatch;
    ::testing::UnitTest::GetInstance()->listeners().Append(watch);  // owned by gtest
    ::testing::AddGlobalTestEnvironment(new RunFolderChecks(watch));
    const int rc = RUN_ALL_TESTS();
    std::error_code ec;
    fs::remove_all(Folders().root, ec);
    return rc;
}
