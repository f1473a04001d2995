#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace DRUV_UI {

// Restarts the particle systems under an object from their beginning.
class UIParticlePlayer : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
    bool _activateOnPlay = true;
    bool _deactivateOnStop = false;

    void Play();
    void Stop(bool clear);
    void Recache();

    static bool TryPlay(UIParticlePlayer* player);
    static bool TryPlay(engine::GameObject* rootObject);
    static bool TryPlayFrom(engine::Component* component);

private:
    void Cache();
    bool _cached = false;
};

}  // namespace DRUV_UI
