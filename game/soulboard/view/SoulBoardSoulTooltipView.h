/*
 * Declares a tooltip panel with a title, a body and a list of objects that give way while it is
 * up. Show and Hide drive it, and PlayIdle resets it without a closing animation.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AnimationPlayer;
class GameObject;
}
namespace DRUV_table::Localization {
class BaseTextFont;
}

namespace Game::InGame::SoulBoard {

// The soul tooltip panel: a localized title and a literal description.
class SoulBoardSoulTooltipView : public engine::Component {
public:
    static constexpr const char* AnimStateIdle = "Idle";
    static constexpr const char* AnimStateShow = "Show";
    static constexpr const char* AnimStateHide = "Hide";

    engine::Ref<engine::AnimationPlayer> _animator;
    engine::Ref<engine::GameObject> _root;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _titleText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _contentText;
    std::vector<engine::Ref<engine::GameObject>> _objectsToHideWhileShown;

    engine::GameObject* PanelRoot() const;
    bool IsShown() const { return _isShown; }

    // The title is always treated as a localization key. contentIsLiteral says whether content is
    // finished text (true) or a key as well (false).
    void Show(const std::string& titleLocalizationKey, const std::string& content, bool contentIsLiteral);
    void Hide();
    void PlayIdle();

    void Awake() override;
    void OnDisable() override;

private:
    void RestoreHiddenObjects();
    void PlayState(const char* state);

    bool _isShown = false;
    // Runs parallel to _objectsToHideWhileShown by index; true marks an object this view switched
    // off and still has to restore.
    std::vector<bool> _didHideObjectScratch;
};

}  // namespace Game::InGame::SoulBoard
