/*
 * Checks the labels and colours that PlaceholderArt gives to table icons while a GameDataManager
 * is running on the test assets. The fixture adds the manager to a fresh object, and the tests
 * read its rows and look up the names found in them. Expected colours come from the hero theme
 * catalog, or from a rarity colour shaded by the row id. The colour test ends by destroying the
 * manager, so its checks on rows have to come first.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>
#include <cmath>

#include "DataTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "game/data/AbilitySoulData.h"
#include "game/data/CommonPreset.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/ItemData.h"
#include "game/data/MonsterData.h"
#include "game/data/ResourcePathTable.h"
#include "game/data/TableIconArt.h"
#include "game/data/catalogs/hero/HeroSoulThemeColorCatalog.h"
#include "tests/engine/core/TestWorld.h"

using engine::Color;
using engine::PlaceholderArt;
using Game::TableIconArt;

namespace {

class TableIconArtTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        data = engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
    }
    // As a member it is constructed before SetUp runs, so the asset root is in place by the time
    // the manager is added.
    ScopedResourceRoot root_{VARNHOLT_TEST_ASSETS};
    // Borrowed from the object that holds the component; not to be used once that object has been
    // destroyed.
    Game::GameDataManager* data = nullptr;
};

// Within each kind no two rows share an icon: their labels differ, whatever their colours.
template <class Row>
void ExpectOwnLabels(Game::GameDataManager* data, const char* kind) {
    std::map<std::string, std::string> owners;
    for (const auto& row : data->GetAllData<Row>()) {
        if (row->IconPath.empty()) continue;
        const std::string label = PlaceholderArt::Label(row->IconPath);
        // On a repeated label emplace keeps the existing entry, so `it` names the first row that
        // used it.
        const auto [it, fresh] = owners.emplace(label, row->StringId);
        EXPECT_TRUE(fresh || it->second == row->StringId) << kind << " " << row->StringId << " shares " << label
                                                          << " with " << it->second;
    }
    // Keeps the check from passing on an empty table, where the loop would compare nothing.
    EXPECT_GT(owners.size(), 1u) << kind;
}

TEST_F(TableIconArtTest, EveryShippedRowHasItsOwnGlyph) {
    ExpectOwnLabels<DRUV_table::Data::HeroData>(data, "hero");
    ExpectOwnLabels<DRUV_table::Data::AbilitySoulData>(data, "soul");
    ExpectOwnLabels<DRUV_table::Data::ItemData>(data, "item");
    ExpectOwnLabels<DRUV_table::Data::MonsterData>(data, "monster");
}

TEST_F(TableIconArtTest, ColoursComeFromThemeAndRarity) {
    for (const auto& hero : data->GetAllData<DRUV_table::Data::HeroData>()) {
        const Color theme = Game::Catalogs::Hero::HeroSoulThemeColorCatalog::GetThemeColor(hero.get());
        EXPECT_EQ(PlaceholderArt::ColorFor(hero->IconPath), theme) << hero->StringId;
        EXPECT_EQ(PlaceholderArt::ColorFor(hero->IconBuffPath), theme) << hero->StringId;
    }
    for (const auto& soul : data->GetAllData<DRUV_table::Data::AbilitySoulData>()) {
        const auto base = TableIconArt::RarityColor(soul->Rarity);
        ASSERT_TRUE(base) << soul->StringId << " " << soul->Rarity;
        // Reading *base relies on the ASSERT above, which leaves the test when the rarity word is
        // unknown.
        EXPECT_EQ(PlaceholderArt::ColorFor(soul->IconPath), TableIconArt::ShadeForId(*base, soul->StringId));
    }
    for (const auto& monster : data->GetAllData<DRUV_table::Data::MonsterData>()) {
        const auto base = TableIconArt::RarityColor(monster->Mon_Rarity);
        ASSERT_TRUE(base) << monster->StringId;
        // Monsters are looked up by their id, where heroes and souls go by icon path.
        EXPECT_EQ(PlaceholderArt::ColorFor(monster->StringId), TableIconArt::ShadeForId(*base, monster->StringId));
    }
    // Rarities read apart; a name outside the tables keeps its own derived colour.
    std::set<std::tuple<float, float, float>> rarities;
    for (const char* word : {"Common", "Rare", "Epic", "Legendary", "Mythic", "normal", "ELITE", "Boss"}) {
        const auto c = TableIconArt::RarityColor(word);
        ASSERT_TRUE(c) << word;
        rarities.insert({c->r, c->g, c->b});
    }
    // Equal colours would merge in the set, so a size of 8 means that no two words share one.
    EXPECT_EQ(rarities.size(), 8u);
    EXPECT_FALSE(TableIconArt::RarityColor("Ultra"));
    const Color outside = PlaceholderArt::ColorFor("Not_A_Row_01");
    engine::Destroy(data->gameObject());
    // The step lets the destruction take effect before the colours are read again.
    engine::World::Step(1.0 / 60);
    EXPECT_EQ(PlaceholderArt::ColorFor("Not_A_Row_01"), outside);
    EXPECT_NE(PlaceholderArt::ColorFor("Hero_10"),
              DRUV_Data::CommonPreset::HexToColor(DRUV_Data::CommonPreset::Hero_10));  // uninstalled with its tables
}

TEST_F(TableIconArtTest, MapNodeKindsReadApartByColour) {
    std::vector<std::pair<std::string, Color>> nodes;
    for (const auto& row : data->GetAllData<DRUV_table::Data::ResourcePathTable>()) {
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test.
        if (row->StringId.rfind("Node_", 0) == 0) nodes.emplace_back(row->StringId, PlaceholderArt::ColorFor(row->IconPath));
    }
    ASSERT_EQ(nodes.size(), 5u);
    for (size_t i = 0; i < nodes.size(); ++i) {
        for (size_t j = i + 1; j < nodes.size(); ++j) {
            const Color a = nodes[i].second, b = nodes[j].second;
            // Sum of the channel differences: 0.2 in each of three channels gives 0.6 and passes,
            // while 0.2 in two gives 0.4 and fails.
            const float distance = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            EXPECT_GT(distance, 0.5f) << nodes[i].first << " and " << nodes[j].first << " look alike";
        }
    }
}

}  // namespace
