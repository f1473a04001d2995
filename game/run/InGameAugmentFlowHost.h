#pragma once
#include <array>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/data/core/InGamePhase.h"
#include "game/soulboard/model/SoulSelectOfferEntry.h"

namespace Game::InGame::SoulBoard {
class SoulBoardRuntime;
}
namespace Game::InGame::Services {
class SoulSelectOfferService;
}

namespace Game::InGame {

class InGamePhaseController;
class Ingame_SoulSelectPopup;

// Leads the Augment phase: on every change to Augment the augment choice opens; the committed
// offer is granted (souls to the owned souls, items equipped) and the run moves on to Exploration.
class InGameAugmentFlowHost : public engine::Component {
public:
    static constexpr const char* SoulSelectPopupName = "Ingame_SoulSelectPopup";
    using Offers = std::array<Services::SoulSelectOfferEntry, 3>;

    engine::Ref<InGamePhaseController> _phaseController;
    engine::Ref<SoulBoard::SoulBoardRuntime> _soulBoardRuntime;

    // Replaces how the augment choice opens. Without an opener the augment popup opens from the
    // resources when the scene has a popup manager; else the three offers are rolled here and
    // wait for CommitOffer.
    std::function<void(InGameAugmentFlowHost&)> popupOpener;

    InGameAugmentFlowHost();
    ~InGameAugmentFlowHost() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OpenAugmentPopup();
    // The offers of the open choice (rolled here when no popup is plugged in).
    const Offers& PendingOffers() const { return _pendingOffers; }
    bool IsAwaitingCommit() const { return _awaitingCommit; }
    // A committed offer: granted, then TryCommitPickAndGoToExploration. A second commit of the
    // same choice does nothing.
    void HandleOfferCommitted(int slotIndex, const Services::SoulSelectOfferEntry& entry);
    // Commits the pending offer of that slot.
    bool CommitOffer(int slotIndex);
    // False without a phase controller, for an index outside 0..2 or outside Augment; otherwise
    // closes the augment popup and enters Exploration.
    bool TryCommitPickAndGoToExploration(int offerIndex);
    // The generator of the offers rolled here (a clock-seeded one unless replaced).
    void SetOfferService(std::unique_ptr<Services::SoulSelectOfferService> service);

private:
    void HandlePhaseChanged(InGamePhase previous, InGamePhase next);
    void Grant(const Services::SoulSelectOfferEntry& entry);

    void UnbindPopup();

    engine::Ref<Ingame_SoulSelectPopup> _boundPopup;
    engine::Event<int, const Services::SoulSelectOfferEntry&>::Token _commitToken = 0;
    Offers _pendingOffers{};
    bool _awaitingCommit = false;
    bool _commitFromPopup = false;
    std::unique_ptr<Services::SoulSelectOfferService> _offerService;
    engine::Ref<InGamePhaseController> _subscribedPhase;
    engine::Event<InGamePhase, InGamePhase>::Token _phaseToken = 0;
};

}  // namespace Game::InGame
