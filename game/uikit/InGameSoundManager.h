#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class GameObject;
class Transform;
}  // namespace engine

namespace Game::InGame {

// The run scene's sound effects: fixed clips for the board's edit gestures, the run shop, deaths
// and projectile hits, and attack and skill effects loaded by table id. Everything plays through
// the sound manager with its duplicate window.
class InGameSoundManager : public engine::Component {
public:
    // The registered manager of the run scene, or null (callers then play nothing).
    static InGameSoundManager* Instance();

    // The scene wiring of the run scene: a manager with the run's clips.
    static constexpr const char* TemplatePath = "Prefabs/00_Common/InGameSoundManager";
    // Where the fixed clips are loaded from ("{0}" is the clip's name).
    static constexpr std::string_view PathFixedSfx = "Audio/Sfx/InGame/{0}";

    std::shared_ptr<engine::AudioClip> _soulPlaceSound;
    std::shared_ptr<engine::AudioClip> _soulLinkSound;
    std::shared_ptr<engine::AudioClip> _soulLinkRemoveSound;
    std::shared_ptr<engine::AudioClip> _soulSelectSound;
    std::shared_ptr<engine::AudioClip> _successUiSound;
    std::shared_ptr<engine::AudioClip> _soulSellSound;
    std::shared_ptr<engine::AudioClip> _monsterDeathSound;
    std::shared_ptr<engine::AudioClip> _projectileHitSound;

    void PlaySoulPlaceSound() { PlaySound(_soulPlaceSound); }
    void PlaySoulLinkSound() { PlaySound(_soulLinkSound); }
    void PlaySoulLinkRemoveSound() { PlaySound(_soulLinkRemoveSound); }
    void PlaySoulSelectSound() { PlaySound(_soulSelectSound); }
    void PlaySuccessUiSound() { PlaySound(_successUiSound); }
    void PlaySoulSellSound() { PlaySound(_soulSellSound); }
    void PlayMonsterDeathSound() { PlaySound(_monsterDeathSound); }
    void PlayProjectileHitSound() { PlaySound(_projectileHitSound); }
    void PlayHeroAttackSound(std::string_view heroStringId);
    void PlayMonsterAttackSound(std::string_view monsterStringId);
    void PlayHeroSkillSound(std::string_view skillStringId);
    void PlayMonsterSkillSound(std::string_view skillStringId);
    void PlayHeroDeathHaptic();

    // Effect ids looked up so far (a failed load is kept as an empty clip).
    size_t CachedSfxCount() const { return _sfxClipCache.size(); }

    // Builds the wired manager object (the template's factory).
    static engine::GameObject* BuildWired(engine::Transform* parent);

    void Awake() override;

private:
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
    void PlayTableSfx(std::string_view sfxId);
    template <class Row>
    void PlayAttackSound(std::string_view stringId);
    template <class Row>
    void PlaySkillSound(std::string_view skillStringId);

    static engine::Ref<InGameSoundManager> s_instance;
    std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> _sfxClipCache = MakeCache();
    static std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> MakeCache();
};

}  // namespace Game::InGame
