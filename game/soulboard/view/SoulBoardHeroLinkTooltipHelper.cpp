/*
 * Builds the tooltip rows for a hero on the board by walking the links that lead into its socket.
 * Each source found is looked up as hero or soul data, checked against the stack limit of its
 * effect, scaled by the transfer multiplier and formatted in the current language. Rows keep the
 * order of the walk, and the result is true only if at least one was written.
 */
#include "game/soulboard/view/SoulBoardHeroLinkTooltipHelper.h"

#include <map>
#include <string>

#include "engine/core/StringUtil.h"
#include "game/data/AbilitySoulData.h"
#include "game/data/DLocalization.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulLinkEffectCatalog.h"
#include "game/data/catalogs/hero/HeroClassLinkEffectCatalog.h"
#include "game/data/catalogs/hero/HeroLinkEffectDefinition.h"
#include "game/data/catalogs/soullink/SoulLinkEffectTooltipFormatter.h"
#include "game/data/core/RunRuleAggregator.h"
#include "game/soulboard/model/LinkEffectTransferMultiplier.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardIncomingLinkEffectWalker.h"
#include "game/soulboard/model/SoulBoardOccupantHelper.h"

namespace Game::InGame::SoulBoard {

using DRUV_table::Data::AbilitySoulData;
using DRUV_table::Data::HeroData;
using engine::StringUtil;

namespace {

// Hero data is tried first, and soul data only if there is no hero with that id. The return value
// reports just the effect definition; the description key may be empty even on success, so the
// caller checks it separately.
bool TryGetDefinitionAndDescKey(GameDataManager* data, const std::string& id, Catalogs::Hero::HeroLinkEffectDefinition& definition,
                                std::string& descKey) {
    descKey.clear();
    if (!data) return false;
    auto hero = data->GetDataByStringId<HeroData>(id);
    auto soul = hero ? nullptr : data->GetDataByStringId<AbilitySoulData>(id);
    bool found = false;
    if (hero) {
        found = Catalogs::Hero::HeroClassLinkEffectCatalog::TryGetDefinition(hero.get(), definition);
        descKey = StringUtil::Trim(hero->Buff_Desc);
    } else if (soul) {
        found = Catalogs::AbilitySoul::AbilitySoulLinkEffectCatalog::TryGetDefinition(soul.get(), definition);
        descKey = StringUtil::Trim(soul->Soul_Desc);
    }
    return found;
}

}  // namespace

bool SoulBoardHeroLinkTooltipHelper::TryCollectLinkEntries(int targetSocketIndex, SoulBoardGrid* grid, Core::RunRuleAggregator* rules,
                                                           std::vector<SoulBoardHeroLinkTooltipEntry>* entriesOut) {
    if (!entriesOut) return false;
    // Cleared before the other checks, so a failed call leaves an empty list and not the rows of
    // an earlier target.
    entriesOut->clear();
    if (!grid || targetSocketIndex < 0 || targetSocketIndex >= grid->SocketCount()) return false;
    if (!grid->IsSocketOccupied(targetSocketIndex)) return false;
    const std::string targetHeroId = StringUtil::Trim(grid->GetOccupantSoulStringId(targetSocketIndex));
    if (!SoulBoardOccupantHelper::IsHeroSoul(targetHeroId)) return false;

    // Must come before the topology is read, or the multipliers could be worked out from links as
    // they were before the latest edit.
    grid->FlushTopologyIfDirty();
    const LinkTopologyResult* topology = &grid->LastTopologyResult();
    const BuffPropagationCalculator::ModifierList* modifiers = rules ? &rules->BoardModifiers() : nullptr;
    std::map<std::string, int> stackCounts;
    const std::string language = DRUV_table::Locale::DLocalization::CurrentLanguage();
    GameDataManager* data = GameDataManager::Instance();

    SoulBoardIncomingLinkEffectWalker::Walk(grid, targetSocketIndex, [&](const SoulBoardIncomingLinkTrace& trace, const std::string& occupant) {
        const std::string sourceId = StringUtil::Trim(occupant);
        // Keeps the hero from being listed as its own source at step 0. The same id at a later
        // step is not filtered here.
        if (trace.LinkStepIndex == 0 && sourceId == targetHeroId) return false;
        Catalogs::Hero::HeroLinkEffectDefinition definition;
        std::string descKey;
        if (!TryGetDefinitionAndDescKey(data, sourceId, definition, descKey)) return false;
        if (definition.EffectId.empty()) return false;
        // Stacks are counted per effect id, so different sources with the same effect share one
        // limit. With MaxStacks 2, the first two sources raise the count to 2 and the third is
        // left out.
        if (definition.MaxStacks != Catalogs::Hero::HeroLinkEffectDefinition::UnlimitedStacks) {
            if (stackCounts[definition.EffectId] >= definition.MaxStacks) return false;
        }
        // Counted before the text checks: a source without a description yields no row but still
        // uses up a stack.
        ++stackCounts[definition.EffectId];
        if (descKey.empty()) return false;
        const float multiplier = LinkEffectTransferMultiplier::GetStatBuffMultiplier(
            trace.LinkStepIndex, trace.RelaySocketIndexTowardTarget, trace.SocketIndex, grid, topology, modifiers);
        std::string text = Catalogs::SoulLink::SoulLinkEffectTooltipFormatter::FormatSourceLine(descKey, sourceId, multiplier, language);
        if (text.empty()) return false;
        entriesOut->emplace_back(sourceId, std::move(text));
        return true;
    });
    return !entriesOut->empty();
}

}  // namespace Game::InGame::SoulBoard
