#include "game/player/GameDatabase.h"

namespace Tavek_Data {

bool GameDatabase::operator==(const GameDatabase& o) const {
    return User == o.User && Currency == o.Currency && StaminaData == o.StaminaData && Inventory == o.Inventory &&
           Progress == o.Progress && MailState == o.MailState && QuestState == o.QuestState && Ranking == o.Ranking;
}

}  // namespace Tavek_Data
