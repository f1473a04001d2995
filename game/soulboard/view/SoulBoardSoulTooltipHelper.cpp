/*
 * Turns the id of a hero, ability soul or item into localization keys or finished tooltip text.
 * TryBuildTooltipContent gets its keys from TryGetLocalizationKeys and then looks the id up again
 * to choose a formatter. Both clear their outputs first, so the outputs are empty whenever they
 * return false. SoulBoardSoulTooltipPressTrigger calls this on a press and passes the result to
 * the tooltip view.
 */
#include "game/soulboard/view/SoulBoardSoulTooltipHelper.h"

#include "engine/core/StringUtil.h"
#include "game/data/AbilitySoulData.h"
#include "game/data/DLocalization.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/ItemData.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulTypeCatalog.h"
#include "game/data/catalogs/soullink/SoulLinkEffectTooltipFormatter.h"

namespace Game::InGame::SoulBoard {

using DRUV_table::Data::AbilitySoulData;
using DRUV_table::Data::HeroData;
using DRUV_table::Data::ItemData;
using engine::StringUtil;

bool SoulBoardSoulTooltipHelper::TryGetLocalizationKeys(std::string_view id, std::string& nameKey, std::string& descKey) {
    nameKey.clear();
    descKey.clear();
    if (StringUtil::IsNullOrWhiteSpace(id)) return false;
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return false;
    const std::string trimmed = StringUtil::Trim(id);
    // The order decides when tables share an id: one present in both HeroData and AbilitySoulData
    // yields the hero's buff texts.
    if (auto hero = data->GetDataByStringId<HeroData>(trimmed)) {
        nameKey = StringUtil::Trim(hero->Buff_Name);
        descKey = StringUtil::Trim(hero->Buff_Desc);
    } else if (auto soul = data->GetDataByStringId<AbilitySoulData>(trimmed)) {
        nameKey = StringUtil::Trim(soul->Soul_Name);
        descKey = StringUtil::Trim(soul->Soul_Desc);
    } else if (auto item = data->GetDataByStringId<ItemData>(trimmed)) {
        nameKey = StringUtil::Trim(item->Item_Name);
        descKey = StringUtil::Trim(item->Item_Desc);
    } else {
        return false;
    }
    // One key is enough, so a row with a name and a blank description succeeds. A row with both
    // blank looks the same to the caller as no row.
    return !nameKey.empty() || !descKey.empty();
}

bool SoulBoardSoulTooltipHelper::TryBuildTooltipContent(std::string_view id, std::string& titleLocalizationKey,
                                                        std::string& contentDisplayText) {
    titleLocalizationKey.clear();
    contentDisplayText.clear();
    std::string nameKey;
    std::string descKey;
    if (!TryGetLocalizationKeys(id, nameKey, descKey)) return false;
    // The title stays a key for the view to localize, while the content below becomes final text.
    // The caller therefore shows the content as literal.
    titleLocalizationKey = nameKey;
    const std::string language = DRUV_table::Locale::DLocalization::CurrentLanguage();
    const std::string trimmed = StringUtil::Trim(id);
    GameDataManager* data = GameDataManager::Instance();
    // An id found only in ItemData is false here and takes the plain formatter, which gets no
    // source id.
    const bool isSoul = data && (data->GetDataByStringId<HeroData>(trimmed) || data->GetDataByStringId<AbilitySoulData>(trimmed));
    if (isSoul) {
        contentDisplayText = Catalogs::SoulLink::SoulLinkEffectTooltipFormatter::FormatSourceLine(descKey, trimmed, 1.0f, language);
    } else {
        contentDisplayText = Catalogs::SoulLink::SoulLinkEffectTooltipFormatter::FormatLine(descKey, "", language);
    }
    return !titleLocalizationKey.empty() || !contentDisplayText.empty();
}

// Only ability souls have a type here, so a hero or item id returns false with an empty key.
bool SoulBoardSoulTooltipHelper::TryGetAbilitySoulTypeLocalizationKey(std::string_view id, std::string& key) {
    key.clear();
    if (StringUtil::IsNullOrWhiteSpace(id)) return false;
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return false;
    auto soul = data->GetDataByStringId<AbilitySoulData>(StringUtil::Trim(id));
    if (!soul) return false;
    return Catalogs::AbilitySoul::AbilitySoulTypeCatalog::TryGetLocalizationKey(soul.get(), key);
}

}  // namespace Game::InGame::SoulBoard
