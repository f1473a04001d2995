#pragma once
#include <vector>
#include <climits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/battle/bridges/UnitWidgetViews.h"

namespace engine {
class GameObject;
class Slider;
class Transform;
}
namespace DRUV_table::Localization {
class BaseTextFont;
}

namespace Game::InGame::Battle {

// A unit's attack or skill cooldown bar: a slider from 0 to 1 that takes no input.
class UnitWorldCooldownBarView : public engine::Component, public IUnitCooldownBarView {
public:
    engine::Ref<engine::GameObject> _root;        // own object when unset
    engine::Ref<engine::Slider> _cooldownSlider;  // first in the children when unset

    void Awake() override { ResolveReferences(); }
    void UpdateProgress01(float chargeProgress01) override;
    void SetVisible(bool active) override;
    void ResetBar() override;

private:
    void ResolveReferences();
};

// A unit's health bar with its "current/max" text.
class UnitWorldHpBarView : public engine::Component, public IUnitHpBarView {
public:
    engine::Ref<engine::GameObject> _root;
    engine::Ref<engine::Slider> _hpSlider;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _hpText;
    int _lastDisplayedCurrentHp = INT_MIN;  // INT_MIN: nothing shown yet
    int _lastDisplayedMaxHp = INT_MIN;

    void Awake() override { ResolveReferences(); }
    void OnEnable() override;
    void OnDisable() override;
    void UpdateHp(float current, float max) override;
    void SetVisible(bool active) override;
    void ResetBar() override;

    // The health bars shown now, in the order they appeared (weak handles: a destroyed bar reads
    // as absent); the damage numbers keep clear of them.
    static const std::vector<engine::Ref<UnitWorldHpBarView>>& ShownBars();

private:
    void ResolveReferences();
    void UpdateHpText(float current, float max);
    // The last health given to the text and its whole numbers.
    struct HpTextInputs {
        bool valid = false;
        float current = 0.0f, max = 0.0f;
        int wholeCurrent = 0, wholeMax = 0;
    };
    HpTextInputs _hpTextInputs;
};

// A health bar drawn with two sprites; the fill's horizontal scale follows the health.
class SpriteHPBar : public engine::Component {
public:
    engine::Ref<engine::Transform> backgroundSprite;
    engine::Ref<engine::Transform> fillSprite;
    engine::Vector3 fillInitialScale = engine::Vector3::One();

    void Awake() override;
    void UpdateHP(float current, float max);
    void SetActive(bool active);
    void ResetBar();
};

}  // namespace Game::InGame::Battle
