/*
 * Carries the run through the augment choice, from the phase change that opens it to the entry
 * into Exploration. An opener callback, the popup from the resources or offers rolled here can
 * present the choice, and every route ends in HandleOfferCommitted. The flag _awaitingCommit is
 * shared by all routes: opening sets it and the first commit clears it, so one opened choice pays
 * out once.
 */
#include "game/run/InGameAugmentFlowHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/run/InGamePhaseController.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/SoulSelectOfferService.h"
#include "game/run/popups/Ingame_SoulSelectPopup.h"
#include "game/uikit/PopupManager.h"

namespace Game::InGame {

InGameAugmentFlowHost::InGameAugmentFlowHost() = default;
InGameAugmentFlowHost::~InGameAugmentFlowHost() = default;

void InGameAugmentFlowHost::SetOfferService(std::unique_ptr<Services::SoulSelectOfferService> service) { _offerService = std::move(service); }

void InGameAugmentFlowHost::OnEnable() {
    // Dropping the former subscription first keeps a repeated enable from handling each phase
    // change twice.
    if (InGamePhaseController* phase = _subscribedPhase.get()) phase->OnPhaseChanged.Remove(_phaseToken);
    // The public _phaseController can be reassigned later, so the controller actually subscribed
    // to is remembered for the removal.
    _subscribedPhase = _phaseController;
    if (InGamePhaseController* phase = _phaseController.get()) {
        _phaseToken = phase->OnPhaseChanged.Add(this, [this](InGamePhase previous, InGamePhase next) { HandlePhaseChanged(previous, next); });
    }
}

void InGameAugmentFlowHost::OnDisable() {
    UnbindPopup();
    if (InGamePhaseController* phase = _subscribedPhase.get()) phase->OnPhaseChanged.Remove(_phaseToken);
    _subscribedPhase.reset();
    _phaseToken = 0;
}

void InGameAugmentFlowHost::Start() {
    // A phase that was already Augment before the subscription raises no change event, so it is
    // checked once here.
    if (InGamePhaseController* phase = _phaseController.get(); phase && phase->CurrentPhase() == InGamePhase::Augment) OpenAugmentPopup();
}

void InGameAugmentFlowHost::HandlePhaseChanged(InGamePhase, InGamePhase next) {
    if (next == InGamePhase::Augment) OpenAugmentPopup();
}

void InGameAugmentFlowHost::UnbindPopup() {
    if (Ingame_SoulSelectPopup* popup = _boundPopup.get()) popup->OnOfferCommitted.Remove(_commitToken);
    _boundPopup.reset();
    _commitToken = 0;
}

void InGameAugmentFlowHost::OpenAugmentPopup() {
    if (Ingame_SoulSelectPopup* popup = _boundPopup.get(); popup && popup->gameObject()->activeInHierarchy()) return;
    UnbindPopup();
    if (popupOpener) {
        // Set before the call, so an opener that commits at once still passes the guard in
        // HandleOfferCommitted.
        _awaitingCommit = true;
        popupOpener(*this);
        return;
    }
    if (DRUV_UI::PopupManager::Instance()) {
        if (Ingame_SoulSelectPopup* popup = Ingame_SoulSelectPopup::OpenFromResources()) {
            _awaitingCommit = true;
            _boundPopup = popup;
            _commitToken = popup->OnOfferCommitted.Add(this, [this](int slot, const Services::SoulSelectOfferEntry& entry) {
                UnbindPopup();
                // The popup closes itself after it reported the choice.
                _commitFromPopup = true;
                HandleOfferCommitted(slot, entry);
                _commitFromPopup = false;
            });
            return;
        }
    }
    // Offers rolled earlier stay until one is committed; opening again does not reroll them.
    if (_awaitingCommit) return;
    _awaitingCommit = true;
    if (!_offerService) _offerService = std::make_unique<Services::SoulSelectOfferService>();
    _offerService->RollThreeSlots(_pendingOffers);
}

bool InGameAugmentFlowHost::CommitOffer(int slotIndex) {
    if (!_awaitingCommit || slotIndex < 0 || slotIndex >= static_cast<int>(_pendingOffers.size())) return false;
    // Copied, so the entry stays the same even if a later opening rolls new values into
    // _pendingOffers.
    const Services::SoulSelectOfferEntry entry = _pendingOffers[static_cast<size_t>(slotIndex)];
    HandleOfferCommitted(slotIndex, entry);
    return true;
}

void InGameAugmentFlowHost::HandleOfferCommitted(int slotIndex, const Services::SoulSelectOfferEntry& entry) {
    // A choice is granted once: a late second commit (or a second close) of the same popup is
    // ignored.
    if (!_awaitingCommit) return;
    // Cleared before the grant and the phase change, so a commit arriving during either one stops
    // at the guard above.
    _awaitingCommit = false;
    Grant(entry);
    TryCommitPickAndGoToExploration(slotIndex);
}

void InGameAugmentFlowHost::Grant(const Services::SoulSelectOfferEntry& entry) {
    // An entry without an id grants nothing, yet the caller still moves the run on to Exploration.
    // The failures below are likewise only logged.
    if (entry.StringId.empty()) return;
    SoulBoard::SoulBoardRuntime* board = _soulBoardRuntime.get();
    if (!board) {
        engine::Log::Warning("[InGameAugmentFlowHost] SoulBoardRuntime이 없어 증강 보상을 적용하지 못했습니다.");
        return;
    }
    if (entry.Kind == Services::SoulSelectOfferKind::AbilitySoul) {
        if (!board->TryAddOwnedAbilitySoul(entry.StringId)) engine::Log::Warning("[InGameAugmentFlowHost] 증강 소울 인벤 추가 실패: " + entry.StringId);
    } else if (entry.Kind == Services::SoulSelectOfferKind::Item) {
        if (!board->TryEquipItem(entry.StringId)) engine::Log::Warning("[InGameAugmentFlowHost] 장착 아이템 적용 실패: " + entry.StringId);
    }
}

bool InGameAugmentFlowHost::TryCommitPickAndGoToExploration(int offerIndex) {
    InGamePhaseController* phase = _phaseController.get();
    // The index is only checked against the three offers, 0 to 2; it does not influence which
    // phase follows.
    if (!phase || offerIndex < 0 || offerIndex > 2 || phase->CurrentPhase() != InGamePhase::Augment) return false;
    // Closed once: not again when the popup reported the choice and closes itself, nor when it
    // is closed already.
    DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance();
    if (popups && !_commitFromPopup && popups->IsPopupOpen(SoulSelectPopupName)) popups->ClosePopup(SoulSelectPopupName);
    return phase->TryEnterPhase(InGamePhase::Exploration);
}

}  // namespace Game::InGame
