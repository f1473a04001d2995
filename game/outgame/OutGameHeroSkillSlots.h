#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AnimationPlayer;
class Image;
class Sprite;
}  // namespace engine
namespace DRUV_UI {
class UIButton;
}
namespace DRUV_table::Data {
struct HeroData;
struct SkillData;
}  // namespace DRUV_table::Data
namespace DRUV_table::Localization {
class BaseTextFont;
}

namespace Game::OutGame::Popups {

// The hero detail popup's class buff icon.
class OutGameHeroBuffSlotView : public engine::Component {
public:
    engine::Ref<DRUV_UI::UIButton> _button;
    engine::Ref<engine::Image> _buffIconImage;

    DRUV_UI::UIButton* Button() const { return _button.get(); }
    engine::Image* BuffIconImage() const { return _buffIconImage.get(); }

    void BindFromHeroBuff(const DRUV_table::Data::HeroData* hero);
    // Interactable; covered when not owned.
    void ApplyBuffSlotState(bool owned = true);
    void ApplyBuffSlotUnlocked(bool owned) { ApplyBuffSlotState(owned); }
    void ClearBuffSlot();
    void ClearBuffIcon() { ClearBuffSlot(); }
    void SetBuffSprite(std::shared_ptr<engine::Sprite> sprite);
};

// One of the hero detail popup's three skill icons.
class OutGameHeroSkillSlotView : public engine::Component {
public:
    engine::Ref<DRUV_UI::UIButton> _button;
    engine::Ref<engine::Image> _skillIconImage;

    DRUV_UI::UIButton* Button() const { return _button.get(); }
    engine::Image* SkillIconImage() const { return _skillIconImage.get(); }

    void BindFromSkillData(const DRUV_table::Data::SkillData* skill);
    void ApplySkillSlotCoverAndInteractable(bool cover, bool interactable);
    void ApplySkillSlotUnlocked(bool unlocked) { ApplySkillSlotCoverAndInteractable(!unlocked, unlocked); }
    void ClearSkillSlot();
    void ClearSkillIcon() { ClearSkillSlot(); }
    void SetSkillSprite(std::shared_ptr<engine::Sprite> sprite);
};

// The one tooltip the buff and skill icons show while pressed. It never takes the pointer.
class OutGameHeroSkillBuffTooltipView : public engine::Component {
public:
    static constexpr const char* AnimStateIdle = "Idle";
    static constexpr const char* AnimStateShow = "Show";
    static constexpr const char* AnimStateHide = "Hide";

    engine::Ref<engine::AnimationPlayer> _animator;  // the tooltip's own when unset
    engine::Ref<DRUV_table::Localization::BaseTextFont> _nameText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _descriptionText;

    void Show(const std::optional<std::string>& nameKey, const std::optional<std::string>& descriptionKey,
              const std::optional<std::string>& formatArgument);
    void Hide();
    void PlayIdle();
    bool IsAlive() const { return engine::Object::IsAlive(); }
    bool IsShown() const { return _isShown; }

    void Awake() override;

private:
    void PlayState(const char* state);

    bool _isShown = false;
};

// Format arguments of the buff and skill descriptions.
class OutGameHeroSkillBuffTooltipFormatHelper {
public:
    // The hero class ability's value at full strength, as its description shows it.
    static bool TryGetBuffDescFormatArg(const DRUV_table::Data::HeroData* hero, std::optional<std::string>& text);
    // StateCount as an integer text when the skill applies a state with a positive count.
    static bool TryGetSkillDescFormatArg(const DRUV_table::Data::SkillData* skill, std::optional<std::string>& text);
};

}  // namespace Game::OutGame::Popups
