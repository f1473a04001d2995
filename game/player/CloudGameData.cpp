#include "game/player/CloudGameData.h"

#include <limits>

#include "engine/core/Time.h"

namespace DRUV_SaveSystem::Runtime::Data {

bool CloudGameData::IsValid() const {
    return !Nickname.empty() || LastSyncedAt > 0 || !HeroLevels.Empty() || !HeroPieces.Empty() ||
           !RelicLevels.Empty() || !RelicPieces.Empty() || !ClearedMainStages.empty() || Coin != 0 || Gem != 0 ||
           UserLevel != 0 || !QuestClaimeds.empty();
}

void CloudGameData::UpdateSyncTime() { LastSyncedAt = engine::Clock::UtcNowMilliseconds(); }

int64_t CloudGameData::GetLastSyncedTime() const {
    return LastSyncedAt < 1 ? std::numeric_limits<int64_t>::min() : LastSyncedAt;
}

void CloudGameData::SetLastSyncedTime(int64_t unixMilliseconds) { LastSyncedAt = unixMilliseconds; }

const engine::cloud::RecordSchema<CloudGameData>& CloudGameData::CloudSchema() {
    using D = CloudGameData;
    static const engine::cloud::RecordSchema<D> schema = engine::cloud::RecordSchema<D>()
                                                             .Field("Nickname", &D::Nickname)
                                                             .Field("Platform", &D::Platform)
                                                             .Field("CreatedAt", &D::CreatedAt)
                                                             .Field("LastLoginAt", &D::LastLoginAt)
                                                             .Field("UserLevel", &D::UserLevel)
                                                             .Field("TotalClearCount", &D::TotalClearCount)
                                                             .Field("ProfileIcon", &D::ProfileIcon)
                                                             .Field("Coin", &D::Coin)
                                                             .Field("Gem", &D::Gem)
                                                             .Field("TutorialCompleted", &D::TutorialCompleted)
                                                             .Field("ClaimedMailIds", &D::ClaimedMailIds)
                                                             .Field("ReadMailIds", &D::ReadMailIds)
                                                             .Field("QuestClaimeds", &D::QuestClaimeds)
                                                             .Field("QuestCount_Completed", &D::QuestCount_Completed)
                                                             .Field("HeroLevels", &D::HeroLevels)
                                                             .Field("HeroPieces", &D::HeroPieces)
                                                             .Field("RelicLevels", &D::RelicLevels)
                                                             .Field("RelicPieces", &D::RelicPieces)
                                                             .Field("ClearedMainStages", &D::ClearedMainStages)
                                                             .Field("LastSyncedAt", &D::LastSyncedAt)
                                                             .Field("DataVersion", &D::DataVersion);
    return schema;
}

}  // namespace DRUV_SaveSystem::Runtime::Data
