#pragma once
#include <memory>
#include <random>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

// A simple emitter drawn in the world: particles start in a circle around the object, fly out
// at startSpeed, fall with gravity and fade out over their lifetime. Play, Stop and Clear act
// on the particle systems below it too unless told otherwise.
class ParticleSystem : public Renderer {
public:
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    float duration = 1.0f;
    bool looping = true;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    float startLifetime = 1.0f;
    float startSpeed = 2.0f;
    float startSize = 0.2f;
    Color startColor = Color::White();
    float gravityModifier = 0.0f;
    float rateOverTime = 10.0f;
    int burstCount = 0;          // particles emitted at each start
    float shapeRadius = 0.1f;
    int maxParticles = 200;
    std::shared_ptr<Sprite> sprite;  // none: plain squares

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }

    void OnEnable() override;
    void Update() override;
    void Draw(const WorldDrawContext& ctx) override;

private:
    std::vector<ParticleSystem*> Family(bool withChildren);
    void StartSelf();
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
    };
    std::vector<Particle> particles_;
    std::mt19937 rng_{12345u};
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
};

}  // namespace engine
