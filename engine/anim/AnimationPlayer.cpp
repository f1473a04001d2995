#include "engine/anim/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The enabled players in the order they were enabled. A step walks the list in place: a player
// that leaves it during a walk keeps its entry, marked with when it left, until the outermost walk
// ends, so that each walk still sees the players of its start (a handler may step the world).
struct PlayerEntry {
    Ref<AnimationPlayer> player;
    uint64_t leftAt = 0;  // 0: in the list; else the clock when it left during a walk
};

struct PlayerRegistry {
    std::vector<PlayerEntry> entries;
    uint64_t clock = 0;   // counts walk starts and leavings during walks
    uint64_t resets = 0;  // world resets, which end the walks in progress
    int walking = 0;
    bool compact = false;  // some entries left during a walk
    bool hooked = false;
};

PlayerRegistry& Players() {
    static PlayerRegistry registry;
    return registry;
}

void HookPlayers() {
    auto& r = Players();
    if (r.hooked) return;
    r.hooked = true;
    World::AddFrameHook(FramePhase::AfterUpdate,
                        [] { AnimationPlayer::UpdateAll(Time::deltaTime(), Time::unscaledDeltaTime()); });
    World::AddResetHook([] {
        Players().entries.clear();
        ++Players().resets;
    });
}

constexpr int kMaxChainedStates = 8;

}  // namespace

