/*
 * Exercises resource lookup below a root folder: which paths are accepted, how text assets are
 * found and listed, how symbolic links are treated, and how registered templates keep their
 * identity. The file tests build a small tree in the test binary directory, point the shared
 * Resources root at it, and afterwards restore the former root and delete the tree. Where refusals
 * are expected, console logging is switched off and a LogCapture inspects the messages instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(ResourcesTest, PathsThatLeaveTheRootAreRefused) {
    // A safe path is relative and made of plain, non-empty segments. "a/../../b" fails for its
    // dots, "a//b" and "trailing/" for an empty segment.
    struct Case {
        const char* path;
        bool safe;
    };
    const Case cases[] = {
        {"TableDatas/HeroData", true}, {"a", true},          {"", false},         {"/etc/passwd", false},
        {"../secret", false},          {"a/../../b", false}, {"a/./b", false},    {"a//b", false},
        {"a\\b", false},               {"C:/x", false},      {"trailing/", false}, {"..", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Resources::IsSafePath(c.path), c.safe) << c.path;
    // Silences only the console; the capture still receives the expected error. It is switched
    // back on at the end because the setting is global.
    Log::SetConsoleEnabled(false);
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("../CMakeLists").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused a path outside the resource root"));
    Log::SetConsoleEnabled(true);
}

TEST(ResourcesTest, TextAssetsByPathAndFolderListingInOrdinalOrder) {
    const fs::path root = fs::path(VARNHOLT_TEST_BINARY_DIR) / "resources-test";
    // Clears what an interrupted earlier run may have left, which would change the listing count.
    fs::remove_all(root);
    fs::create_directories(root / "Folder");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read.
    std::ofstream(root / "Folder" / "b.json") << "[2]";
    std::ofstream(root / "Folder" / "B.txt") << "upper";
    std::ofstream(root / "Folder" / "a.json") << "[1]";
    std::ofstream(root / "Folder" / "skip.png") << "x";
    // The root is static state shared by the whole process, so the old one is kept for restoring.
    const fs::path previous = Resources::Root();
    Resources::SetRoot(root);
    // Paths carry no extension: "Folder/a" finds a.json.
    EXPECT_EQ(Resources::LoadText("Folder/a").value_or(""), "[1]");
    EXPECT_FALSE(Resources::LoadText("Folder/missing").has_value());
    const auto all = Resources::LoadAllText("Folder");
    // Four files exist, but skip.png is not a text asset and is left out of the listing.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "B");  // ordinal: upper case first
    EXPECT_EQ(all[1].name, "a");
    EXPECT_EQ(all[2].name, "b");
    EXPECT_TRUE(Resources::LoadAllText("NoSuchFolder").empty());
    Resources::SetRoot(previous);
    fs::remove_all(root);
}

// Links are followed before the root check: a link to a file or folder outside is refused with
// the path's log line, a link that stays inside works; a root that is itself a link works.
TEST(ResourcesTest, SymbolicLinksStayInsideTheRoot) {
    const fs::path base = fs::path(VARNHOLT_TEST_BINARY_DIR) / "resources-links";
    fs::remove_all(base);
    const fs::path real = base / "real-root";
    // Comparing the paths as plain strings would take "real-root-outside" for something below
    // "real-root"; the check has to work on whole path components.
    const fs::path outside = base / "real-root-outside";  // shares the root's name as a prefix
    fs::create_directories(real / "Folder");
    fs::create_directories(outside / "Dir");
    std::ofstream(real / "Folder" / "inside.json") << "[1]";
    std::ofstream(outside / "secret.json") << "[\"secret\"]";
    std::ofstream(outside / "Dir" / "a.json") << "[2]";
    // Four links: a file leading out, a file staying inside, a folder leading out, and a second
    // name for the root itself.
    fs::create_symlink(outside / "secret.json", real / "Folder" / "out.json");
    fs::create_symlink(real / "Folder" / "inside.json", real / "Folder" / "alias.json");
    fs::create_symlink(outside / "Dir", real / "OutDir");
    fs::create_symlink(real, base / "link-root");

    const fs::path previous = Resources::Root();
    Log::SetConsoleEnabled(false);
    // The same expectations must hold whether the root is given directly or through a link, so the
    // root has to be resolved just like the paths below it.
    for (const fs::path& root : {real, base / "link-root"}) {
        SCOPED_TRACE(root.string());
        Resources::SetRoot(root);
        LogCapture log;
        EXPECT_EQ(Resources::LoadText("Folder/alias").value_or(""), "[1]");
        EXPECT_EQ(Resources::LoadText("Folder/inside").value_or(""), "[1]");
        // Has to come before the refused loads, since the capture keeps collecting and would then
        // count their errors.
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_FALSE(Resources::LoadText("Folder/out").has_value());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "refused a path outside the resource root: Folder/out"));
        const auto all = Resources::LoadAllText("Folder");
        ASSERT_EQ(all.size(), 2u);  // alias and inside, not out
        EXPECT_EQ(all[0].name, "alias");
        EXPECT_TRUE(Resources::LoadAllText("OutDir").empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "refused a path outside the resource root: OutDir"));
        EXPECT_FALSE(Resources::IsInsideRoot(outside / "secret.json"));
        EXPECT_TRUE(Resources::IsInsideRoot(real / "Folder" / "inside.json"));
    }
    Log::SetConsoleEnabled(true);
    Resources::SetRoot(previous);
    fs::remove_all(base);
}

TEST(ResourcesTest, TemplatesKeepTheirIdentityAndCloneNames) {
    Resources::RegisterTemplate("Tests/Assets/Thing", [](Transform*) { return nullptr; });
    const Template* first = Resources::LoadTemplate("Tests/Assets/Thing");
    ASSERT_NE(first, nullptr);
    // The name is the last segment of the registered path.
    EXPECT_EQ(first->name, "Thing");
    Resources::RegisterTemplate("Tests/Assets/Thing", [](Transform*) { return nullptr; });
    // Registering the path again must update the template in place: pointers obtained earlier stay
    // usable and compare equal.
    EXPECT_EQ(Resources::LoadTemplate("Tests/Assets/Thing"), first);
    Resources::UnregisterTemplate("Tests/Assets/Thing");
    EXPECT_FALSE(Resources::HasTemplate("Tests/Assets/Thing"));
    EXPECT_EQ(Resources::LoadTemplate("Tests/Assets/Thing"), nullptr);  // a lookup misses it
    Log::SetConsoleEnabled(false);
    EXPECT_EQ(Instantiate("Tests/Assets/Thing"), nullptr);
    Log::SetConsoleEnabled(true);
    // Registered again, it is the same template as before.
    Resources::RegisterTemplate("Tests/Assets/Thing", [](Transform*) { return nullptr; });
    // The address survives even an unregister in between, so a pointer kept by a caller matches
    // again once the path is back.
    EXPECT_EQ(Resources::LoadTemplate("Tests/Assets/Thing"), first);
    // Leaves the shared registry without the test path for whatever runs next.
    Resources::UnregisterTemplate("Tests/Assets/Thing");
}

}  // namespace
