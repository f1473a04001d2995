/*
 * Runs one soul board from setup to wave end: it builds the grid, locks sockets, places the party
 * heroes, and keeps the owned souls, the edit display and the equipped items in step. A soul moves
 * from the display to a socket and back, while the owned list changes only when a soul is gained
 * or lost. Randomness comes from seeds mixed with salts, so a run with a record repeats its
 * choices, while one without a record starts from the clock. Changes raise events synchronously,
 * so methods hold local references to the session and grid and copy text before calling out. The
 * session must be owned by a shared_ptr, since its forwarders and keep-alive handles come from
 * weak_from_this.
 */
#include "game/soulboard/model/SoulBoardSession.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Time.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "game/soulboard/model/items/EquippedItemContainer.h"
#include "game/soulboard/model/items/rules/ExtraSocketItemEffect.h"
#include "game/data/RunRandomSeeds.h"
#include "game/data/catalogs/ingame/InGameStageBoardLayoutCatalog.h"
#include "game/data/catalogs/item/ItemRuntimeCatalog.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/RunRuleAggregator.h"
#include "game/soulboard/model/AbilitySoulRollerFactory.h"
#include "game/soulboard/model/CollectionShuffle.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardOccupantHelper.h"
#include "game/soulboard/model/SoulBoardTopologyAccess.h"
#include "game/soulboard/model/catalogs/SoulBoardInventoryDisplayCatalog.h"
#include "game/soulboard/model/catalogs/SoulBoardSocketLockCatalog.h"
#include "game/soulboard/model/catalogs/SoulBoardWaveEndShuffleCatalog.h"

namespace Game::InGame::SoulBoard {

using Catalogs::Item::InGameItemEffectKind;
using Catalogs::Item::ItemRuntimeCatalog;
using Catalogs::SoulBoard::SoulBoardInventoryDisplayCatalog;
using Catalogs::SoulBoard::SoulBoardSocketLockCatalog;
using Catalogs::SoulBoard::SoulBoardWaveEndShuffleCatalog;

namespace {

// Keeps the low 32 bits of the millisecond clock and reads them as signed, so the value wraps and
// may be negative: 3000000000 ms becomes -1294967296. That is fine for a seed but not for
// measuring time.
int32_t TickCount() {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(engine::Clock::TickCountMilliseconds())));
}

// Multiplies as unsigned because signed overflow is undefined in C++. The low 32 bits remain:
// 65536 * 65536 gives 0, and -1 * 3 still gives -3.
int32_t WrapMul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }

}  // namespace

SoulBoardSession::SoulBoardSession(int defaultSocketCount, int defaultBaseMaxChainLength)
    : _defaultSocketCount(defaultSocketCount),
      _defaultBaseMaxChainLength(defaultBaseMaxChainLength),
      _rules(std::make_unique<Core::RunRuleAggregator>()),
      _equippedItems(std::make_unique<Items::EquippedItemContainer>()) {
    // The heroes are created once and reused by each initialisation, so the other methods call
    // them without null checks.
    for (auto& hero : _partyRuntimeHeroes) hero = std::make_unique<Hero::RuntimeHero>();
    _ownedAbilitySoulStringIds.reserve(8);
    _editDisplaySoulStringIds.reserve(16);
}

SoulBoardSession::~SoulBoardSession() {
    // The grid is shared and may outlive the session, so its forwarders are taken off explicitly.
    UnwireGridEvents();
    // The items' rule objects go with the session; take them out of the rules first.
    _equippedItems->OnEquippedItemsChanged.Clear();
    // The listeners are already gone at this point, so emptying the container notifies nobody
    // about a session that is being destroyed.
    _equippedItems->Clear(_rules.get());
}

// Gives the same seed for the same run, wave and salt. The salt separates shuffles within one wave
// and the product separates waves: run seed 12, salt 5 and a product of 3 give 12 ^ 5 = 9, then 9
// ^ 3 = 10.
int32_t SoulBoardSession::ComposeWaveEndShuffleSeed(int32_t runSeed, int32_t waveIndex1Based, int32_t salt) {
    return runSeed ^ salt ^ WrapMul(waveIndex1Based, SoulBoardWaveEndShuffleCatalog::WaveIndexSeedMultiplier);
}

// Repeatable when there is a record; otherwise two calls may differ, because each reads the clock
// anew.
int32_t SoulBoardSession::RunSeedOrTickCount() const { return _sessionBootstrap ? _sessionBootstrap->RunSeed : TickCount(); }

