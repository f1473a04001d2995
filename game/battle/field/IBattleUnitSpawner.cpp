/*
 * Keeps one process-wide factory pointer in a function-local static, so it is ready whenever
 * registration first runs; AddTo returns null while no factory is registered or the host is null.
 */
#include "game/battle/field/IBattleUnitSpawner.h"

namespace Game::InGame::Battle {

namespace {
IFieldUnitTooltipPresenter::Factory& RegisteredFactory() {
    static IFieldUnitTooltipPresenter::Factory factory = nullptr;
    return factory;
}
}  // namespace

void IFieldUnitTooltipPresenter::RegisterFactory(Factory factory) { RegisteredFactory() = factory; }

IFieldUnitTooltipPresenter* IFieldUnitTooltipPresenter::AddTo(engine::GameObject* host) {
    const Factory factory = RegisteredFactory();
    return host && factory ? factory(host) : nullptr;
}

}  // namespace Game::InGame::Battle
