/*
 * Fills one ranking row from a RankEntry and keeps a copy, so the getters do not depend on the
 * caller's entry staying alive.
 */
#include "game/online/RankingItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/data/BaseTextFont.h"
#include "game/online/OnlineArt.h"
#include "game/online/OnlineUi.h"
#include "game/online/ProfileIconPortrait.h"
#include "game/uikit/SpriteSequenceDrawer.h"

namespace DRUV::Ranking {

// Thousands are cut, not rounded: 999 stays "999", while 1000 and 1999 both give "1K".
std::string RankingItem::FormatRank(int rank) {
    if (rank < 1000) return std::to_string(rank);
    return std::to_string(rank / 1000) + "K";
}

void RankingItem::Initialize(const RankEntry* entry, bool isUser) {
    _isUserRank = isUser;
    // Without an entry the getters fall back to null, -1 or empty text, but the views keep what
    // they showed before.
    if (!entry) {
        _hasEntry = false;
        engine::Log::Warning("[RankingItem] RankEntry가 null입니다");
        return;
    }
    _rankEntry = *entry;
    _hasEntry = true;
    const bool medal = entry->Rank >= 1 && entry->Rank <= 3;
    if (auto* image = _medalImage.get()) {
        // Set for both outcomes, so a row reused for rank 4 after rank 1 loses its medal.
        image->gameObject()->SetActive(medal);
        if (medal) image->SetSprite(Game::Online::OnlineArt::Medal(entry->Rank));
    }
    if (auto* t = _rankText.get()) t->SetDisplayText(FormatRank(entry->Rank));
    // Another player's nickname is shown as typed, never read as markup.
    Game::Online::OnlineUi::ShowPlainText(_nicknameText.get(), entry->Nickname);
    if (auto* t = _assetText.get()) t->SetDisplayText(std::to_string(entry->TotalClearCount));
    DRUV_Animation::SpriteSequenceDrawer* drawer = _profileIconSequenceDrawer.get();
    DRUV::Profile::ProfileIconPortrait::SetProfileIcon(_profileIconImage.get(), entry->ProfileIcon, drawer);
    if (drawer) _profileIconSequenceDrawer = drawer;
    if (auto* own = _userOnlyObject.get()) own->SetActive(isUser);
}

}  // namespace DRUV::Ranking
