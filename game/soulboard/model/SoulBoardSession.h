/*
 * Declares the board state a run works on: who owns the grid, the run rules, the heroes, the items
 * and the soul lists, and which calls may change them. Reading goes through const accessors that
 * hand out borrowed pointers or references to live members. Most edits are Try methods that report
 * the result as a bool, and the parameterless events let listeners hear of changes without the
 * session knowing them. Owned souls and edit display souls are two separate id lists, so a change
 * to one has to be weighed against the other and against the grid.
 */
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

class SoulBoardGrid;

// One run's board state: the grid built from the hand-over record, its locks, the three party
// heroes, the owned ability souls and the edit display, the equipped items with the run's rule
// hooks, and the wave-end reset.
class SoulBoardSession final : public Core::ISoulBoardRunHost, public std::enable_shared_from_this<SoulBoardSession> {
public:
    static constexpr int DefaultStartingAbilitySoulCount = 3;
    // Sizes _partyRuntimeHeroes, while the accessors spell the range 0 to 2 out in their parameter
    // names, so a change here has to reach them too.
    static constexpr int PartySize = 3;

    // shared_from_this works only when a shared_ptr owns the session; it throws for a session on
    // the stack and inside this constructor.
    SoulBoardSession(int defaultSocketCount, int defaultBaseMaxChainLength);
    // EquippedItemContainer is only forward declared here, so the destructor has to be defined
    // where that type is complete; defaulting it in this header would break the unique_ptr
    // deleter.
    ~SoulBoardSession() override;
    // Deleting the copies also suppresses the implicit moves, so a session keeps one address for
    // its whole life.
    SoulBoardSession(const SoulBoardSession&) = delete;
    SoulBoardSession& operator=(const SoulBoardSession&) = delete;

    // ISoulBoardRunHost
    SoulBoardGrid* Grid() const override { return _grid.get(); }
    // Borrowed pointer: _rules keeps ownership, so the caller must not delete it or hold it longer
    // than the session.
    Core::RunRuleAggregator* Rules() const override { return _rules.get(); }
    std::shared_ptr<Core::InGameSessionBootstrap> SessionBootstrap() const override { return _sessionBootstrap; }
    std::vector<std::string> EquippedItemStringIds() const override;
    Hero::RuntimeHero* GetPartyRuntimeHero(int partyIndex0To2) const override;
    bool TryUnequipItem(std::string_view itemStringId) override;

    // Copy the returned pointer to keep the grid alive past the session; the reference itself ends
    // with the session.
    const std::shared_ptr<SoulBoardGrid>& GridShared() const { return _grid; }
    Items::EquippedItemContainer* EquippedItems() const { return _equippedItems.get(); }
    bool IsBoardCompositionLocked() const { return _isBoardCompositionLocked; }
    // Null while the record had no three hero entries; blank entries are empty strings.
    const std::vector<std::string>* SessionPartyHeroStringIds() const;
    // Refers to the live list, so adding or removing souls can invalidate iterators held by a
    // caller; copy it before a loop that edits the inventory.
    const std::vector<std::string>& OwnedAbilitySoulStringIds() const { return _ownedAbilitySoulStringIds; }
    const std::vector<std::string>& EditDisplaySoulStringIds() const { return _editDisplaySoulStringIds; }
    const Core::IRuntimeHeroView* GetPartyHeroView(int partyIndex0To2) const;
    bool ShouldRecallAbilitySoulsOnWaveEnd() const { return !_isBoardCompositionLocked; }
    // How many wave ends have drawn the board anew (souls recalled, heroes and locks moved).
    int WaveEndRedrawCount() const { return _waveEndRedrawCount; }

    void InitializeFromBootstrap(std::shared_ptr<Core::InGameSessionBootstrap> bootstrap);
    bool TryPlacePartyHeroesOnRandomEligibleSockets(const std::vector<std::string>* heroStringIds, int randomSeed);
    void RebindPartyHeroesFromGrid() { RebindPartyHeroesToGrid(); }

    // Edit display
    bool ContainsSoulInEditDisplay(std::string_view soulStringId, int displaySlotIndex) const;
    bool TryConsumeFromEditDisplay(std::string_view soulStringId, int displaySlotIndex);
    bool TryAddSoulToEditDisplay(std::string_view soulStringId, bool notifyDisplayChanged);
    bool TryRestoreToEditDisplay(std::string_view soulStringId);
    // Fires without checking whether the list changed, so a caller can edit several entries
    // quietly and notify once.
    void NotifyEditDisplayChanged() { OnEditDisplayChanged.Invoke(); }