// ---- reading ----

std::vector<std::string> SoulBoardSession::EquippedItemStringIds() const { return _equippedItems->EquippedItemStringIds(); }

Hero::RuntimeHero* SoulBoardSession::GetPartyRuntimeHero(int partyIndex0To2) const {
    // Any index outside 0 to PartySize - 1 gives null, and GetPartyHeroView inherits that answer.
    if (partyIndex0To2 < 0 || partyIndex0To2 >= PartySize) return nullptr;
    return _partyRuntimeHeroes[static_cast<size_t>(partyIndex0To2)].get();
}

const Core::IRuntimeHeroView* SoulBoardSession::GetPartyHeroView(int partyIndex0To2) const {
    return GetPartyRuntimeHero(partyIndex0To2);
}

const std::vector<std::string>* SoulBoardSession::SessionPartyHeroStringIds() const {
    return _sessionPartyHeroStringIds ? &*_sessionPartyHeroStringIds : nullptr;
}

// ---- initialisation ----

void SoulBoardSession::WireGridEvents() {
    // With no shared owner the weak handle below would be empty and the forwarders would do
    // nothing, so wiring cannot be moved into the constructor.
    if (!_grid) return;
    // Weak handles: a grid event's call list is a snapshot, so a forwarder may still be called
    // after the session that added it is gone.
    const std::weak_ptr<SoulBoardSession> weak = weak_from_this();
    _gridEventTokens = {
        _grid->OnOccupancyChanged.Add([weak] {
            if (const auto self = weak.lock()) self->OnOccupancyChanged.Invoke();
        }),
        _grid->OnTopologyChanged.Add([weak] {
            if (const auto self = weak.lock()) self->OnTopologyChanged.Invoke();
        }),
        _grid->OnSocketLocksChanged.Add([weak] {
            if (const auto self = weak.lock()) self->OnSocketLocksChanged.Invoke();
        }),
    };
}

void SoulBoardSession::UnwireGridEvents() {
    // The indexes match the order in WireGridEvents. This must run while _grid still points at the
    // grid that issued the tokens, hence before a new grid is assigned.
    if (_grid && _gridEventTokens.size() == 3) {
        _grid->OnOccupancyChanged.Remove(_gridEventTokens[0]);
        _grid->OnTopologyChanged.Remove(_gridEventTokens[1]);
        _grid->OnSocketLocksChanged.Remove(_gridEventTokens[2]);
    }
    _gridEventTokens.clear();
}

void SoulBoardSession::ResetPartyHeroRuntime() {
    for (auto& hero : _partyRuntimeHeroes) hero->ClearIdentity();
}

// Can run more than once on a session: the old grid is detached and a new one built, while the
// hero objects, rules and item container are reused. The inventory, items and topology are settled
// after the board, in both branches.
void SoulBoardSession::InitializeFromBootstrap(std::shared_ptr<Core::InGameSessionBootstrap> bootstrap) {
    // A listener may drop the last owner of this session while it initialises.
    const auto keepAlive = weak_from_this().lock();
    UnwireGridEvents();
    _waveEndRedrawCount = 0;
    // An invalid record is treated just like a missing one; from here on a null _sessionBootstrap
    // means a default session.
    _sessionBootstrap = (bootstrap && bootstrap->IsValid()) ? std::move(bootstrap) : nullptr;
    _sessionPartyHeroStringIds.reset();
    ResetPartyHeroRuntime();

    if (_sessionBootstrap) {
        // A local reference keeps the record alive through the calls below, one of which receives
        // a pointer to its hero list.
        const std::shared_ptr<Core::InGameSessionBootstrap> record = _sessionBootstrap;
        const int32_t s = record->RunSeed;
        // A layout count of zero or less means no layout of its own: 0 with a default of 15 gives
        // 15 sockets, while 12 gives 12.
        const int socketCount = record->LayoutSocketCount > 0 ? record->LayoutSocketCount : _defaultSocketCount;
        _grid = std::make_shared<SoulBoardGrid>(socketCount, record->BaseMaxChainLength, _rules.get());
        WireGridEvents();
        // Locks are laid out first, then the extra unlocks choose among them, and heroes come last
        // because they pick from the sockets that accept a soul at that moment.
        ApplyInitialSocketLockPolicy(s);
        if (record->ExtraEmptySocketsAtStart > 0) {
            _grid->UnlockRandomLockedSockets(record->ExtraEmptySocketsAtStart, s ^ SoulBoardSocketLockCatalog::RelicSocketUnlockSeedSalt);
        }
        TryPlacePartyHeroesOnRandomEligibleSockets(&record->HeroStringIds, s);
        // Order matters for these three: the rebind looks heroes up by the ids copied here, and
        // without them it would clear each hero's socket.
        CopySessionPartyHeroIds();
        ConfigurePartyHeroIdentity();
        RebindPartyHeroesToGrid();
    } else {
        _grid = std::make_shared<SoulBoardGrid>(_defaultSocketCount, _defaultBaseMaxChainLength, _rules.get());
        WireGridEvents();
        // Capped so that a small board is not asked to lock more sockets than it has.
        const int count = std::min(SoulBoardSocketLockCatalog::DefaultLockedSocketCount, _grid->SocketCount());
        _grid->InitializeRandomLockedSockets(count, TickCount() ^ SoulBoardWaveEndShuffleCatalog::LockShuffleSeedSalt);
    }

    // Listeners hear about the lock only if it was really on.
    if (_isBoardCompositionLocked) {
        _isBoardCompositionLocked = false;
        OnBoardCompositionLockChanged.Invoke();
    }
    InitializeOwnedAbilitySoulInventory();
    InitializeEquippedItemsForNewSession();
    FlushTopology();
}

