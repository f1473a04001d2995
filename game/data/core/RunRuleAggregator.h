#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "game/data/core/IBattleLifeCycleObserver.h"
#include "game/data/core/ISoulBoardModifier.h"

namespace Game::Core {

// The run's ordered rule hooks: board modifiers and battle lifecycle observers, each list in
// registration order. Hooks are shared so that one that is unregistered (and released by its
// owner) while it is being called stays alive until its call returns.
class RunRuleAggregator {
public:
    using ModifierPtr = std::shared_ptr<ISoulBoardModifier>;
    using ObserverPtr = std::shared_ptr<IBattleLifeCycleObserver>;

    RunRuleAggregator();

    // Live views of the two lists (not copies).
    const std::vector<ModifierPtr>& BoardModifiers() const { return _boardModifiers; }
    const std::vector<ObserverPtr>& LifeObservers() const { return _lifeObservers; }

    // Appends; null is ignored; no duplicate check.
    void Register(ModifierPtr modifier);
    void Register(ObserverPtr observer);
    // Removes the first entry that is this object; null or an absent hook is ignored.
    void Unregister(const ISoulBoardModifier* modifier);
    void Unregister(const IBattleLifeCycleObserver* observer);
    void Clear();

    void NotifyBattleWaveStarted(IRuntimeBattleContext* context);
    void NotifyBattleWaveEnded(IRuntimeBattleContext* context);
    void NotifyHeroTakeDamage(IRuntimeHeroView* hero, float& damage, IRuntimeBattleContext* context);
    void NotifyHeroFatalDamage(IRuntimeHeroView* hero, bool& preventDeath, IRuntimeBattleContext* context);

    // Walks the board modifiers by index, reading the count at every step: a hook registered
    // during the walk is called in it; removing a hook shifts the later ones, so the one that
    // followed it is skipped in this walk.
    template <class Fn>
    void ForEachBoardModifier(Fn&& fn) const {
        for (size_t i = 0; i < _boardModifiers.size(); ++i) {
            const ModifierPtr hook = _boardModifiers[i];
            fn(*hook);
        }
    }
    template <class Fn>
    void ForEachLifeObserver(Fn&& fn) const {
        for (size_t i = 0; i < _lifeObservers.size(); ++i) {
            const ObserverPtr hook = _lifeObservers[i];
            fn(*hook);
        }
    }

private:
    std::vector<ModifierPtr> _boardModifiers;
    std::vector<ObserverPtr> _lifeObservers;
};

}  // namespace Game::Core
