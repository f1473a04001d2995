/*
 * Plays in-run sounds and the hero death vibration. Attack and skill calls turn a string id into a
 * sound id, through the companion catalog or the data tables, and pass it to PlayTableSfx, which
 * caches the loaded clip and hands it on to SoundManager. A blank id, or a missing row, clip or
 * manager, ends the call without a sound. BuildWired creates the object and assigns its fixed
 * clips.
 */
#include "game/uikit/InGameSoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/core/World.h"
#include "game/data/CommonPreset.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/MonsterData.h"
#include "game/data/MonsterSkillData.h"
#include "game/data/SkillData.h"
#include "game/data/VibrationUtil.h"
#include "game/data/catalogs/battle/BattleCompanionRuntimeCatalog.h"
#include "game/uikit/SoundClips.h"
#include "game/uikit/SoundManager.h"

namespace Game::InGame {

engine::Ref<InGameSoundManager> InGameSoundManager::s_instance;

// A manager awaiting destruction counts as absent, so callers don't get it and a new one can take
// its place in Awake.
InGameSoundManager* InGameSoundManager::Instance() {
    InGameSoundManager* current = s_instance.get();
    return current && !current->IsDestroyPending() ? current : nullptr;
}

std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> InGameSoundManager::MakeCache() {
    std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> cache;
    cache.reserve(32);
    return cache;
}

void InGameSoundManager::Awake() {
    // A second live manager removes its whole GameObject and leaves s_instance with the first.
    if (Instance() && Instance() != this) {
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
}

void InGameSoundManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    if (DRUV_System::SoundManager* manager = DRUV_System::SoundManager::Instance()) manager->PlaySFX(clip, true);
}

void InGameSoundManager::PlayTableSfx(std::string_view sfxId) {
    if (engine::StringUtil::IsNullOrWhiteSpace(sfxId)) return;
    // Trimmed before the lookup, so " hit " and "hit" share one cache entry.
    const std::string id = engine::StringUtil::Trim(sfxId);
    auto it = _sfxClipCache.find(id);
    if (it == _sfxClipCache.end()) {
        auto clip = DRUV_System::SoundClips::Load(DRUV_Data::CommonPreset::Format(DRUV_Data::CommonPreset::PATH_SFX, id));
        // A null clip is cached too, so an id that loaded nothing is not loaded again on later
        // calls.
        it = _sfxClipCache.emplace(id, std::move(clip)).first;
    }
    const std::shared_ptr<engine::AudioClip> clip = it->second;
    PlaySound(clip);
}

// The companion catalog is asked first and its answer is final: if it reports success with an
// empty sound id, the attack stays silent and the row is not consulted.
template <class Row>
void InGameSoundManager::PlayAttackSound(std::string_view stringId) {
    if (engine::StringUtil::IsNullOrWhiteSpace(stringId)) return;
    const std::string id = engine::StringUtil::Trim(stringId);
    std::string sfxId;
    if (!Game::Catalogs::Battle::BattleCompanionRuntimeCatalog::TryGetCompanionAttackSfxId(id, sfxId)) {
        GameDataManager* data = GameDataManager::Instance();
        if (!data) return;
        const auto row = data->GetDataByStringId<Row>(id);
        if (!row) return;
        sfxId = row->Sfx_Attack;
    }
    PlayTableSfx(sfxId);
}

// Skills have no companion step; the trimmed id goes straight to the table that Row selects.
template <class Row>
void InGameSoundManager::PlaySkillSound(std::string_view skillStringId) {
    if (engine::StringUtil::IsNullOrWhiteSpace(skillStringId)) return;
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return;
    const auto row = data->GetDataByStringId<Row>(engine::StringUtil::Trim(skillStringId));
    if (!row) return;
    PlayTableSfx(row->Sfx_Skill);
}

void InGameSoundManager::PlayHeroAttackSound(std::string_view heroStringId) {
    PlayAttackSound<DRUV_table::Data::HeroData>(heroStringId);
}

// Differs from the hero call only in the table used; the companion catalog still comes first.
void InGameSoundManager::PlayMonsterAttackSound(std::string_view monsterStringId) {
    PlayAttackSound<DRUV_table::Data::MonsterData>(monsterStringId);
}

void InGameSoundManager::PlayHeroSkillSound(std::string_view skillStringId) {
    PlaySkillSound<DRUV_table::Data::SkillData>(skillStringId);
}

void InGameSoundManager::PlayMonsterSkillSound(std::string_view skillStringId) {
    PlaySkillSound<DRUV_table::Data::MonsterSkillData>(skillStringId);
}

void InGameSoundManager::PlayHeroDeathHaptic() { DRUV_System::VibrationUtil::Vibrate(); }

engine::GameObject* InGameSoundManager::BuildWired(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("InGameSoundManager", parent);
    auto* manager = root->AddComponent<InGameSoundManager>();
    // Fixed sounds have their own path format and are loaded up front into fields, bypassing
    // _sfxClipCache, whereas table sounds wait for their first use.
    auto load = [](std::string_view name) {
        return DRUV_System::SoundClips::Load(DRUV_Data::CommonPreset::Format(PathFixedSfx, name));
    };
    manager->_soulPlaceSound = load("SoulPlace");
    manager->_soulLinkSound = load("SoulLink");
    manager->_soulLinkRemoveSound = load("SoulLinkRemove");
    manager->_soulSelectSound = load("SoulSelect");
    manager->_successUiSound = load("SuccessUi");
    manager->_soulSellSound = load("SoulSell");
    manager->_monsterDeathSound = load("MonsterDeath");
    manager->_projectileHitSound = load("ProjectileHit");
    return root;
}

}  // namespace Game::InGame