// Needs _grid to exist. The salt gives the locks a different seed from the hero placement, which
// uses the run seed as it is.
void SoulBoardSession::ApplyInitialSocketLockPolicy(int32_t runSeed) {
    const int count = Catalogs::InGame::InGameStageBoardLayoutCatalog::ResolveLockSlotCount(_sessionBootstrap.get(), _grid->SocketCount());
    _grid->InitializeRandomLockedSockets(count, runSeed ^ SoulBoardWaveEndShuffleCatalog::LockShuffleSeedSalt);
}

// Returns true when at least one hero was placed, not when all were. Too few ids, sockets or
// eligible sockets place nobody.
bool SoulBoardSession::TryPlacePartyHeroesOnRandomEligibleSockets(const std::vector<std::string>* heroStringIds, int randomSeed) {
    const std::shared_ptr<SoulBoardGrid> grid = _grid;
    if (!heroStringIds || heroStringIds->size() < PartySize || !grid) return false;
    const std::vector<std::string> ids = *heroStringIds;  // a listener may change the source
    const int n = grid->SocketCount();
    if (n < 3) {
        engine::Log::Warning("[SoulBoardSession] 소켓 수가 3 미만이라 영웅 자동 배치를 건너뜁니다.");
        return false;
    }
    engine::Random rng(randomSeed);
    std::vector<int> eligible;
    for (int i = 0; i < n; ++i) {
        // The candidates are gathered before any hero is placed, so the list stays fixed during
        // the placement loop.
        if (grid->CanAcceptSoulPlacement(i)) eligible.push_back(i);
    }
    const int m = static_cast<int>(eligible.size());
    if (m < 3) {
        engine::Log::Warning("[SoulBoardSession] 배치 가능 슬롯이 3 미만이라 영웅 자동 배치를 건너뜁니다. eligible=" + std::to_string(m));
        return false;
    }
    // After the shuffle, hero i takes entry i, which gives distinct sockets. With {7, 2, 9, 4} the
    // heroes go to 7, 2 and 9.
    CollectionShuffle::Shuffle(eligible, m, rng);
    bool placed = false;
    for (int i = 0; i < PartySize; ++i) {
        const std::string& id = ids[static_cast<size_t>(i)];
        // A blank id still uses up its entry: if the second hero in that example is blank, socket
        // 2 gets nobody and the third hero still goes to 9.
        if (engine::StringUtil::IsNullOrWhiteSpace(id)) continue;
        const int socket = eligible[static_cast<size_t>(i)];
        if (grid->TryPlaceSoul(socket, id)) {
            placed = true;
        } else {
            engine::Log::Warning("[SoulBoardSession] 영웅 배치 실패: heroIndex=" + std::to_string(i) + ", socket=" + std::to_string(socket));
        }
    }
    return placed;
}

