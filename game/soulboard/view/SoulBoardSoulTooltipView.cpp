/*
 * Fills and animates the soul tooltip panel, and switches chosen scene objects off while it is up.
 * Show records which objects it turned off, and Hide, PlayIdle and OnDisable all go through
 * RestoreHiddenObjects to bring those back. _isShown decides whether Hide plays the closing
 * animation or just returns to idle.
 */
#include "game/soulboard/view/SoulBoardSoulTooltipView.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/Graphic.h"
#include "game/data/BaseTextFont.h"
#include "game/data/DLocalization.h"

namespace Game::InGame::SoulBoard {

// Falls back to the component's own object, so the panel works without a wired root.
engine::GameObject* SoulBoardSoulTooltipView::PanelRoot() const {
    engine::GameObject* root = _root.get();
    return root ? root : gameObject();
}

void SoulBoardSoulTooltipView::Awake() {
    engine::GameObject* root = PanelRoot();
    // A wired animator wins; otherwise the panel root is searched before this object.
    if (!_animator) {
        auto* player = root->GetComponent<engine::AnimationPlayer>();
        if (!player) player = gameObject()->GetComponent<engine::AnimationPlayer>();
        _animator = player;
    }
    // The panel must not catch pointer events, or it would block the buttons lying beneath it.
    for (engine::Graphic* g : root->GetComponentsInChildren<engine::Graphic>(true)) g->raycastTarget = false;
    PlayIdle();
}

void SoulBoardSoulTooltipView::OnDisable() { RestoreHiddenObjects(); }

void SoulBoardSoulTooltipView::PlayState(const char* state) {
    engine::AnimationPlayer* player = _animator.get();
    if (player && player->isActiveAndEnabled()) player->Play(state, 0, 0.0f);
}

void SoulBoardSoulTooltipView::RestoreHiddenObjects() {
    // Clearing each flag makes a second call harmless: an object that other code has since
    // switched off is not switched on again.
    for (size_t i = 0; i < _didHideObjectScratch.size(); ++i) {
        if (!_didHideObjectScratch[i]) continue;
        if (i < _objectsToHideWhileShown.size()) {
            if (engine::GameObject* go = _objectsToHideWhileShown[i].get()) go->SetActive(true);
        }
        _didHideObjectScratch[i] = false;
    }
}

void SoulBoardSoulTooltipView::Show(const std::string& titleLocalizationKey, const std::string& content, bool contentIsLiteral) {
    if (!IsAlive()) return;
    const std::string title = engine::StringUtil::Trim(titleLocalizationKey);
    const std::string body = engine::StringUtil::Trim(content);
    if (title.empty() && body.empty()) {
        Hide();
        return;
    }
    const std::string language = DRUV_table::Locale::DLocalization::CurrentLanguage();
    if (auto* text = _titleText.get()) {
        // An empty string is not a usable key, so the field is blanked directly instead of going
        // through localization.
        if (title.empty()) {
            text->SetDisplayText("");
        } else {
            text->SetText(title);
        }
        text->SetFont(language);
    }
    if (auto* text = _contentText.get()) {
        if (body.empty()) {
            text->SetDisplayText("");
        } else if (contentIsLiteral) {
            text->SetDisplayText(body);
        } else {
            text->SetText(body);
        }
        text->SetFont(language);
    }
    _didHideObjectScratch.resize(_objectsToHideWhileShown.size(), false);
    for (size_t i = 0; i < _objectsToHideWhileShown.size(); ++i) {
        engine::GameObject* go = _objectsToHideWhileShown[i].get();
        if (!go) {
            _didHideObjectScratch[i] = false;
            continue;
        }
        // Only objects that are active now get flagged. With A active and B inactive the flags
        // become {true, false}. A second Show finds A already off and keeps its flag, so Hide
        // later restores A and leaves B off.
        if (go->activeSelf()) {
            go->SetActive(false);
            _didHideObjectScratch[i] = true;
        }
    }
    _isShown = true;
    PlayState(AnimStateShow);
}

void SoulBoardSoulTooltipView::Hide() {
    // Hiding a tooltip that is not up goes to idle, so the closing animation does not play for
    // nothing.
    if (!_isShown) {
        PlayIdle();
        return;
    }
    _isShown = false;
    RestoreHiddenObjects();
    PlayState(AnimStateHide);
}

void SoulBoardSoulTooltipView::PlayIdle() {
    _isShown = false;
    RestoreHiddenObjects();
    PlayState(AnimStateIdle);
}

}  // namespace Game::InGame::SoulBoard
