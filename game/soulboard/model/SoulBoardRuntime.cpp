/*
 * Passes calls through to the current session and relays its seven change events to the
 * component's own listeners. Starting a session detaches the old forwarders, publishes the new
 * session, initialises it and then attaches fresh forwarders, so events raised during that
 * initialisation are not relayed. Calls that change the board hold their own reference to the
 * session, because a listener they trigger can replace it midway; plain reads go through the
 * member directly. With no session, reads answer null, false or an empty list and commands do
 * nothing.
 */
#include "game/soulboard/model/SoulBoardRuntime.h"

#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardSession.h"

namespace Game::InGame::SoulBoard {

SoulBoardRuntime::SoulBoardRuntime() = default;

// Detaching here as well as in OnDestroy is harmless: the first call empties the token list, so
// the second finds nothing to remove.
SoulBoardRuntime::~SoulBoardRuntime() { UnwireSessionEvents(); }

void SoulBoardRuntime::OnDestroy() { UnwireSessionEvents(); }

void SoulBoardRuntime::InitializeFromBootstrapOrDefault(std::shared_ptr<Core::InGameSessionBootstrap> bootstrap) {
    // Has to come before _session is replaced, because the tokens can be removed only from the
    // session that issued them.
    UnwireSessionEvents();
    // The old session stays alive while a caller further up still runs inside it.
    auto session = std::make_shared<SoulBoardSession>(_defaultSocketCount, _defaultBaseMaxChainLength);
    // Published before initialisation, so code reached from inside it through Grid() or Rules()
    // already sees the new session and not the old one.
    _session = session;
    session->InitializeFromBootstrap(std::move(bootstrap));
    // A listener may have started yet another session during the call above. That inner call has
    // already wired its own session, and wiring again would overwrite its tokens and relay each
    // event twice.
    if (_session == session) WireSessionEvents();
}

void SoulBoardRuntime::WireSessionEvents() {
    // The order of the entries below is a contract with UnwireSessionEvents, which removes them by
    // position; a new event needs an entry in both places and a new count there.
    if (!_session) return;
    SoulBoardSession& s = *_session;
    // Owned by this component: skipped once it is destroyed, also from a call already under way.
    _sessionTokens = {
        s.OnOwnedInventoryChanged.Add(this, [this] { OnOwnedInventoryChanged.Invoke(); }),
        s.OnEquippedItemsChanged.Add(this, [this] { OnEquippedItemsChanged.Invoke(); }),
        s.OnOccupancyChanged.Add(this, [this] { OnOccupancyChanged.Invoke(); }),
        s.OnTopologyChanged.Add(this, [this] { OnTopologyChanged.Invoke(); }),
        s.OnSocketLocksChanged.Add(this, [this] { OnSocketLocksChanged.Invoke(); }),
        s.OnEditDisplayChanged.Add(this, [this] { OnEditDisplayChanged.Invoke(); }),
        s.OnBoardCompositionLockChanged.Add(this, [this] { OnBoardCompositionLockChanged.Invoke(); }),
    };
}

void SoulBoardRuntime::UnwireSessionEvents() {
    // Either all seven tokens are present or none are used, so the fixed indexes below cannot run
    // past the end of the list.
    if (_session && _sessionTokens.size() == 7) {
        SoulBoardSession& s = *_session;
        s.OnOwnedInventoryChanged.Remove(_sessionTokens[0]);
        s.OnEquippedItemsChanged.Remove(_sessionTokens[1]);
        s.OnOccupancyChanged.Remove(_sessionTokens[2]);
        s.OnTopologyChanged.Remove(_sessionTokens[3]);
        s.OnSocketLocksChanged.Remove(_sessionTokens[4]);
        s.OnEditDisplayChanged.Remove(_sessionTokens[5]);
        s.OnBoardCompositionLockChanged.Remove(_sessionTokens[6]);
    }
    // Cleared even when nothing was removed, so a later call cannot apply old tokens to a new
    // session.
    _sessionTokens.clear();
}

// The result belongs to the session; fetch it again after a new session starts instead of storing
// it.
SoulBoardGrid* SoulBoardRuntime::Grid() const { return _session ? _session->Grid() : nullptr; }
Core::RunRuleAggregator* SoulBoardRuntime::Rules() const { return _session ? _session->Rules() : nullptr; }
std::shared_ptr<Core::InGameSessionBootstrap> SoulBoardRuntime::SessionBootstrap() const {
    return _session ? _session->SessionBootstrap() : nullptr;
}
std::vector<std::string> SoulBoardRuntime::EquippedItemStringIds() const {
    return _session ? _session->EquippedItemStringIds() : std::vector<std::string>{};
}
Hero::RuntimeHero* SoulBoardRuntime::GetPartyRuntimeHero(int partyIndex0To2) const {
    return _session ? _session->GetPartyRuntimeHero(partyIndex0To2) : nullptr;
}
bool SoulBoardRuntime::TryUnequipItem(std::string_view itemStringId) {
    // The local copy keeps the session alive until the call returns, even if a listener starts a
    // new session meanwhile. The other changing calls below do the same.
    const auto s = _session;
    return s && s->TryUnequipItem(itemStringId);
}
const std::vector<std::string>* SoulBoardRuntime::SessionPartyHeroStringIds() const {
    return _session ? _session->SessionPartyHeroStringIds() : nullptr;
}
const std::vector<std::string>* SoulBoardRuntime::OwnedAbilitySoulStringIds() const {
    // Points at the session's live list, so its contents change with later edits and the pointer
    // must not outlive the session.
    return _session ? &_session->OwnedAbilitySoulStringIds() : nullptr;
}
const std::vector<std::string>* SoulBoardRuntime::EditDisplaySoulStringIds() const {
    return _session ? &_session->EditDisplaySoulStringIds() : nullptr;
}
Items::EquippedItemContainer* SoulBoardRuntime::EquippedItems() const { return _session ? _session->EquippedItems() : nullptr; }
bool SoulBoardRuntime::IsBoardCompositionLocked() const { return _session && _session->IsBoardCompositionLocked(); }
const Core::IRuntimeHeroView* SoulBoardRuntime::GetPartyHeroView(int partyIndex0To2) const {
    return _session ? _session->GetPartyHeroView(partyIndex0To2) : nullptr;
}
bool SoulBoardRuntime::TryPlaceFromEditDisplay(int socketIndex, std::string_view soulStringId, int displaySlotIndex) {
    const auto s = _session;
    return s && s->TryPlaceFromEditDisplay(socketIndex, soulStringId, displaySlotIndex);
}
bool SoulBoardRuntime::TryRecallAbilitySoulFromSocket(int socketIndex) {
    const auto s = _session;
    return s && s->TryRecallAbilitySoulFromSocket(socketIndex);
}
bool SoulBoardRuntime::TryToggleOutgoingLink(int fromSocketIndex, int toSocketIndex) {
    const auto s = _session;
    return s && s->TryToggleOutgoingLink(fromSocketIndex, toSocketIndex);
}
void SoulBoardRuntime::ClearOutgoingLink(int fromSocketIndex) {
    // A missing session is silently ignored, as there is no result through which to report it.
    if (const auto s = _session) s->ClearOutgoingLink(fromSocketIndex);
}
void SoulBoardRuntime::ClearAllOutgoingLinks() {
    if (const auto s = _session) s->ClearAllOutgoingLinks();
}
bool SoulBoardRuntime::TryEquipItem(std::string_view itemStringId) {
    const auto s = _session;
    return s && s->TryEquipItem(itemStringId);
}
bool SoulBoardRuntime::TryAddOwnedAbilitySoul(std::string_view soulStringId) {
    const auto s = _session;
    return s && s->TryAddOwnedAbilitySoul(soulStringId);
}
bool SoulBoardRuntime::TryRemoveOwnedAbilitySoul(std::string_view soulStringId) {
    const auto s = _session;
    return s && s->TryRemoveOwnedAbilitySoul(soulStringId);
}
bool SoulBoardRuntime::ContainsSoulInEditDisplay(std::string_view soulStringId, int displaySlotIndex) const {
    // Without a session this is false, the same answer as for a soul that is not on display.
    return _session && _session->ContainsSoulInEditDisplay(soulStringId, displaySlotIndex);
}
void SoulBoardRuntime::ToggleBoardCompositionLock() {
    if (const auto s = _session) s->ToggleBoardCompositionLock();
}
bool SoulBoardRuntime::ShouldRecallAbilitySoulsOnWaveEnd() const { return _session && _session->ShouldRecallAbilitySoulsOnWaveEnd(); }
void SoulBoardRuntime::ApplyWaveEndBoardRecallAndShuffle(const SoulBoardWaveEndContext& context) {
    // The session makes its own checks of the context and the composition lock, so a call may
    // leave the board as it was.
    if (const auto s = _session) s->ApplyWaveEndBoardRecallAndShuffle(context);
}
void SoulBoardRuntime::RebindPartyHeroesFromGrid() {
    if (const auto s = _session) s->RebindPartyHeroesFromGrid();
}

}  // namespace Game::InGame::SoulBoard