void SoulBoardSession::CopySessionPartyHeroIds() {
    _sessionPartyHeroStringIds.reset();
    // Anything but exactly PartySize ids leaves the optional empty, so code that finds it set may
    // index it by party position.
    if (!_sessionBootstrap || _sessionBootstrap->HeroStringIds.size() != PartySize) return;
    std::vector<std::string> ids;
    for (const std::string& id : _sessionBootstrap->HeroStringIds) ids.push_back(engine::StringUtil::Trim(id));
    _sessionPartyHeroStringIds = std::move(ids);
}

void SoulBoardSession::ConfigurePartyHeroIdentity() {
    const bool hasThree = _sessionBootstrap && _sessionBootstrap->HeroStringIds.size() == PartySize;
    for (int i = 0; i < PartySize; ++i) {
        // A list of the wrong length gives each hero an empty id, while the level is still asked
        // of the record.
        const std::string id = hasThree ? _sessionBootstrap->HeroStringIds[static_cast<size_t>(i)] : std::string();
        const int level = _sessionBootstrap ? _sessionBootstrap->GetHeroSoulLevel(i) : 0;
        _partyRuntimeHeroes[static_cast<size_t>(i)]->ConfigureIdentity(id, i, level);
    }
}

// Points each hero at the socket that now holds its soul. It must run again after the grid is
// replaced or heroes move, or they would keep their former sockets. A hero that is not on the
// board gets null.
void SoulBoardSession::RebindPartyHeroesToGrid() {
    if (!_grid || !_sessionPartyHeroStringIds) {
        ClearPartyHeroSockets();
        return;
    }
    for (int i = 0; i < PartySize; ++i) {
        const std::string& id = (*_sessionPartyHeroStringIds)[static_cast<size_t>(i)];
        int socket = -1;
        Hero::RuntimeHero& hero = *_partyRuntimeHeroes[static_cast<size_t>(i)];
        if (id.empty() || !_grid->TryFindSocketIndexByOccupantSoulId(id, socket)) {
            hero.SetOccupiedSocket(nullptr);
        } else {
            hero.SetOccupiedSocket(_grid->GetSocket(socket));
        }
    }
}

void SoulBoardSession::ClearPartyHeroSockets() {
    for (auto& hero : _partyRuntimeHeroes) hero->SetOccupiedSocket(nullptr);
}

// Fills the owned list with the standard unique roll and then the record's bonus rolls, all from
// one roller, so their order affects the result.
void SoulBoardSession::InitializeOwnedAbilitySoulInventory() {
    _ownedAbilitySoulStringIds.clear();
    const std::unique_ptr<IAbilitySoulRoller> roller = AbilitySoulRollerFactory::Create(RunSeedOrTickCount());
    roller->RollUniqueAbilitySoulsInto(_ownedAbilitySoulStringIds, DefaultStartingAbilitySoulCount);
    if (_sessionBootstrap && _sessionBootstrap->StartingAbilitySoulCount > 0) {
        for (int i = 0; i < _sessionBootstrap->StartingAbilitySoulCount; ++i) {
            // The result is not checked, so a roll that yields nothing simply leaves the player
            // with fewer bonus souls.
            roller->TryRollAbilitySoulWithRarity(_ownedAbilitySoulStringIds, _sessionBootstrap->StartingAbilitySoulRarity);
        }
    }
    // No ability soul has been placed yet, so the display starts as a full copy. Both lists are
    // ready before the first event, and a listener to either sees them agree.
    _editDisplaySoulStringIds = _ownedAbilitySoulStringIds;
    OnOwnedInventoryChanged.Invoke();
    OnEditDisplayChanged.Invoke();
}

void SoulBoardSession::InitializeEquippedItemsForNewSession() {
    // The container lasts as long as the session, so a second hook on a repeated initialisation
    // would forward each change twice.
    if (!_equippedItemsHooked) {
        const std::weak_ptr<SoulBoardSession> weak = weak_from_this();
        _equippedItems->OnEquippedItemsChanged.Add([weak] {
            if (const auto self = weak.lock()) self->OnEquippedItemsChanged.Invoke();
        });
        _equippedItemsHooked = true;
    }
    _equippedItems->Clear(_rules.get());
}

void SoulBoardSession::FlushTopology() {
    // The local reference holds this grid until the refresh returns, even if _grid is replaced
    // meanwhile.
    const std::shared_ptr<SoulBoardGrid> grid = _grid;
    SoulBoardTopologyAccess::EnsureFresh(grid.get());
}

// ---- edit display ----

