/*
 * Checks which tooltip presenter a battle session host holds once it exists, using a table of four
 * scene layouts. Each row rebuilds the world, places the tooltip object and perhaps a presenter,
 * and adds the host last, because the host's choice is read straight after that. The result is
 * compared with the presenter on the object or with the one placed elsewhere.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/battle/session/InGameBattleSessionHost.h"
#include "game/presentation/tooltip/FieldUnitTooltipOverlayPresenter.h"
#include "tests/engine/core/TestWorld.h"

namespace {

using Game::InGame::Battle::FieldUnitTooltipOverlayPresenter;
using Game::InGame::Battle::IFieldUnitTooltipPresenter;
using Game::InGame::Battle::InGameBattleSessionHost;

class FieldTooltipHostTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Has to come before a host is created: the first row has no presenter in the scene and
        // relies on one being made.
        FieldUnitTooltipOverlayPresenter::RegisterAsFieldTooltipFactory();
    }
};

// The wave session takes the scene's presenter (inactive ones too); without one, the scene object
// "MonsterTooltip" and its presenter, which is added when the object has none.
TEST_F(FieldTooltipHostTest, TheSessionFallsBackToTheMonsterTooltipObject) {
    enum class Existing { None, OnTooltipObject, InactiveElsewhere };
    const struct {
        const char* name;
        const char* objectName;
        Existing existing;
        bool expectOnObject;  // the presenter found is the object's own
    } rows[] = {
        {"object without presenter", "MonsterTooltip", Existing::None, true},
        {"object with presenter", "MonsterTooltip", Existing::OnTooltipObject, true},
        {"presenter elsewhere", "MonsterTooltip", Existing::InactiveElsewhere, false},
        {"no tooltip object", "Tooltips", Existing::None, false},
    };
    for (const auto& row : rows) {
        // Objects of the previous row must be gone, or the host could find their presenter
        // instead.
        engine::World::Reset();
        engine::GameObject* object = engine::GameObject::Create(row.objectName);
        FieldUnitTooltipOverlayPresenter* own =
            row.existing == Existing::OnTooltipObject ? object->AddComponent<FieldUnitTooltipOverlayPresenter>() : nullptr;
        FieldUnitTooltipOverlayPresenter* elsewhere = nullptr;
        if (row.existing == Existing::InactiveElsewhere) {
            engine::GameObject* other = engine::GameObject::Create("FieldTooltips");
            elsewhere = other->AddComponent<FieldUnitTooltipOverlayPresenter>();
            other->SetActive(false);
        }
        auto* host = engine::GameObject::Create("InGameBattle")->AddComponent<InGameBattleSessionHost>();
        // No frame is stepped before this read, so the host must have resolved its presenter while
        // it was being added.
        IFieldUnitTooltipPresenter* found = host->_fieldUnitTooltipOverlayPresenter.get();
        auto* onObject = object->GetComponent<FieldUnitTooltipOverlayPresenter>();
        if (row.expectOnObject) {
            ASSERT_NE(onObject, nullptr) << row.name;
            EXPECT_EQ(found, static_cast<IFieldUnitTooltipPresenter*>(onObject)) << row.name;
            if (own) {
                EXPECT_EQ(onObject, own) << row.name;
            }
            // Holds for both rows that reach it: a missing presenter is added once, an existing
            // one is reused.
            EXPECT_EQ(object->GetComponents<FieldUnitTooltipOverlayPresenter>().size(), 1u) << row.name;
        } else {
            EXPECT_EQ(onObject, nullptr) << row.name;
            // In the last row elsewhere is null, so this also demands that the host found nothing.
            EXPECT_EQ(found, static_cast<IFieldUnitTooltipPresenter*>(elsewhere)) << row.name;
        }
    }
}

}  // namespace