    // Board edits
    bool TryPlaceFromEditDisplay(int socketIndex, std::string_view soulStringId, int displaySlotIndex);
    bool TryRecallAbilitySoulFromSocket(int socketIndex);
    int TryRecallAllAbilitySoulsFromBoard(bool flushAtEnd);
    bool TryToggleOutgoingLink(int fromSocketIndex, int toSocketIndex);
    void ClearOutgoingLink(int fromSocketIndex);
    void ClearAllOutgoingLinks();

    // Owned souls and items
    bool TryAddOwnedAbilitySoul(std::string_view soulStringId);
    bool TryRemoveOwnedAbilitySoul(std::string_view soulStringId);
    bool TryEquipItem(std::string_view itemStringId);

    void ToggleBoardCompositionLock();
    void ResetBoardCompositionLockForNewSession();
    void ApplyWaveEndBoardRecallAndShuffle(const SoulBoardWaveEndContext& context);

    // runSeed XOR salt XOR (wave x 397), wrapping in 32 bits.
    static int32_t ComposeWaveEndShuffleSeed(int32_t runSeed, int32_t waveIndex1Based, int32_t salt);

    // None of these events carries data; a listener reads the new state back through the
    // accessors.
    engine::Event<> OnBoardCompositionLockChanged;
    engine::Event<> OnOwnedInventoryChanged;
    engine::Event<> OnEquippedItemsChanged;
    engine::Event<> OnOccupancyChanged;
    engine::Event<> OnTopologyChanged;
    engine::Event<> OnSocketLocksChanged;
    engine::Event<> OnEditDisplayChanged;

private:
    int32_t RunSeedOrTickCount() const;
    void WireGridEvents();
    void UnwireGridEvents();
    void ResetPartyHeroRuntime();
    void ApplyInitialSocketLockPolicy(int32_t runSeed);
    void CopySessionPartyHeroIds();
    void ConfigurePartyHeroIdentity();
    void RebindPartyHeroesToGrid();
    void ClearPartyHeroSockets();
    void InitializeOwnedAbilitySoulInventory();
    void InitializeEquippedItemsForNewSession();
    bool TryGetRecallableAbilitySoulSocket(int socketIndex, std::string& soulStringId) const;
    bool TryRecallAbilitySoulFromSocketCore(int socketIndex, bool flushTopology, bool restoreToEditDisplay);
    bool TryRemoveFirstMatchingAbilitySoulFromBoard(const std::string& soulStringId);
    bool TryApplyExtraSocketItemOnEquip(const std::string& itemStringId);
    void TryApplyItem12OwnedSoulBonusOnEquip(const std::string& itemStringId);
    void RemovePartyHeroesFromBoard();
    void TryReshufflePartyHeroSocketsOnWaveEnd(const SoulBoardWaveEndContext& context);
    void TryReshuffleLockedSocketPositionsOnWaveEnd(const SoulBoardWaveEndContext& context);
    void FlushTopology();

    bool _isBoardCompositionLocked = false;
    int _waveEndRedrawCount = 0;
    // These two have no in-class default, unlike the members above, so the constructor must set
    // both.
    int _defaultSocketCount;
    int _defaultBaseMaxChainLength;
    // Declared before the grid, heroes and equipped items, so it is destroyed after those members;
    // moving it down would reverse that.
    std::unique_ptr<Core::RunRuleAggregator> _rules;
    std::shared_ptr<SoulBoardGrid> _grid;
    std::array<std::unique_ptr<Hero::RuntimeHero>, PartySize> _partyRuntimeHeroes;
    std::shared_ptr<Core::InGameSessionBootstrap> _sessionBootstrap;
    // The empty optional keeps "no three entries" apart from a list whose entries are blank.
    std::optional<std::vector<std::string>> _sessionPartyHeroStringIds;
    std::vector<std::string> _ownedAbilitySoulStringIds;
    std::unique_ptr<Items::EquippedItemContainer> _equippedItems;
    std::vector<std::string> _editDisplaySoulStringIds;
    // Declared after _grid, so the tokens are destroyed before the session gives up its hold on
    // the grid.
    std::vector<engine::Event<>::Token> _gridEventTokens;
    bool _equippedItemsHooked = false;
};

}  // namespace Game::InGame::SoulBoard
