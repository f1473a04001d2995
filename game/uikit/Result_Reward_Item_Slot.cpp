/*
 * Fills one reward slot and plays its appearance. The SetRewardItem variants store the id and
 * count, then push icon, count and name to whichever widgets are assigned. PlayShow starts the
 * animation, and its end event comes back through the handler added in BindAnimator to
 * OnShowAnimationEnd, which runs the stored callback once.
 */
#include "game/uikit/Result_Reward_Item_Slot.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/uikit/RewardNames.h"

namespace Game::InGame::UI {

using DRUV_Data::CommonPreset;

void Result_Reward_Item_Slot::Awake() { BindAnimator(); }

// Called from Awake and again from PlayShow, so an animator assigned after Awake is still bound.
// _boundAnimator keeps the handler from being added twice to the same player.
void Result_Reward_Item_Slot::BindAnimator() {
    engine::AnimationPlayer* a = _animator.get();
    if (!a || a == _boundAnimator) return;
    _boundAnimator = a;
    // The handler goes through a Ref, so an event that arrives after the slot is gone does
    // nothing.
    engine::Ref<Result_Reward_Item_Slot> self(this);
    a->AddEventHandler("OnShowAnimationEnd", this, [self](const engine::AnimationEvent&) {
        if (Result_Reward_Item_Slot* slot = self.get()) slot->OnShowAnimationEnd();
    });
}

void Result_Reward_Item_Slot::SetRewardItem(const std::string& itemId, int32_t count) {
    _itemId = itemId;
    _itemCount = count;
    UpdateIcon();
    UpdateCountText();
    UpdateNameText();
}

void Result_Reward_Item_Slot::SetRewardItem(std::shared_ptr<engine::Sprite> sprite, int32_t count) {
    // A ready sprite has no id to look a name up by, and the name is blanked below; a caller that
    // wants one calls SetRewardName afterwards.
    _itemId.clear();
    _itemCount = count;
    if (engine::Image* icon = _iconImage.get()) {
        // Must come before the move in the next statement, which leaves sprite null.
        icon->SetEnabled(sprite != nullptr);
        icon->SetSprite(std::move(sprite));
    }
    UpdateCountText();
    SetRewardName("");
}

void Result_Reward_Item_Slot::SetRewardItemFromAtlas(const std::string& atlasName, const std::string& spriteName,
                                                     int32_t count) {
    _itemId = spriteName;
    _itemCount = count;
    // An empty atlas name keeps the atlas set earlier, for example by SetItemAtlas.
    if (!atlasName.empty()) _itemAtlas = engine::SpriteAtlas::Load(CommonPreset::Format(CommonPreset::PathAtlas, atlasName));
    UpdateIcon();
    UpdateCountText();
    UpdateNameText();
}

void Result_Reward_Item_Slot::SetRewardName(const std::string& name) {
    if (DRUV_table::Localization::BaseTextFont* text = _nameText.get()) text->SetDisplayText(name);
}

void Result_Reward_Item_Slot::UpdateNameText() { SetRewardName(DRUV_UI::RewardNames::NameOf(_itemId)); }

void Result_Reward_Item_Slot::UpdateCount(int32_t count) {
    _itemCount = count;
    UpdateCountText();
}

void Result_Reward_Item_Slot::UpdateIcon() {
    engine::Image* icon = _iconImage.get();
    if (!icon) return;
    std::shared_ptr<engine::Sprite> sprite;
    if (!_itemId.empty()) {
        if (_itemAtlas) sprite = _itemAtlas->GetSprite(_itemId);
        // The slot's own atlas has priority and the fallback atlas is asked only on a miss. If
        // neither has the sprite, the image is disabled.
        if (!sprite) {
            const auto fallback =
                engine::SpriteAtlas::Load(CommonPreset::Format(CommonPreset::PathAtlas, FallbackAtlasName));
            sprite = fallback->GetSprite(_itemId);
        }
    }
    icon->SetEnabled(sprite != nullptr);
    icon->SetSprite(std::move(sprite));
}

void Result_Reward_Item_Slot::UpdateCountText() {
    DRUV_table::Localization::BaseTextFont* text = _countText.get();
    if (!text) return;
    // Zero and negative counts show no text, while a count of 1 is still written out.
    text->SetDisplayText(_itemCount <= 0 ? std::string() : CommonPreset::Format(CommonPreset::STR_COUNT, _itemCount));
}

void Result_Reward_Item_Slot::PlayShow() {
    BindAnimator();
    if (engine::AnimationPlayer* a = _animator.get()) a->Play("Show");
}

void Result_Reward_Item_Slot::OnShowAnimationEnd() {
    // Taken out and cleared before the call, so the callback can store a successor without it
    // being wiped, and a repeated event does not run it twice.
    std::function<void()> callback = std::move(_onShowEndCallback);
    _onShowEndCallback = nullptr;
    if (callback) callback();
}

}  // namespace Game::InGame::UI
