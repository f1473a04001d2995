#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/data/AbilitySoulData.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/ItemData.h"
#include "game/data/PurchaseTable.h"
#include "game/data/RelicData.h"
#include "game/data/ResourcePathTable.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/uikit/InGameTableSpriteHelper.h"
#include "game/uikit/TableArt.h"
#include "game/uikit/UiKitTemplates.h"
#include "tests/engine/core/TestWorld.h"

using namespace engine;
using DRUV_UI::TableArt;
using Game::InGame::InGameTableSpriteHelper;

namespace {

// A digest of a picture's pixels: two icons with the same digest look the same.
uint64_t Digest(const Sprite& sprite) {
    uint64_t h = 1469598103934665603ull;
    const Texture& t = *sprite.texture;
    for (int y = 0; y < t.height(); y += 2)
        for (int x = 0; x < t.width(); x += 2) {
            const Color c = t.GetPixel(x, y);
            for (float ch : {c.r, c.g, c.b, c.a}) {
                h ^= static_cast<uint64_t>(ch * 255.0f + 0.5f);
                h *= 1099511628211ull;
            }
        }
    return h;
}

class TableArtTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
        DRUV_UI::RegisterUiKitTemplates();
        data = Game::GameDataManager::Instance();
        ASSERT_NE(data, nullptr);
    }
    // The icon the game shows for a row while its atlas has no art: drawn, never a lettered stand-in.
    std::shared_ptr<Sprite> Shown(const std::string& atlas, const std::string& icon) {
        auto sprite = InGameTableSpriteHelper::TryGetSprite(atlas, icon);
        EXPECT_NE(sprite, nullptr) << icon;
        if (sprite) {
            EXPECT_FALSE(sprite->isPlaceholder) << icon << " shows a generated label";
        }
        return sprite;
    }
    Game::GameDataManager* data = nullptr;
};

// Battle, boss, rest, shop and event nodes each show their own picture.
TEST_F(TableArtTest, EachMapNodeKindGetsItsOwnPicture) {
    const struct {
        const char* row;
        const char* glyph;
    } cases[] = {{"Node_Normal_Battle", "swords"}, {"Node_Boss_Battle", "crowned_skull"}, {"Node_Rest", "campfire"},
                 {"Node_Shop", "coin_bag"}, {"Node_Event", "question"}};
    std::set<uint64_t> pictures;
    for (const auto& c : cases) {
        const auto row = data->GetDataByStringId<DRUV_table::Data::ResourcePathTable>(c.row);
        ASSERT_NE(row, nullptr) << c.row;
        EXPECT_EQ(TableArt::GlyphOf(row->IconPath), c.glyph) << c.row;
        const auto sprite = Shown(row->SpriteAtlas, row->IconPath);
        if (sprite) pictures.insert(Digest(*sprite));
    }
    EXPECT_EQ(pictures.size(), std::size(cases));
}

// Every soul, item, relic, hero portrait, class buff, hero skill and stage of the shipped tables shows a
// drawn picture, and no two rows of one kind look alike.
TEST_F(TableArtTest, EveryTableRowHasADrawnPictureOfItsOwn) {
    std::map<std::string, std::set<uint64_t>> seen;
    std::map<std::string, int> rows;
    auto check = [&](const std::string& kind, const std::string& atlas, const std::string& icon) {
        ++rows[kind];
        EXPECT_FALSE(TableArt::GlyphOf(icon).empty()) << icon;
        if (const auto sprite = Shown(atlas, icon)) {
            EXPECT_TRUE(seen[kind].insert(Digest(*sprite)).second) << icon << " looks like another " << kind;
        }
    };
    for (const auto& row : data->GetAllData<DRUV_table::Data::AbilitySoulData>()) check("soul", row->SpriteAtlas, row->IconPath);
    for (const auto& row : data->GetAllData<DRUV_table::Data::ItemData>()) check("item", row->SpriteAtlas, row->IconPath);
    std::set<std::string> relics;
    for (const auto& row : data->GetAllData<DRUV_table::Data::RelicData>())
        if (relics.insert(row->IconPath).second) check("relic", row->SpriteAtlas, row->IconPath);
    for (const auto& row : data->GetAllData<DRUV_table::Data::HeroData>()) {
        check("hero", row->SpriteAtlas, row->IconPath);
        check("class buff", row->SpriteAtlas, row->IconBuffPath);
    }
    for (const auto& row : data->GetAllData<DRUV_table::Data::SkillData>()) check("skill", row->SpriteAtlas, row->IconPath);
    for (const auto& row : data->GetAllData<DRUV_table::Data::StageData>()) check("stage", row->SpriteAtlas, row->IconPath);
    EXPECT_EQ(rows["soul"], 21);
    EXPECT_EQ(rows["item"], 18);
    EXPECT_EQ(rows["relic"], 13);
    EXPECT_EQ(rows["hero"], 11);
    EXPECT_EQ(rows["skill"], 33);
    EXPECT_EQ(rows["stage"], 5);
}

// Shop packs are coin or gem piles that grow with the amount; the shards and the ad marker have
// their own pictures.
TEST_F(TableArtTest, PacksGrowWithTheirAmountAndShardsAndAdsHavePictures) {
    EXPECT_EQ(TableArt::GlyphOf("Coin_Small"), "coins_3");
    EXPECT_EQ(TableArt::GlyphOf("Coin_Pouch"), "coins_6");
    EXPECT_EQ(TableArt::GlyphOf("Coin_Chest"), "coins_10");
    EXPECT_EQ(TableArt::GlyphOf("Gem_Small"), "gems_3");
    EXPECT_EQ(TableArt::GlyphOf("Gem_Handful"), "gems_6");
    EXPECT_EQ(TableArt::GlyphOf("Gem_Sack"), "gems_10");
    std::set<uint64_t> pictures;
    for (const auto& row : data->GetAllData<DRUV_table::Data::PurchaseTable>()) {
        const auto sprite = Shown(row->SpriteAtlas, row->IconPath);
        if (sprite) pictures.insert(Digest(*sprite));
    }
    EXPECT_EQ(pictures.size(), 9u);  // three coin piles, three gem piles, hero and relic shards, stamina
    for (const char* id : {"Ads", "HeroShard", "RelicShard"}) {
        const auto row = data->GetDataByStringId<DRUV_table::Data::ResourcePathTable>(id);
        ASSERT_NE(row, nullptr) << id;
        Shown(row->SpriteAtlas, row->IconPath);
    }
    EXPECT_EQ(TableArt::GlyphOf("G_05_Ads"), "play");
    // A name no table uses has no drawn picture.
    EXPECT_EQ(TableArt::ForIcon("Nothing_99"), nullptr);
    EXPECT_EQ(TableArt::GlyphOf("Nothing_99"), "");
}

}  // namespace