bool SoulBoardSession::ContainsSoulInEditDisplay(std::string_view soulStringId, int displaySlotIndex) const {
    const std::string id = engine::StringUtil::Trim(soulStringId);
    if (id.empty()) return false;
    // A valid index tests that slot alone; any other index searches the whole list. For {A, B, A},
    // looking for A gives false at index 1 but true at -1.
    if (displaySlotIndex >= 0 && static_cast<size_t>(displaySlotIndex) < _editDisplaySoulStringIds.size()) {
        return _editDisplaySoulStringIds[static_cast<size_t>(displaySlotIndex)] == id;
    }
    return std::find(_editDisplaySoulStringIds.begin(), _editDisplaySoulStringIds.end(), id) != _editDisplaySoulStringIds.end();
}

// Chooses the slot by the same rule as ContainsSoulInEditDisplay, and the two must stay in step.
// For {A, B, A}, taking A at index 2 removes the last entry, while -1 removes the first.
bool SoulBoardSession::TryConsumeFromEditDisplay(std::string_view soulStringId, int displaySlotIndex) {
    const std::string id = engine::StringUtil::Trim(soulStringId);
    if (id.empty()) return false;
    if (displaySlotIndex >= 0 && static_cast<size_t>(displaySlotIndex) < _editDisplaySoulStringIds.size()) {
        // A mismatch fails instead of searching on, so a stale slot index cannot take a copy from
        // elsewhere.
        if (_editDisplaySoulStringIds[static_cast<size_t>(displaySlotIndex)] != id) return false;
        _editDisplaySoulStringIds.erase(_editDisplaySoulStringIds.begin() + displaySlotIndex);
    } else {
        const auto it = std::find(_editDisplaySoulStringIds.begin(), _editDisplaySoulStringIds.end(), id);
        if (it == _editDisplaySoulStringIds.end()) return false;
        _editDisplaySoulStringIds.erase(it);
    }
    OnEditDisplayChanged.Invoke();
    return true;
}

// Duplicates are allowed, since a player can own the same soul twice. Passing false leaves the
// event to the caller, who can finish other changes first.
bool SoulBoardSession::TryAddSoulToEditDisplay(std::string_view soulStringId, bool notifyDisplayChanged) {
    const std::string id = engine::StringUtil::Trim(soulStringId);
    if (id.empty()) return false;
    _editDisplaySoulStringIds.push_back(id);
    if (notifyDisplayChanged) OnEditDisplayChanged.Invoke();
    return true;
}

bool SoulBoardSession::TryRestoreToEditDisplay(std::string_view soulStringId) { return TryAddSoulToEditDisplay(soulStringId, true); }

// ---- board edits ----

bool SoulBoardSession::TryPlaceFromEditDisplay(int socketIndex, std::string_view soulStringId, int displaySlotIndex) {
    const auto keepAlive = weak_from_this().lock();
    const std::shared_ptr<SoulBoardGrid> grid = _grid;
    if (!grid || engine::StringUtil::IsNullOrWhiteSpace(soulStringId)) return false;
    const std::string id(soulStringId);  // the caller's text may live in a list a listener changes
    // Tested before touching the grid, so a soul that is not on display changes nothing.
    if (!ContainsSoulInEditDisplay(id, displaySlotIndex)) return false;
    if (!grid->TryPlaceSoul(socketIndex, id)) return false;
    // Placing the soul may have run listeners that changed the display, so taking it can still
    // fail. The placement is then undone, or the soul would be on the board without having left
    // the display.
    if (!TryConsumeFromEditDisplay(id, displaySlotIndex)) {
        grid->TryRemoveSoul(socketIndex);
        return false;
    }
    return true;
}

// Decides whether a socket holds something that may go back to the display. Heroes are refused
// quietly and unknown ids with a warning; the output is empty whenever the result is false.
bool SoulBoardSession::TryGetRecallableAbilitySoulSocket(int socketIndex, std::string& soulStringId) const {
    soulStringId.clear();
    if (!_grid || !_grid->IsSocketOccupied(socketIndex)) return false;
    const std::string id = _grid->GetOccupantSoulStringId(socketIndex);
    if (SoulBoardOccupantHelper::IsHeroSoul(id)) return false;
    if (!SoulBoardOccupantHelper::IsAbilitySoul(id)) {
        engine::Log::Warning("[SoulBoardSession] 알 수 없는 점유 소울은 회수하지 않습니다: socket=" + std::to_string(socketIndex) + ", id=" + id);
        return false;
    }
    soulStringId = id;
    return true;
}

