/*
 * Plays and stops a set of particle systems as one effect. Play and Stop first go through Cache,
 * which fills the list on first use, and then walk it, skipping references that have become null.
 * The static TryPlay helpers find a player on or below an object and report whether there was one.
 */
#include "game/uikit/UIParticlePlayer.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace DRUV_UI {

void UIParticlePlayer::Cache() {
    if (_cached) return;
    _cached = true;
    // Entries assigned beforehand win over the search.
    if (!_particleSystems.empty()) return;
    for (engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        _particleSystems.emplace_back(ps);
}

void UIParticlePlayer::Recache() {
    _cached = false;
    Cache();
}

void UIParticlePlayer::Play() {
    Cache();
    // Activated before the loop, so the systems are started on an active object.
    if (_activateOnPlay && !gameObject()->activeSelf()) gameObject()->SetActive(true);
    for (const auto& ref : _particleSystems) {
        engine::ParticleSystem* ps = ref.get();
        if (!ps) continue;
        ps->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
        ps->Clear(true);
        ps->Play(true);
    }
}

void UIParticlePlayer::Stop(bool clear) {
    Cache();
    const auto behavior = clear ? engine::ParticleSystem::StopBehavior::StopEmittingAndClear
                                : engine::ParticleSystem::StopBehavior::StopEmitting;
    for (const auto& ref : _particleSystems) {
        engine::ParticleSystem* ps = ref.get();
        if (!ps) continue;
        ps->Stop(true, behavior);
        if (clear) ps->Clear(true);
    }
    // Comes last and hides the whole object, so with _deactivateOnStop particles left to fade by a
    // non-clearing stop vanish with it.
    if (_deactivateOnStop) gameObject()->SetActive(false);
}

bool UIParticlePlayer::TryPlay(UIParticlePlayer* player) {
    if (!player) return false;
    player->Play();
    // True means a player was found, even if its list is empty.
    return true;
}

bool UIParticlePlayer::TryPlay(engine::GameObject* rootObject) {
    if (!rootObject) return false;
    UIParticlePlayer* player = rootObject->GetComponent<UIParticlePlayer>();
    if (!player) player = rootObject->GetComponentInChildren<UIParticlePlayer>(true);
    return TryPlay(player);
}

bool UIParticlePlayer::TryPlayFrom(engine::Component* component) {
    return component ? TryPlay(component->gameObject()) : false;
}

}  // namespace DRUV_UI
