#pragma once
#include "game/player/CloudSyncState.h"
#include "game/player/Currency.h"
#include "game/player/Inventory.h"
#include "game/player/MailState.h"
#include "game/player/Progress.h"
#include "game/player/QuestState.h"
#include "game/player/Ranking.h"
#include "game/player/StaminaData.h"
#include "game/player/User.h"

namespace Tavek_Data {

// The player's whole lasting state, stored whole in save.json. The dirty flag is raised by map
// changes and only decides whether the list twins are rebuilt at the next write.
class GameDatabase {
public:
    Tavek_Data::User User;
    Tavek_Data::Currency Currency;
    Tavek_Data::StaminaData StaminaData;
    Tavek_Data::Inventory Inventory;
    Tavek_Data::Progress Progress;
    Tavek_Data::MailState MailState;
    Tavek_Data::QuestState QuestState;
    Tavek_Data::Ranking Ranking;
    Tavek_Data::CloudSyncState CloudSync;

    void MarkDirty() { _isDirty = true; }
    bool IsDirty() const { return _isDirty; }
    void ClearDirtyFlag() { _isDirty = false; }

    // Compares the stored state (the dirty flag is not part of it).
    bool operator==(const GameDatabase& o) const;

private:
    bool _isDirty = false;
};

}  // namespace Tavek_Data