// Removes the soul before returning it to the display, so it is not in both at once, and puts it
// back on the board if the display refuses it. Callers that recall several souls pass false for
// flushTopology and refresh once afterwards.
bool SoulBoardSession::TryRecallAbilitySoulFromSocketCore(int socketIndex, bool flushTopology, bool restoreToEditDisplay) {
    const std::shared_ptr<SoulBoardGrid> grid = _grid;
    std::string id;
    if (!grid || !TryGetRecallableAbilitySoulSocket(socketIndex, id)) return false;
    if (!grid->TryRemoveSoul(socketIndex)) return false;
    if (restoreToEditDisplay && !TryRestoreToEditDisplay(id)) {
        if (!grid->TryPlaceSoul(socketIndex, id)) {
            engine::Log::Error("[SoulBoardSession] Edit 표시 슬롯 복원 실패 후 보드 롤백도 실패: socket=" + std::to_string(socketIndex) + ", id=" + id);
        }
        return false;
    }
    if (flushTopology) SoulBoardTopologyAccess::EnsureFresh(grid.get());
    return true;
}

bool SoulBoardSession::TryRecallAbilitySoulFromSocket(int socketIndex) {
    const auto keepAlive = weak_from_this().lock();
    if (!_grid) return false;
    return TryRecallAbilitySoulFromSocketCore(socketIndex, true, true);
}

// Returns how many souls really came back, which may be fewer than were found.
int SoulBoardSession::TryRecallAllAbilitySoulsFromBoard(bool flushAtEnd) {
    const auto keepAlive = weak_from_this().lock();
    const std::shared_ptr<SoulBoardGrid> grid = _grid;
    if (!grid) return 0;
    std::vector<int> sockets;
    std::string id;
    for (int i = 0; i < grid->SocketCount(); ++i) {
        // Sockets are listed first because each recall changes the board and may run listeners.
        if (TryGetRecallableAbilitySoulSocket(i, id)) sockets.push_back(i);
    }
    // Drops the outgoing links of the whole board, including those of sockets whose occupant
    // stays.
    grid->ClearAllOutgoingLinks();
    int recalled = 0;
    for (int socket : sockets) {
        // The core method checks the socket again, so one that was emptied since the scan is
        // skipped and not counted.
        if (TryRecallAbilitySoulFromSocketCore(socket, false, true)) ++recalled;
    }
    if (flushAtEnd) SoulBoardTopologyAccess::EnsureFresh(grid.get());
    return recalled;
}

bool SoulBoardSession::TryToggleOutgoingLink(int fromSocketIndex, int toSocketIndex) {
    if (!_grid) return false;
    // Direction counts: a stored link from 2 to 5 is removed by toggling 2 to 5, but not by
    // toggling 5 to 2. True means that a change succeeded, not which one.
    if (_grid->HasStoredOutgoingLink(fromSocketIndex, toSocketIndex)) return _grid->TryRemoveOutgoingLink(fromSocketIndex, toSocketIndex);
    return _grid->TrySetOutgoingLink(fromSocketIndex, toSocketIndex);
}

void SoulBoardSession::ClearOutgoingLink(int fromSocketIndex) {
    if (_grid) _grid->ClearOutgoingLink(fromSocketIndex);
}

void SoulBoardSession::ClearAllOutgoingLinks() {
    if (_grid) _grid->ClearAllOutgoingLinks();
}

// ---- owned souls ----

bool SoulBoardSession::TryAddOwnedAbilitySoul(std::string_view soulStringId) {
    const auto keepAlive = weak_from_this().lock();
    const std::string id = engine::StringUtil::Trim(soulStringId);
    if (id.empty()) return false;
    _ownedAbilitySoulStringIds.push_back(id);
    // Added silently so that both lists are complete before either event is raised.
    TryAddSoulToEditDisplay(id, false);
    OnOwnedInventoryChanged.Invoke();
    OnEditDisplayChanged.Invoke();
    return true;
}

