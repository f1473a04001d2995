#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class AnimationPlayer;
class Image;
class Sprite;
class SpriteAtlas;
}  // namespace engine

namespace DRUV_table::Localization {
class BaseTextFont;
}

namespace Game::InGame::UI {

// One received reward: an icon by sprite name (or a ready sprite) with an "x{0}" count and the
// table's name of what it grants (a hero's shard, a relic's, a currency); its "Show" state ends
// with the show-end event.
class Result_Reward_Item_Slot : public engine::Component {
public:
    static constexpr const char* FallbackAtlasName = "Item_Atlas";

    engine::Ref<engine::Image> _iconImage;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _countText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _nameText;  // optional
    engine::Ref<engine::AnimationPlayer> _animator;

    void SetRewardItem(const std::string& itemId, int32_t count);
    void SetRewardItem(std::shared_ptr<engine::Sprite> sprite, int32_t count);
    void SetRewardItemFromAtlas(const std::string& atlasName, const std::string& spriteName, int32_t count);
    void UpdateCount(int32_t count);
    // Names the reward when its icon is a ready sprite (empty: no name).
    void SetRewardName(const std::string& name);
    const std::string& GetItemId() const { return _itemId; }
    int32_t GetItemCount() const { return _itemCount; }
    void SetItemAtlas(std::shared_ptr<engine::SpriteAtlas> atlas) { _itemAtlas = std::move(atlas); }
    void SetShowEndCallback(std::function<void()> callback) { _onShowEndCallback = std::move(callback); }
    bool HasShowEndCallback() const { return static_cast<bool>(_onShowEndCallback); }
    void PlayShow();
    // The animation event at the end of "Show".
    void OnShowAnimationEnd();

    void Awake() override;

private:
    void UpdateIcon();
    void UpdateCountText();
    void UpdateNameText();
    void BindAnimator();

    std::string _itemId;
    int32_t _itemCount = 0;
    std::shared_ptr<engine::SpriteAtlas> _itemAtlas;
    std::function<void()> _onShowEndCallback;
    engine::AnimationPlayer* _boundAnimator = nullptr;
};

}  // namespace Game::InGame::UI
