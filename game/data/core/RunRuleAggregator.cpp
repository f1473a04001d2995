/*
 * Keeps two lists of shared hooks and passes battle events to the observers in registration order.
 * Each Notify method checks its pointers first, then hands a small lambda to ForEachLifeObserver,
 * which makes the calls one after another. Hooks may be added or removed during such a walk,
 * because it goes by index and holds no iterator.
 */
#include "game/data/core/RunRuleAggregator.h"

#include <algorithm>

namespace Game::Core {

RunRuleAggregator::RunRuleAggregator() {
    _boardModifiers.reserve(8);
    _lifeObservers.reserve(8);
}

void RunRuleAggregator::Register(ModifierPtr modifier) {
    if (modifier) _boardModifiers.push_back(std::move(modifier));
}

void RunRuleAggregator::Register(ObserverPtr observer) {
    if (observer) _lifeObservers.push_back(std::move(observer));
}

void RunRuleAggregator::Unregister(const ISoulBoardModifier* modifier) {
    if (!modifier) return;
    // A hook registered twice needs two calls to disappear; erase keeps the order of the rest.
    const auto it = std::find_if(_boardModifiers.begin(), _boardModifiers.end(),
                                 [modifier](const ModifierPtr& m) { return m.get() == modifier; });
    if (it != _boardModifiers.end()) _boardModifiers.erase(it);
}

void RunRuleAggregator::Unregister(const IBattleLifeCycleObserver* observer) {
    if (!observer) return;
    const auto it = std::find_if(_lifeObservers.begin(), _lifeObservers.end(),
                                 [observer](const ObserverPtr& o) { return o.get() == observer; });
    if (it != _lifeObservers.end()) _lifeObservers.erase(it);
}

void RunRuleAggregator::Clear() {
    _boardModifiers.clear();
    _lifeObservers.clear();
}

void RunRuleAggregator::NotifyBattleWaveStarted(IRuntimeBattleContext* context) {
    if (!context) return;
    ForEachLifeObserver([context](IBattleLifeCycleObserver& o) { o.OnWaveStart(context); });
}

void RunRuleAggregator::NotifyBattleWaveEnded(IRuntimeBattleContext* context) {
    if (!context) return;
    ForEachLifeObserver([context](IBattleLifeCycleObserver& o) { o.OnWaveEnd(context); });
}

// The same damage variable goes through the whole walk, so an observer sees what earlier ones
// left: 100 halved by the first reaches the second as 50.
void RunRuleAggregator::NotifyHeroTakeDamage(IRuntimeHeroView* hero, float& damage, IRuntimeBattleContext* context) {
    if (!hero || !context) return;
    ForEachLifeObserver([&](IBattleLifeCycleObserver& o) { o.OnHeroTakeDamage(hero, damage, context); });
}

// The walk does not stop once preventDeath is set, so a later observer can still read or reset it.
void RunRuleAggregator::NotifyHeroFatalDamage(IRuntimeHeroView* hero, bool& preventDeath, IRuntimeBattleContext* context) {
    if (!hero || !context) return;
    ForEachLifeObserver([&](IBattleLifeCycleObserver& o) { o.OnHeroFatalDamage(hero, preventDeath, context); });
}

}  // namespace Game::Core
