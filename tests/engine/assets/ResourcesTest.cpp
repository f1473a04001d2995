#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(ResourcesTest, PathsThatLeaveTheRootAreRefused) {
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
    Log::SetConsoleEnabled(false);
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("../CMakeLists").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused a path outside the resource root"));
    Log::SetConsoleEnabled(true);
}

TEST(ResourcesTest, TextAssetsByPathAndFolderListingInOrdinalOrder) {
    const fs::path root = fs::path(VARNHOLT_TEST_BINARY_DIR) / "resources-test";
    fs::remove_all(root);
    fs::create_directories(root / "Folder");
    std::ofstream(root / "Folder" / "b.json") << "[2]";
    std::ofstream(root / "Folder" / "B.txt") << "upper";
    std::ofstream(root / "Folder" / "a.json") << "[1]";
    std::ofstream(root / "Folder" / "skip.png") << "x";
    const fs::path previous = Resources::Root();
    Resources::SetRoot(root);
    EXPECT_EQ(Resources::LoadText("Folder/a").value_or(""), "[1]");
    EXPECT_FALSE(Resources::LoadText("Folder/missing").has_value());
    const auto all = Resources::LoadAllText("Folder");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "B");  // ordinal: upper case first
    EXPECT_EQ(all[1].name, "a");
    EXPECT_EQ(all[2].name, "b");
    EXPECT_TRUE(Resources::LoadAllText("NoSuchFolder").empty());
    Resources::SetRoot(previous);
    fs::remove_all(root);
}

TEST(ResourcesTest, TemplatesKeepTheirIdentityAndCloneNames) {
    Resources::RegisterTemplate("Tests/Assets/Thing", [](Transform*) { return nullptr; });
    const Template* first = Resources::LoadTemplate("Tests/Assets/Thing");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "Thing");
    Resources::RegisterTemplate("Tests/Assets/Thing", [](Transform*) { return nullptr; });
    EXPECT_EQ(Resources::LoadTemplate("Tests/Assets/Thing"), first);
    Resources::UnregisterTemplate("Tests/Assets/Thing");
    EXPECT_FALSE(Resources::HasTemplate("Tests/Assets/Thing"));
    Log::SetConsoleEnabled(false);
    EXPECT_EQ(Instantiate("Tests/Assets/Thing"), nullptr);
    Log::SetConsoleEnabled(true);
}

}  // namespace
