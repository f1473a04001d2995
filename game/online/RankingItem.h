#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/player/RankEntry.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
namespace DRUV_table::Localization {
class BaseTextFont;
}
namespace DRUV_Animation {
class SpriteSequenceDrawer;
}

namespace DRUV::Ranking {

// One row of the ranking: rank, nickname, clear count and the profile hero's portrait.
class RankingItem : public engine::Component {
public:
    engine::Ref<DRUV_table::Localization::BaseTextFont> _rankText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _nicknameText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _assetText;
    engine::Ref<engine::Image> _profileIconImage;
    engine::Ref<DRUV_Animation::SpriteSequenceDrawer> _profileIconSequenceDrawer;
    engine::Ref<engine::GameObject> _userOnlyObject;
    // The medal shown instead of the number for the ranks 1 to 3 (optional).
    engine::Ref<engine::Image> _medalImage;

    void Initialize(const RankEntry* entry, bool isUser);
    static std::string FormatRank(int rank);

    const RankEntry* GetRankEntry() const { return _hasEntry ? &_rankEntry : nullptr; }
    bool IsUserRank() const { return _isUserRank; }
    int GetRank() const { return _hasEntry ? _rankEntry.Rank : -1; }
    std::string GetUserId() const { return _hasEntry ? _rankEntry.UserId : std::string(); }
    std::string GetNickname() const { return _hasEntry ? _rankEntry.Nickname : std::string(); }

private:
    RankEntry _rankEntry;
    bool _hasEntry = false;
    bool _isUserRank = false;
};

}  // namespace DRUV::Ranking
