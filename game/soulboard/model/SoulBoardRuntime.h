/*
 * Gives the rest of the run one lasting access point to a soul board whose session can be swapped
 * underneath it. Methods act on whichever session is current, and listeners attached to the events
 * here stay attached across a swap. InitializeFromBootstrapOrDefault has to run before the board
 * holds anything; until then queries report null, false or an empty list.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/data/core/ISoulBoardRunHost.h"
#include "game/soulboard/model/SoulBoardWaveEndContext.h"

namespace Game::Core {
class IRuntimeHeroView;
}
namespace Game::InGame::Items {
class EquippedItemContainer;
}

namespace Game::InGame::SoulBoard {

// A forward declaration is enough because the header holds the session only through a shared_ptr;
// code that calls into it needs the full header.
class SoulBoardSession;

// The run scene's board component: owns the current session, forwards to it and re-raises its
// change events, so listeners subscribe once for the whole run.
class SoulBoardRuntime : public engine::Component, public Core::ISoulBoardRunHost {
public:
    SoulBoardRuntime();
    ~SoulBoardRuntime() override;

    // Both defaults are read when a session is created, so changing them later affects the next
    // session and not the running one.
    int _defaultSocketCount = 15;
    int _defaultBaseMaxChainLength = 4;

    // Replaces the session with a new one started from the record (defaults when null or invalid).
    void InitializeFromBootstrapOrDefault(std::shared_ptr<Core::InGameSessionBootstrap> bootstrap);
    // Refers to the member itself, which changes when a session is replaced. Copy the shared_ptr
    // to keep one particular session alive.
    const std::shared_ptr<SoulBoardSession>& Session() const { return _session; }

    // ISoulBoardRunHost
    SoulBoardGrid* Grid() const override;
    Core::RunRuleAggregator* Rules() const override;
    std::shared_ptr<Core::InGameSessionBootstrap> SessionBootstrap() const override;
    std::vector<std::string> EquippedItemStringIds() const override;
    Hero::RuntimeHero* GetPartyRuntimeHero(int partyIndex0To2) const override;
    bool TryUnequipItem(std::string_view itemStringId) override;

    // The pointers returned here are borrowed from the session. This one is also null when the
    // session has no full party list.
    const std::vector<std::string>* SessionPartyHeroStringIds() const;
    const std::vector<std::string>* OwnedAbilitySoulStringIds() const;
    const std::vector<std::string>* EditDisplaySoulStringIds() const;
    Items::EquippedItemContainer* EquippedItems() const;
    bool IsBoardCompositionLocked() const;
    const Core::IRuntimeHeroView* GetPartyHeroView(int partyIndex0To2) const;
    bool TryPlaceFromEditDisplay(int socketIndex, std::string_view soulStringId, int displaySlotIndex);
    bool TryRecallAbilitySoulFromSocket(int socketIndex);
    bool TryToggleOutgoingLink(int fromSocketIndex, int toSocketIndex);
    void ClearOutgoingLink(int fromSocketIndex);
    void ClearAllOutgoingLinks();
    bool TryEquipItem(std::string_view itemStringId);
    bool TryAddOwnedAbilitySoul(std::string_view soulStringId);
    bool TryRemoveOwnedAbilitySoul(std::string_view soulStringId);
    bool ContainsSoulInEditDisplay(std::string_view soulStringId, int displaySlotIndex) const;
    void ToggleBoardCompositionLock();
    bool ShouldRecallAbilitySoulsOnWaveEnd() const;
    void ApplyWaveEndBoardRecallAndShuffle(const SoulBoardWaveEndContext& context);
    void RebindPartyHeroesFromGrid();

    // Raised after the matching event of the current session, with no arguments; listeners read
    // the new state back through the methods above.
    engine::Event<> OnOwnedInventoryChanged;
    engine::Event<> OnEquippedItemsChanged;
    engine::Event<> OnOccupancyChanged;
    engine::Event<> OnTopologyChanged;
    engine::Event<> OnSocketLocksChanged;
    engine::Event<> OnEditDisplayChanged;
    engine::Event<> OnBoardCompositionLockChanged;

    void OnDestroy() override;

private:
    void WireSessionEvents();
    void UnwireSessionEvents();

    std::shared_ptr<SoulBoardSession> _session;
    // One token for each forwarder, in the order in which WireSessionEvents adds them; empty while
    // nothing is wired.
    std::vector<engine::Event<>::Token> _sessionTokens;
};

}  // namespace Game::InGame::SoulBoard
