/*
 * Declares a shared tooltip base and two thin views over it, one for heroes and one for monsters.
 * Each derived view has its own Show, which takes the unit's data, fills the texts through the
 * protected helpers and finishes with MarkShown; hiding and idling come from the base. The shown
 * flag and the common references live in the base. A derived AutoResolveReferences adds its own
 * lookups and has to call the base version, which fills the rest.
 */
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AnimationPlayer;
class GameObject;
class Transform;
}
namespace DRUV_table::Data {
struct HeroData;
struct MonsterData;
}
namespace DRUV_table::Localization {
class BaseTextFont;
}
namespace Game::InGame::Hero {
class RuntimeHero;
}
namespace Game::InGame::Monster {
class RuntimeMonster;
}

namespace Game::InGame::Battle {

// What a field tooltip panel shares: its "Idle", "Show" and "Hide" states (which carry its
// visibility; hiding never deactivates the panel root), the name, the three stat texts and
// three skill rows, found by name under the panel when not wired.
class FieldUnitTooltipViewBase : public engine::Component {
public:
    static constexpr const char* AnimStateIdle = "Idle";
    static constexpr const char* AnimStateShow = "Show";
    static constexpr const char* AnimStateHide = "Hide";
    // Also fixes which row names are searched for: numbers 01 to 03.
    static constexpr int MaxSkillSlotCount = 3;

    engine::Ref<engine::AnimationPlayer> _statePlayer;
    // When null, the component's own object is the panel.
    engine::Ref<engine::GameObject> _root;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _nameText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _hpText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _attackText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _damageReductionText;
    // Indexed by slot, in step with _skillDescTexts; EnsureSkillArrays sizes both before they are
    // used.
    std::vector<engine::Ref<engine::GameObject>> _skillRoots;
    std::vector<engine::Ref<DRUV_table::Localization::BaseTextFont>> _skillDescTexts;

    engine::GameObject* PanelRoot() const;
    // Follows the calls, not the animation: it is false as soon as Hide starts the hide state.
    bool IsShown() const { return _isShown; }
    void Hide();
    void HideImmediate();
    void PlayIdle();

    // "{0}%" of the ratio clamped to 0..1, rounded half to even.
    static std::string FormatDamageReductionPercent(float damageReductionRatio);
    static std::string FormatStat(float value);

    void Awake() override;

protected:
    // Runs from Awake, Show and each PlayAnimation, so an override should fill only the references
    // that are still empty.
    virtual void AutoResolveReferences();
    // The base compares this with "Hero" to decide whether the hero skill row names may be tried.
    virtual const char* NameChildName() const = 0;
    void PlayAnimation(const char* stateName);
    void MarkShown();
    void ApplyStats(float maxHp, float attack, float damageReductionRatio);
    // formatArg is ignored unless withArgument is true.
    void ApplySkillRow(int index, const std::string& key, const std::string& formatArg, bool withArgument);
    void ApplyLocalizedText(DRUV_table::Localization::BaseTextFont* text, const std::string& key);
    void ApplyDisplayText(DRUV_table::Localization::BaseTextFont* text, const std::string& literal);
    engine::Transform* FindChildRecursive(engine::Transform* root, const std::string& childName) const;
    DRUV_table::Localization::BaseTextFont* FindFirstTextUnderChild(const std::string& childName) const;
    void EnsureSkillArrays();

    bool _isShown = false;
};

class HeroTooltipView : public FieldUnitTooltipViewBase {
public:
    void Show(const DRUV_table::Data::HeroData* heroData, const Hero::RuntimeHero* runtimeHero,
              const std::vector<std::string>& skillDescLocalizationKeys, const std::vector<std::string>& skillDescFormatArgs);

protected:
    void AutoResolveReferences() override;
    const char* NameChildName() const override { return "Hero"; }
};

class MonsterTooltipView : public FieldUnitTooltipViewBase {
public:
    // Matched against the end of the trimmed monster id, case included.
    static constexpr const char* AtkBoostedSuffix = "_A";
    static constexpr const char* DefBoostedSuffix = "_D";
    static constexpr const char* AtkBoostedObjectName = "ATK Boosted";
    static constexpr const char* DefBoostedObjectName = "DEF Boosted";

    engine::Ref<engine::GameObject> _descRoot;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _descText;
    // Found under the panel by AtkBoostedObjectName when not wired; a panel without the badge
    // simply shows none.
    engine::Ref<engine::GameObject> _atkBoostedRoot;
    engine::Ref<engine::GameObject> _defBoostedRoot;

    void Show(const DRUV_table::Data::MonsterData* monsterData, const Monster::RuntimeMonster* runtimeMonster,
              const std::vector<std::string>& skillDescLocalizationKeys);
    static bool IsAtkBoostedVariant(const std::string& monsterStringId);
    static bool IsDefBoostedVariant(const std::string& monsterStringId);

    void Awake() override;

protected:
    void AutoResolveReferences() override;
    const char* NameChildName() const override { return "Monster"; }
    void ApplyBoostedBadges(const std::string& monsterStringId);
};

}  // namespace Game::InGame::Battle
