/*
 * Awake re-enters the dispatcher setup, which returns at once when already done.
 */
#include "game/data/UtilityMainThreadHost.h"

#include "game/data/Utility.h"

namespace DRUV_System {

void UtilityMainThreadHost::Awake() { Utility::EnsureMainThreadDispatcher(); }

}  // namespace DRUV_System