bool SoulBoardSession::TryRemoveOwnedAbilitySoul(std::string_view soulStringId) {
    const auto keepAlive = weak_from_this().lock();
    const std::string id = engine::StringUtil::Trim(soulStringId);
    if (id.empty()) return false;
    // Removes a single copy: owning {A, A} and removing A leaves one A.
    const auto it = std::find(_ownedAbilitySoulStringIds.begin(), _ownedAbilitySoulStringIds.end(), id);
    if (it == _ownedAbilitySoulStringIds.end()) return false;
    _ownedAbilitySoulStringIds.erase(it);
    // An owned soul is either on display or on the board, so the copy has to leave one of them
    // too. The display comes first: with one A in each place, the one on the board stays. The
    // index -1 searches the whole display.
    if (!TryConsumeFromEditDisplay(id, -1)) TryRemoveFirstMatchingAbilitySoulFromBoard(id);
    OnOwnedInventoryChanged.Invoke();
    return true;
}

bool SoulBoardSession::TryRemoveFirstMatchingAbilitySoulFromBoard(const std::string& soulStringId) {
    const std::shared_ptr<SoulBoardGrid> grid = _grid;
    int socket = -1;
    // Takes the socket that the grid's lookup reports; other copies on the board are left alone.
    if (!grid || !grid->TryFindSocketIndexByOccupantSoulId(soulStringId, socket)) return false;
    if (!grid->TryRemoveSoul(socket)) return false;
    SoulBoardTopologyAccess::EnsureFresh(grid.get());
    return true;
}

// ---- items ----

bool SoulBoardSession::TryEquipItem(std::string_view itemStringId) {
    const auto keepAlive = weak_from_this().lock();
    const std::string id = engine::StringUtil::Trim(itemStringId);
    if (id.empty()) return false;
    const InGameItemEffectKind kind = ItemRuntimeCatalog::ResolveEffectKind(id);
    if (kind == InGameItemEffectKind::Unknown) return false;
    // Checked before equipping, so an item that opens a socket is refused outright when no socket
    // is locked.
    if (kind == InGameItemEffectKind::ExtraSocket && (!_grid || _grid->LockedSocketCount() == 0)) return false;
    if (!_equippedItems->TryEquip(id, _rules.get(), this)) return false;
    // The unlock can still fail after the item went in. It is then taken out again, so the item
    // does not stay equipped without its effect.
    if (kind == InGameItemEffectKind::ExtraSocket && !TryApplyExtraSocketItemOnEquip(id)) {
        _equippedItems->TryUnequip(id, _rules.get());
        return false;
    }
    if (kind == InGameItemEffectKind::EditDisplaySlotExpansion) TryApplyItem12OwnedSoulBonusOnEquip(id);
    const std::shared_ptr<SoulBoardGrid> grid = _grid;
    // The item was applied to the same rules object the grid was built with, so the topology is
    // marked dirty before asking for a refresh.
    if (grid) grid->MarkTopologyDirty();
    SoulBoardTopologyAccess::EnsureFresh(grid.get());
    return true;
}

bool SoulBoardSession::TryApplyExtraSocketItemOnEquip(const std::string& itemStringId) {
    // Mixes the item id, the number of equipped items and the run seed. The count is read after
    // the item was equipped, so the same item can open a different socket depending on how many
    // are held.
    const int32_t seed = Core::RunRandomSeeds::StringHash(itemStringId) ^
                         WrapMul(_equippedItems->Count(), SoulBoardWaveEndShuffleCatalog::WaveIndexSeedMultiplier) ^ RunSeedOrTickCount();
    return Items::Rules::ExtraSocketItemEffect::TryUnlockOneSocket(_grid.get(), seed);
}

void SoulBoardSession::TryApplyItem12OwnedSoulBonusOnEquip(const std::string& itemStringId) {
    // Guards the draw below, which needs at least one entry to choose from.
    if (_ownedAbilitySoulStringIds.empty()) {
        engine::Log::Warning("[SoulBoardSession] Item_12(영혼 주머니): 보유 능력 소울이 없어 보너스를 지급하지 않습니다.");
        return;
    }
    // The same salt is defined in two places; the build stops if they drift apart.
    static_assert(Core::RunRandomSeeds::SoulPouchSalt == SoulBoardInventoryDisplayCatalog::Item12BonusOwnedSoulRollSeedSalt);
    engine::Random rng(Core::RunRandomSeeds::SoulPouchItem(itemStringId, RunSeedOrTickCount()));
    for (int i = 0; i < SoulBoardInventoryDisplayCatalog::Item12BonusOwnedSoulCount; ++i) {
        // The bonus is a copy of a soul already owned, not a new roll. The size is read on each
        // pass, so an earlier copy can be drawn too: from 5 owned souls the first pass picks among
        // 5 and the next among 6.
        const int index = rng.Next(static_cast<int>(_ownedAbilitySoulStringIds.size()));
        // Copied: adding to the list may move its entries.
        const std::string soul = _ownedAbilitySoulStringIds[static_cast<size_t>(index)];
        TryAddOwnedAbilitySoul(soul);
    }
}