int AnimationPlayer::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (const char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void AnimationPlayer::SetController(std::shared_ptr<const AnimationController> controller) {
    controller_ = std::move(controller);
    rest_ = Rest::Busy;
    current_ = nullptr;
    Rebind();
}

bool AnimationPlayer::StartState(const AnimationState* state, float normalizedTime) {
    current_ = state;
    rest_ = Rest::Busy;
    if (!std::isfinite(normalizedTime) || normalizedTime < 0.0f) normalizedTime = 0.0f;
    time_ = normalizedTime * state->length;
    fresh_ = true;
    ++generation_;
    playedSinceDisable_ = true;
    return true;
}

bool AnimationPlayer::Play(std::string_view state, int layer, float normalizedTime) {
    const auto objectName = [this] { return gameObject() ? gameObject()->name : std::string(); };
    if (layer != 0 && layer != -1) {
        Log::Warning("[AnimationPlayer] Layer " + std::to_string(layer) + " does not exist on '" + objectName() + "'.");
        return false;
    }
    const AnimationState* s = controller_ ? controller_->FindState(state) : nullptr;
    if (!s) {
        Log::Warning("[AnimationPlayer] State '" + std::string(state) + "' not found on '" + objectName() + "'.");
        return false;
    }
    return StartState(s, normalizedTime);
}

bool AnimationPlayer::Play(int stateHash, int layer, float normalizedTime) {
    const AnimationState* s = controller_ ? controller_->FindState(stateHash) : nullptr;
    if (!s || (layer != 0 && layer != -1)) {
        const std::string objectName = gameObject() ? gameObject()->name : std::string();
        Log::Warning("[AnimationPlayer] State hash " + std::to_string(stateHash) + " not found on '" + objectName + "'.");
        return false;
    }
    return StartState(s, normalizedTime);
}

bool AnimationPlayer::HasTrigger(int triggerHash) const {
    return std::find(triggers_.begin(), triggers_.end(), triggerHash) != triggers_.end();
}

void AnimationPlayer::EraseTrigger(int triggerHash) {
    std::erase(triggers_, triggerHash);
    rest_ = Rest::Busy;
}

void AnimationPlayer::SetTrigger(std::string_view trigger) { SetTrigger(StringToHash(trigger)); }
void AnimationPlayer::SetTrigger(int triggerHash) {
    if (!HasTrigger(triggerHash)) triggers_.push_back(triggerHash);
    rest_ = Rest::Busy;
}
void AnimationPlayer::ResetTrigger(std::string_view trigger) { EraseTrigger(StringToHash(trigger)); }
void AnimationPlayer::ResetTrigger(int triggerHash) { EraseTrigger(triggerHash); }

void AnimationPlayer::Rebind() {
    triggers_.clear();
    rest_ = Rest::Busy;
    const AnimationState* s = controller_ ? controller_->DefaultState() : nullptr;
    if (s) {
        StartState(s, 0.0f);
    } else {
        current_ = nullptr;
        time_ = 0.0f;
        fresh_ = false;
        ++generation_;
    }
}

bool AnimationPlayer::OnlyTimeCountsOn() const {
    // With no trigger set, a looping state without events, or one that has ended and leads nowhere,
    // has nothing to fire or change.
    const AnimationState* s = current_;
    if (!s || !triggers_.empty() || !controller_) return false;
    return s->loop ? s->length > 0.0f && s->events.empty() : !fresh_ && time_ >= s->length && s->next.empty();
}

void AnimationPlayer::CountTimeOn(float deltaSeconds) {
    time_ = time_ + (deltaSeconds > 0.0f ? deltaSeconds : 0.0f);
    fresh_ = false;
}

void AnimationPlayer::Update(float deltaSeconds) {
    if (OnlyTimeCountsOn()) {
        CountTimeOn(deltaSeconds);
        rest_ = Rest::Ticking;
        return;
    }
    if (Advance(deltaSeconds, 0)) NoteRest();
}

void AnimationPlayer::NoteRest() {
    // Until a state, trigger or controller changes (each sets Busy) the next steps do the same.
    if (!controller_ || (triggers_.empty() && !current_))
        rest_ = Rest::Inert;
    else
        rest_ = OnlyTimeCountsOn() ? Rest::Ticking : Rest::Busy;
}

void AnimationPlayer::ApplyTriggers() {
    if (!controller_ || triggers_.empty()) return;
    for (const AnimationTransition& t : controller_->transitions()) {
        if (!HasTrigger(t.triggerHash)) continue;
        if (!t.from.empty() && !(current_ && current_->name == t.from)) continue;
        const AnimationState* target = controller_->FindState(t.to);
        if (!target) continue;
        EraseTrigger(t.triggerHash);
        StartState(target, 0.0f);
        return;
    }
}

bool AnimationPlayer::CanContinue(uint64_t generation) const {
    return IsAlive() && !IsDestroyPending() && gameObject() && !gameObject()->IsDestroyPending() &&
           isActiveAndEnabled() && generation == generation_;
}

bool AnimationPlayer::Dispatch(const AnimationEvent& event, uint64_t generation) {
    // The handlers of the dispatch's start, walked in place: one added meanwhile has a later id and
    // waits for the next event; one removed meanwhile keeps its entry until the outermost dispatch
    // ends, marked with when it left, so this dispatch still calls it. The event stays put: the
    // caller holds the controller it belongs to.
    const uint64_t start = ++dispatchClock_;
    const int lastId = nextHandlerId_;
    const Ref<AnimationPlayer> self(this);
    ++dispatching_;
    struct Leave {
        const Ref<AnimationPlayer>& self;
        ~Leave() {
            AnimationPlayer* p = self.get();
            if (!p || --p->dispatching_ > 0 || !p->compactHandlers_) return;
            p->compactHandlers_ = false;
            std::erase_if(p->handlers_, [](const HandlerEntry& h) { return h.removedAt != 0; });
        }
    } leave{self};
    bool any = false;
    for (size_t i = 0; i < handlers_.size(); ++i) {
        const HandlerEntry& h = handlers_[i];
        if (h.id > lastId) break;
        if ((h.removedAt != 0 && h.removedAt < start) || !h.owner || h.function != event.function) continue;
        any = true;
        const std::shared_ptr<const Handler> handler = h.handler;
        (*handler)(event);
        if (!self || !CanContinue(generation)) return false;
    }
    if (!any && warnedFunctions_.insert(event.function).second) {
        const std::string objectName = gameObject() ? gameObject()->name : std::string();
        Log::Warning("[AnimationPlayer] No receiver for event '" + event.function + "' on '" + objectName + "'.");
    }
    return true;
}

bool AnimationPlayer::FireWindow(float from, float to, bool includeFrom, uint64_t generation) {
    if (!current_) return true;
    // Index walk: the state data stays put while its controller is held, from the first dispatch
    // on (a handler may replace the controller).
    std::shared_ptr<const AnimationController> keep;
    const std::vector<AnimationEvent>& events = current_->events;
    for (size_t i = 0; i < events.size(); ++i) {
        const float t = events[i].time;
        if (t > to) break;
        if (t > from || (includeFrom && t >= from)) {
            if (!keep) keep = controller_;
            if (!Dispatch(events[i], generation)) return false;
        }
    }
    return true;
}

bool AnimationPlayer::Advance(float delta, int depth) {
    if (!controller_) return true;
    if (!triggers_.empty()) ApplyTriggers();
    if (!current_) return true;
    if (!(delta > 0.0f)) delta = 0.0f;
    const AnimationState* state = current_;
    const float length = state->length;
    const float from = time_;
    const float to = time_ + delta;
    const uint64_t generation = generation_;
    const bool includeFrom = fresh_;
    time_ = to;
    fresh_ = false;

    if (state->loop && length > 0.0f) {
        const float firstLoop = std::floor(from / length);
        const float lastLoop = std::floor(to / length);
        if (firstLoop == lastLoop) {
            if (!FireWindow(from - firstLoop * length, to - lastLoop * length, includeFrom, generation)) return false;
        } else {
            if (!FireWindow(from - firstLoop * length, length, includeFrom, generation)) return false;
            // Whole loops skipped by a long step fire once at most, to keep a stall from flooding.
            if (lastLoop - firstLoop > 1.0f && !FireWindow(0.0f, length, true, generation)) return false;
            if (!FireWindow(0.0f, to - lastLoop * length, true, generation)) return false;
        }
        return true;
    }

    const float a = std::min(from, length);
    const float b = std::min(to, length);
    if ((b > a || includeFrom) && !FireWindow(a, b, includeFrom, generation)) return false;
    if (to >= length && !state->next.empty() && depth < kMaxChainedStates) {
        if (!CanContinue(generation)) return false;
        if (const AnimationState* next = controller_->FindState(state->next)) {
            const float overflow = to - length;
            StartState(next, 0.0f);
            return Advance(overflow, depth + 1);
        }
    }
    return true;
}

AnimationStateInfo AnimationPlayer::GetCurrentStateInfo(int layer) const {
    AnimationStateInfo info;
    if (!current_ || (layer != 0 && layer != -1)) return info;
    info.name = current_->name;
    info.nameHash = current_->nameHash;
    info.length = current_->length;
    info.loop = current_->loop;
    info.normalizedTime = currentNormalizedTime();
    return info;
}

float AnimationPlayer::currentNormalizedTime() const {
    if (!current_) return 0.0f;
    return current_->length > 0.0f ? time_ / current_->length : 1.0f;
}

bool AnimationPlayer::IsPlaying(std::string_view state) const {
    if (!current_ || current_->name != state) return false;
    if (current_->loop) return true;
    return current_->length > 0.0f && time_ < current_->length;
}

bool AnimationPlayer::HasState(std::string_view state) const {
    return controller_ && controller_->FindState(state) != nullptr;
}

int AnimationPlayer::AddEventHandler(std::string function, Component* owner, Handler handler) {
    if (!handler) return 0;
    HandlerEntry e;
    e.id = ++nextHandlerId_;
    e.function = std::move(function);
    e.owner = Ref<Component>(owner ? owner : this);
    e.handler = std::make_shared<const Handler>(std::move(handler));
    handlers_.push_back(std::move(e));
    return handlers_.back().id;
}

template <class Pred>
void AnimationPlayer::RemoveHandlersIf(Pred pred) {
    if (dispatching_ == 0) {
        std::erase_if(handlers_, pred);
        return;
    }
    for (HandlerEntry& h : handlers_)
        if (h.removedAt == 0 && pred(h)) {
            h.removedAt = ++dispatchClock_;
            compactHandlers_ = true;
        }
}

void AnimationPlayer::RemoveEventHandler(int id) {
    RemoveHandlersIf([id](const HandlerEntry& h) { return h.id == id; });
}

void AnimationPlayer::RemoveEventHandlers(const Component* owner) {
    RemoveHandlersIf([owner](const HandlerEntry& h) { return h.owner.RawUnchecked() == owner; });
}


void AnimationPlayer::OnEnable() {
    HookPlayers();
    // Coming back to life restarts the default state, unless a state was asked for meanwhile.
    if (!playedSinceDisable_) Rebind();
    auto& entries = Players().entries;
    for (const PlayerEntry& e : entries)
        if (e.leftAt == 0 && e.player == this) return;
    entries.push_back({Ref<AnimationPlayer>(this), 0});
}

void AnimationPlayer::OnDisable() {
    playedSinceDisable_ = false;
    auto& r = Players();
    const auto leaves = [this](const PlayerEntry& e) { return e.leftAt == 0 && (!e.player || e.player.get() == this); };
    if (r.walking == 0) {
        std::erase_if(r.entries, leaves);
        return;
    }
    for (PlayerEntry& e : r.entries)
        if (leaves(e)) {
            e.leftAt = ++r.clock;
            r.compact = true;
        }
}

void AnimationPlayer::OnDestroy() { OnDisable(); }

void AnimationPlayer::UpdateAll(float scaledDelta, float unscaledDelta) {
    // Events may enable, disable or destroy players: the walk covers the entries there were when it
    // began, skipping those that had left before, and stops should the world be reset.
    auto& r = Players();
    const uint64_t start = ++r.clock;
    const uint64_t resets = r.resets;
    const size_t count = r.entries.size();
    ++r.walking;
    struct Leave {
        PlayerRegistry& r;
        ~Leave() {
            if (--r.walking > 0 || !r.compact) return;
            r.compact = false;
            std::erase_if(r.entries, [](const PlayerEntry& e) { return e.leftAt != 0; });
        }
    } leave{r};
    for (size_t k = 0; k < count && k < r.entries.size() && r.resets == resets; ++k) {
        const PlayerEntry& e = r.entries[k];
        if (e.leftAt != 0 && e.leftAt < start) continue;
        AnimationPlayer* p = e.player.get();
        if (!p || p->IsDestroyPending()) continue;
        // An entry still in the list is a player between its OnEnable and OnDisable, which are
        // called as it comes and goes: only one that left during this walk may be back or not.
        if (e.leftAt != 0 && !p->isActiveAndEnabled()) continue;
        const float delta = p->unscaledTime_ ? unscaledDelta : scaledDelta;
        // At rest the step is known: the time of an idle state counts on, an inert player stays.
        if (p->rest_ == Rest::Ticking) {
            p->CountTimeOn(delta);
        } else if (p->rest_ == Rest::Busy) {
            p->Update(delta);
        }
    }
}

}  // namespace engine
