/*
 * Implements the static lookups of the core interfaces, which differ in how they find their
 * object. The phase and exploration sources are searched for in the world on every call. The run
 * root is remembered and searched for only when none is held, and the signed-in account is known
 * solely through Register.
 */
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/data/core/IExplorationPickSource.h"
#include "game/data/core/IInGamePhaseSource.h"
#include "game/data/core/IInGameRunRoot.h"
#include "game/data/core/ISignedInAccount.h"

namespace Game::Core {

namespace {
engine::InterfaceRef<IInGameRunRoot> s_runRoot;
engine::InterfaceRef<ISignedInAccount> s_signedInAccount;
}  // namespace

IInGamePhaseSource* IInGamePhaseSource::FindInScene() { return engine::World::FindFirstObjectByType<IInGamePhaseSource>(); }

IInGameRunRoot* IInGameRunRoot::Instance() {
    // A failed search leaves the reference empty, so the next call searches again.
    if (!s_runRoot) s_runRoot = engine::World::FindFirstObjectByType<IInGameRunRoot>();
    return s_runRoot.get();
}

bool IInGameRunRoot::TryRegister(IInGameRunRoot* root) {
    // The root already held wins: another one is refused, while registering the same one again
    // succeeds.
    if (IInGameRunRoot* current = s_runRoot.get(); current && current != root) return false;
    s_runRoot = root;
    return true;
}

const IExplorationPickSource* IExplorationPickSource::FindInScene() {
    return engine::World::FindFirstObjectByType<IExplorationPickSource>();
}

ISignedInAccount* ISignedInAccount::Current() { return s_signedInAccount.get(); }

// Unlike the run root, a later registration replaces the earlier one unconditionally.
void ISignedInAccount::Register(ISignedInAccount* account) { s_signedInAccount = account; }

}  // namespace Game::Core
