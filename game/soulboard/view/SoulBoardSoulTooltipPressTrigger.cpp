/*
 * Connects button presses to the soul tooltip and the hero link tooltip. Panels call BindOrUpdate
 * to attach and configure a trigger, and OnPointerDown then builds the texts and shows the views.
 * Static handles shared by all triggers remember which trigger opened the current tooltips, so
 * that unbinding or disabling that one closes them while the others leave them alone.
 */
#include "game/soulboard/view/SoulBoardSoulTooltipPressTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "game/uikit/UIButton.h"
#include "game/soulboard/view/SoulBoardEditInteractionHost.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/view/SoulBoardHeroLinkTooltipHelper.h"
#include "game/soulboard/view/SoulBoardHeroLinkTooltipView.h"
#include "game/soulboard/model/SoulBoardOccupantHelper.h"
#include "game/soulboard/view/SoulBoardSoulTooltipHelper.h"
#include "game/soulboard/view/SoulBoardSoulTooltipView.h"

namespace Game::InGame::SoulBoard {

// Shared by all triggers and refilled on a press, so its contents mean nothing between presses.
// The reserved room for 8 entries avoids early allocations, and longer lists still fit by growing.
std::vector<SoulBoardHeroLinkTooltipEntry> SoulBoardSoulTooltipPressTrigger::s_linkEntryScratch = [] {
    std::vector<SoulBoardHeroLinkTooltipEntry> v;
    v.reserve(8);
    return v;
}();
engine::Ref<SoulBoardSoulTooltipPressTrigger> SoulBoardSoulTooltipPressTrigger::s_activeOwner;
engine::Ref<SoulBoardSoulTooltipView> SoulBoardSoulTooltipPressTrigger::s_activeTooltipView;
engine::Ref<SoulBoardHeroLinkTooltipView> SoulBoardSoulTooltipPressTrigger::s_activeHeroLinkTooltipView;

// Keeps one trigger per button: the first call adds the component and later calls reconfigure it,
// so this can run on every refresh.
void SoulBoardSoulTooltipPressTrigger::BindOrUpdate(DRUV_UI::UIButton* button, SoulBoardSoulTooltipView* tooltip,
                                                    const std::string& soulStringId, int targetSocketIndex, SoulBoardGrid* grid,
                                                    Core::RunRuleAggregator* rules, SoulBoardEditInteractionHost* editHost,
                                                    SoulBoardHeroLinkTooltipView* heroLinkTooltip) {
    if (!engine::IsAlive(button)) return;
    auto* trigger = button->GetComponent<SoulBoardSoulTooltipPressTrigger>();
    if (!trigger) trigger = button->gameObject()->AddComponent<SoulBoardSoulTooltipPressTrigger>();
    trigger->Configure(tooltip, soulStringId, targetSocketIndex, grid, rules, editHost, heroLinkTooltip);
}

// The component stays on the button, disabled and without targets, and a later BindOrUpdate reuses
// it.
void SoulBoardSoulTooltipPressTrigger::Unbind(DRUV_UI::UIButton* button) {
    if (!engine::IsAlive(button)) return;
    if (auto* trigger = button->GetComponent<SoulBoardSoulTooltipPressTrigger>())
        trigger->Configure(nullptr, std::string(), -1, nullptr, nullptr, nullptr, nullptr);
}

void SoulBoardSoulTooltipPressTrigger::HideActiveTooltips() {
    s_activeOwner.reset();
    if (SoulBoardSoulTooltipView* view = s_activeTooltipView.get()) view->Hide();
    s_activeTooltipView.reset();
    if (SoulBoardHeroLinkTooltipView* view = s_activeHeroLinkTooltipView.get()) view->Hide();
    s_activeHeroLinkTooltipView.reset();
}

// Looks at the soul tooltip alone; the link tooltip has no say in the result.
bool SoulBoardSoulTooltipPressTrigger::HasActiveTooltip() {
    SoulBoardSoulTooltipView* view = s_activeTooltipView.get();
    return view && view->IsShown();
}

void SoulBoardSoulTooltipPressTrigger::Configure(SoulBoardSoulTooltipView* tooltip, const std::string& soulStringId, int targetSocketIndex,
                                                 SoulBoardGrid* grid, Core::RunRuleAggregator* rules,
                                                 SoulBoardEditInteractionHost* editHost, SoulBoardHeroLinkTooltipView* heroLinkTooltip) {
    const std::string id = engine::StringUtil::Trim(soulStringId);
    const bool usable = tooltip != nullptr && !id.empty();
    // Losing the tooltip or the id closes what this trigger opened. A rebind that stays usable
    // leaves an open tooltip up, so a refresh does not make it vanish.
    if (!usable && s_activeOwner.get() == this) HideActiveTooltips();
    _tooltip = tooltip;
    _heroLinkTooltip = heroLinkTooltip;
    _soulStringId = id;
    _targetSocketIndex = targetSocketIndex;
    _grid = grid ? grid->weak_from_this() : std::weak_ptr<SoulBoardGrid>();
    _rules = rules;
    _editHost = editHost;
    SetEnabled(usable);
}

void SoulBoardSoulTooltipPressTrigger::OnDisable() {
    // Without the owner test, disabling any slot's trigger would close a tooltip opened from
    // another slot.
    if (s_activeOwner.get() == this) HideActiveTooltips();
}

void SoulBoardSoulTooltipPressTrigger::OnPointerDown(engine::PointerEventData&) {
    SoulBoardSoulTooltipView* tooltip = _tooltip.get();
    if (!isActiveAndEnabled() || !tooltip || _soulStringId.empty()) return;
    // The shared pointer keeps the grid alive until the handler ends, even if the session drops it
    // meanwhile.
    const std::shared_ptr<SoulBoardGrid> gridHold = _grid.lock();
    SoulBoardGrid* grid = gridHold.get();
    if (SoulBoardEditInteractionHost* host = _editHost.get()) {
        const int source = host->LinkFromSocketIndex();
        // While a link is being drafted, a press on a socket that can be connected or removed
        // belongs to the link edit, so no tooltip opens. With source 2, pressing socket 5 returns
        // here if the preview is CanConnect, while pressing socket 2 itself still shows the
        // tooltip.
        if (source >= 0 && _targetSocketIndex >= 0 && _targetSocketIndex != source && grid) {
            const auto preview = grid->EvaluateOutgoingLinkPreview(source, _targetSocketIndex);
            if (preview == SoulBoardOutgoingLinkPreviewKind::CanConnect || preview == SoulBoardOutgoingLinkPreviewKind::CanRemove) return;
        }
    }
    std::string title;
    std::string content;
    if (!SoulBoardSoulTooltipHelper::TryBuildTooltipContent(_soulStringId, title, content)) return;
    // From here on, disabling the trigger that owned the tooltip before no longer closes it.
    s_activeOwner = this;
    s_activeTooltipView = tooltip;
    tooltip->Show(title, content, true);

    SoulBoardHeroLinkTooltipView* heroLink = _heroLinkTooltip.get();
    const bool heroOnBoard = heroLink && grid && _targetSocketIndex >= 0 && SoulBoardOccupantHelper::IsHeroSoul(_soulStringId);
    if (heroOnBoard) {
        // The buffer still holds the entries of the previous press, which would otherwise show up
        // under this hero.
        s_linkEntryScratch.clear();
        SoulBoardHeroLinkTooltipHelper::TryCollectLinkEntries(_targetSocketIndex, grid, _rules, &s_linkEntryScratch);
        if (!s_linkEntryScratch.empty()) {
            s_activeHeroLinkTooltipView = heroLink;
            heroLink->Show(s_linkEntryScratch);
            return;
        }
        heroLink->Hide();
    } else if (heroLink) {
        heroLink->Hide();
    }
    // Reached when this press shows no link tooltip. The handle is dropped only if it names this
    // view, so a different view stays tracked and HideActiveTooltips can still close it.
    if (s_activeHeroLinkTooltipView.get() == heroLink) s_activeHeroLinkTooltipView.reset();
}

}  // namespace Game::InGame::SoulBoard
