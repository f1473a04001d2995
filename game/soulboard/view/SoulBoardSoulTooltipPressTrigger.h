#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/soulboard/view/SoulBoardHeroLinkTooltipEntry.h"

namespace DRUV_UI {
class UIButton;
}

namespace Game::Core {
class RunRuleAggregator;
}

namespace Game::InGame::SoulBoard {

class SoulBoardEditInteractionHost;
class SoulBoardGrid;
class SoulBoardHeroLinkTooltipView;
class SoulBoardSoulTooltipView;

// Shows a soul's tooltip (and, for a hero on the board, its link tooltip) when its button is
// pressed. At most one of each is shown at a time; the shown ones are tracked by weak handles.
class SoulBoardSoulTooltipPressTrigger : public engine::Component, public engine::IPointerDownHandler {
public:
    static void BindOrUpdate(DRUV_UI::UIButton* button, SoulBoardSoulTooltipView* tooltip, const std::string& soulStringId,
                             int targetSocketIndex, SoulBoardGrid* grid, Core::RunRuleAggregator* rules,
                             SoulBoardEditInteractionHost* editHost, SoulBoardHeroLinkTooltipView* heroLinkTooltip);
    static void Unbind(DRUV_UI::UIButton* button);
    static void HideActiveTooltips();
    static bool HasActiveTooltip();
    static SoulBoardSoulTooltipPressTrigger* ActiveOwner() { return s_activeOwner.get(); }

    const std::string& SoulStringId() const { return _soulStringId; }
    int TargetSocketIndex() const { return _targetSocketIndex; }

    void Configure(SoulBoardSoulTooltipView* tooltip, const std::string& soulStringId, int targetSocketIndex, SoulBoardGrid* grid,
                   Core::RunRuleAggregator* rules, SoulBoardEditInteractionHost* editHost, SoulBoardHeroLinkTooltipView* heroLinkTooltip);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDisable() override;

private:
    static std::vector<SoulBoardHeroLinkTooltipEntry> s_linkEntryScratch;
    static engine::Ref<SoulBoardSoulTooltipPressTrigger> s_activeOwner;
    static engine::Ref<SoulBoardSoulTooltipView> s_activeTooltipView;
    static engine::Ref<SoulBoardHeroLinkTooltipView> s_activeHeroLinkTooltipView;

    engine::Ref<SoulBoardSoulTooltipView> _tooltip;
    engine::Ref<SoulBoardHeroLinkTooltipView> _heroLinkTooltip;
    std::string _soulStringId;
    int _targetSocketIndex = -1;
    // The board's grid lives in the session: held weakly, the trigger is rebound on every refresh.
    std::weak_ptr<SoulBoardGrid> _grid;
    Core::RunRuleAggregator* _rules = nullptr;
    engine::Ref<SoulBoardEditInteractionHost> _editHost;
};

}  // namespace Game::InGame::SoulBoard
