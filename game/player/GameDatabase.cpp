/*
 * Compares two databases section by section and looks up or adds names in the list of pending
 * cloud fields.
 */
#include "game/player/GameDatabase.h"

#include <algorithm>

namespace Tavek_Data {

bool GameDatabase::operator==(const GameDatabase& o) const {
    return User == o.User && Currency == o.Currency && StaminaData == o.StaminaData && Inventory == o.Inventory &&
           Progress == o.Progress && MailState == o.MailState && QuestState == o.QuestState && Ranking == o.Ranking &&
           CloudSync == o.CloudSync;
}

bool CloudSyncState::IsPending(const std::string& field) const {
    return std::find(PendingFields.begin(), PendingFields.end(), field) != PendingFields.end();
}

// A field already listed keeps its place, so the order stays that of the first change.
void CloudSyncState::AddPending(const std::string& field) {
    if (!IsPending(field)) PendingFields.push_back(field);
}

}  // namespace Tavek_Data
