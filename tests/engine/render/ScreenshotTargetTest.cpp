/*
 * Sets up real links, a pipe and folders in a scratch directory and checks that a refused write
 * leaves them as they were. The first test goes through engine::SaveScreenshot and also reads the
 * captured log; the second calls engine::WriteFileAtomic directly. Both need POSIX calls and a
 * file system that supports symbolic links.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/platform/AppPaths.h"

namespace {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty string, so a deleted file fails the "keep me"
// comparisons too.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// --screenshot replaces only a regular file: a link is neither followed nor replaced, and a
// pipe or a folder stays what it is (a device file is refused the same way).
TEST(ScreenshotTargetTest, OnlyARegularFileIsReplaced) {
    // The process id keeps simultaneous runs out of each other's folder.
    const fs::path dir = fs::path(VARNHOLT_TEST_BINARY_DIR) / ("screenshot_targets_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path target = dir / "precious.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before any
    // case runs.
    std::ofstream(target) << "keep me";
    struct Case {
        const char* what;
        std::function<fs::path()> make;
        std::function<bool(const fs::path&)> unchanged;
    };
    const std::vector<Case> cases = {
        {"a link to a file",
         [&] {
             fs::create_symlink(target, dir / "link.png");
             return dir / "link.png";
         },
         [](const fs::path& p) { return fs::is_symlink(p); }},
        {"a dangling link",
         [&] {
             // Nothing creates nowhere.png, so if it exists afterwards, the save wrote through the
             // link.
             fs::create_symlink(dir / "nowhere.png", dir / "dangling.png");
             return dir / "dangling.png";
         },
         [&](const fs::path& p) { return fs::is_symlink(p) && !fs::exists(dir / "nowhere.png"); }},
        {"a named pipe",
         [&] {
             // No reader ever opens this pipe, so a plain blocking open for writing would hang the
             // test.
             EXPECT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0600), 0);
             return dir / "pipe.png";
         },
         [](const fs::path& p) { return fs::is_fifo(p); }},
        {"a folder",
         [&] {
             fs::create_directories(dir / "folder.png");
             return dir / "folder.png";
         },
         [](const fs::path& p) { return fs::is_directory(p) && fs::is_empty(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = c.make();
        // A new capture for each case, so that exactly one error is expected per refusal.
        engine::LogCapture log;
        EXPECT_FALSE(engine::SaveScreenshot(file.string()));
        EXPECT_TRUE(c.unchanged(file));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not a regular file"));
        EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    }
    // The link case only checks that the link is still a link; a write through it would show here.
    EXPECT_EQ(Read(target), "keep me");
    fs::remove_all(dir);
}

// The atomic writer's temporary file is never opened through a link placed in its way.
TEST(ScreenshotTargetTest, ALinkInTheTemporaryFilesPlaceIsNotFollowed) {
    const fs::path dir = fs::path(VARNHOLT_TEST_BINARY_DIR) / ("atomic_tmp_link_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path victim = dir / "victim.txt";
    std::ofstream(victim) << "keep me";
    // The link sits at the output name plus ".tmp", so out.png is written by way of out.png.tmp.
    fs::create_symlink(victim, dir / "out.png.tmp");
    engine::LogCapture log;
    EXPECT_FALSE(engine::WriteFileAtomic(dir / "out.png", "new contents"));
    EXPECT_EQ(Read(victim), "keep me");
    EXPECT_FALSE(fs::exists(dir / "out.png"));
    fs::remove_all(dir);
}

}  // namespace
