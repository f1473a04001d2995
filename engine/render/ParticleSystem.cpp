/*
 * Simulates particles on the CPU and draws them as one batch of quads. Each update ages and moves
 * the live particles, removes the expired ones, then emits new ones from the rate and the bursts.
 * Playing and emitting are separate states: emission can end while particles are still in flight.
 * Particles are kept in world space, so moving the object affects only those emitted afterwards.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"

namespace engine {

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

// Resets the clock and the emission remainder but leaves live particles alone, so a restart adds
// to those still flying.
void ParticleSystem::StartSelf() {
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Play(bool withChildren) {
    // A system that is already playing and emitting is skipped, so repeated calls neither rewind
    // it nor repeat its burst.
    for (ParticleSystem* p : Family(withChildren))
        if (!p->playing_ || !p->emitting_) p->StartSelf();
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    for (ParticleSystem* p : Family(withChildren)) {
        p->emitting_ = false;
        // Cleared at once, yet without StopEmittingAndClear the particles live out their time in
        // Update, and isStopped turns true only when they are gone.
        p->playing_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) p->particles_.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) p->particles_.clear();
}

void ParticleSystem::Emit(int count) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const Vector3 origin = transform()->position();
    // Once maxParticles are alive, the rest of the request is dropped, not postponed.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        const float angle = unit(rng_) * 2.0f * mathf::PI;
        // A uniform radius, without a square root, gathers the particles towards the centre of the
        // circle.
        const float radius = unit(rng_) * shapeRadius;
        const Vector3 dir{std::cos(angle), std::sin(angle), 0.0f};
        particles_.push_back({origin + dir * radius, dir * startSpeed, 0.0f, startLifetime});
    }
}

void ParticleSystem::OnEnable() {
    // The base class registers the renderer for drawing, so this call has to stay.
    Renderer::OnEnable();
    if (playOnAwake) StartSelf();
}

void ParticleSystem::Update() {
    const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (dt <= 0.0f) return;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this step already moves with the new speed.
        p.velocity.y -= 9.81f * gravityModifier * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, which frees their places under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) {
        if (particles_.empty()) playing_ = false;
        return;
    }
    time_ += dt;
    emitDebt_ += rateOverTime * dt;
    // Only whole particles are emitted and the fraction carries over: at a rate of 10 and a step
    // of 0.25, 2.5 are owed, 2 appear and 0.5 waits for the next update.
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
    if (time_ >= duration) {
        if (looping) {
            // Subtracting keeps the overshoot: with a duration of 1, a time of 1.02 continues from
            // 0.02.
            time_ -= duration;
            if (burstCount > 0) Emit(burstCount);
        } else {
            // playing_ stays true until a later update finds no particles left.
            emitting_ = false;
        }
    }
}

void ParticleSystem::Draw(const WorldDrawContext& ctx) {
    if (particles_.empty()) return;
    DrawBatch batch;
    if (sprite) batch.texture = sprite->texture;
    const Vector2 uv0 = sprite ? sprite->uvMin() : Vector2{0, 0};
    const Vector2 uv1 = sprite ? sprite->uvMax() : Vector2{1, 1};
    const float half = startSize * 0.5f;
    for (const Particle& p : particles_) {
        Color c = startColor;
        // Opacity falls linearly with age; a lifetime of zero or less is replaced by 1 to avoid
        // dividing by zero.
        c.a *= 1.0f - mathf::Clamp01(p.age / (p.lifetime > 0 ? p.lifetime : 1.0f));
        const Vector2 corners[4] = {ctx.ToScreen({p.position.x - half, p.position.y - half, p.position.z}),
                                    ctx.ToScreen({p.position.x - half, p.position.y + half, p.position.z}),
                                    ctx.ToScreen({p.position.x + half, p.position.y + half, p.position.z}),
                                    ctx.ToScreen({p.position.x + half, p.position.y - half, p.position.z})};
        batch.AddQuad(corners, c, uv0, uv1);
    }
    ctx.Submit(batch, material.get());
}

}  // namespace engine