// Takes the item's rules away and refreshes the topology. Sockets opened or souls copied when it
// was equipped are not taken back here.
bool SoulBoardSession::TryUnequipItem(std::string_view itemStringId) {
    const auto keepAlive = weak_from_this().lock();
    if (!_equippedItems->TryUnequip(itemStringId, _rules.get())) return false;
    const std::shared_ptr<SoulBoardGrid> grid = _grid;
    if (grid) grid->MarkTopologyDirty();
    SoulBoardTopologyAccess::EnsureFresh(grid.get());
    return true;
}

// ---- composition lock and wave end ----

void SoulBoardSession::ToggleBoardCompositionLock() {
    _isBoardCompositionLocked = !_isBoardCompositionLocked;
    // Raised on each toggle, after the flag has changed, so listeners can read the new state.
    OnBoardCompositionLockChanged.Invoke();
}

void SoulBoardSession::ResetBoardCompositionLockForNewSession() {
    if (!_isBoardCompositionLocked) return;
    _isBoardCompositionLocked = false;
    OnBoardCompositionLockChanged.Invoke();
}

void SoulBoardSession::ApplyWaveEndBoardRecallAndShuffle(const SoulBoardWaveEndContext& context) {
    // A locked composition keeps the board exactly as the player left it: no recall, no shuffle
    // and no change to the redraw count.
    if (_isBoardCompositionLocked || !_grid || !context.IsValidForShuffle()) return;
    const auto keepAlive = weak_from_this().lock();
    const std::shared_ptr<SoulBoardGrid> grid = _grid;
    // Ability souls leave first, which frees their sockets for the heroes. The topology is not
    // refreshed here, because the next steps change the board again.
    TryRecallAllAbilitySoulsFromBoard(false);
    TryReshufflePartyHeroSocketsOnWaveEnd(context);
    TryReshuffleLockedSocketPositionsOnWaveEnd(context);
    // The heroes have moved, so their socket references are renewed before the one refresh for the
    // whole pass.
    RebindPartyHeroesToGrid();
    SoulBoardTopologyAccess::EnsureFresh(grid.get());
    ++_waveEndRedrawCount;
}

void SoulBoardSession::RemovePartyHeroesFromBoard() {
    if (!_grid || !_sessionPartyHeroStringIds) return;
    // Works on a copy because removing a soul can run listeners that change the session's list.
    const std::vector<std::string> ids = *_sessionPartyHeroStringIds;
    for (const std::string& id : ids) {
        int socket = -1;
        if (!id.empty() && _grid->TryFindSocketIndexByOccupantSoulId(id, socket)) _grid->TryRemoveSoul(socket);
    }
}

void SoulBoardSession::TryReshufflePartyHeroSocketsOnWaveEnd(const SoulBoardWaveEndContext& context) {
    if (!_sessionPartyHeroStringIds) return;
    // Clearing the heroes first makes their old sockets candidates again, so a hero may land where
    // it stood before.
    RemovePartyHeroesFromBoard();
    const std::vector<std::string> ids = *_sessionPartyHeroStringIds;
    TryPlacePartyHeroesOnRandomEligibleSockets(
        &ids, ComposeWaveEndShuffleSeed(context.RunSeed, context.WaveIndex1Based, SoulBoardWaveEndShuffleCatalog::HeroShuffleSeedSalt));
}

void SoulBoardSession::TryReshuffleLockedSocketPositionsOnWaveEnd(const SoulBoardWaveEndContext& context) {
    if (!_grid) return;
    // Passes the current locked count back in, so the shuffle asks for new positions and not for
    // more or fewer locks. Its salt keeps it apart from the hero shuffle of the same wave.
    _grid->TryReshuffleLockedSocketPositions(
        _grid->LockedSocketCount(),
        ComposeWaveEndShuffleSeed(context.RunSeed, context.WaveIndex1Based, SoulBoardWaveEndShuffleCatalog::LockShuffleSeedSalt));
}

}  // namespace Game::InGame::SoulBoard
