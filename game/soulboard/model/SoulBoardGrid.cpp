/*
 * Keeps the board's sockets, occupants, locks and directed links, and decides which changes to
 * them are allowed. Links sit in fixed-size rows per source socket, with a count and one active
 * flag for the whole row, so suppression hides links without deleting them. Link and suppression
 * changes only mark the topology dirty; FlushTopologyIfDirty later rebuilds the summary, lets the
 * board modifiers work on it and tells the listeners. Occupancy changes are announced at once, as
 * are the seeded lock changes. The validator measures chains over active links, and the random
 * picks share two scratch buffers.
 */
#include "game/soulboard/model/SoulBoardGrid.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/core/RunRuleAggregator.h"
#include "game/soulboard/model/CollectionShuffle.h"
#include "game/soulboard/model/SoulBoardOccupantHelper.h"
#include "engine/core/StringUtil.h"
#include "game/soulboard/model/TriangleAmuletLinkPolicy.h"

namespace Game::InGame::SoulBoard {

namespace {
const std::string kNoOccupant;
}

SoulBoardGrid::SoulBoardGrid(int socketCount, int baseMaxChainLength, Core::RunRuleAggregator* rules)
    : _socketCount(socketCount), _rules(rules), _baseMaxChainLength(baseMaxChainLength) {
    if (socketCount <= 0) throw std::out_of_range("socketCount");
    if (baseMaxChainLength <= 0) throw std::out_of_range("baseMaxChainLength");
    const size_t n = static_cast<size_t>(socketCount);
    _sockets.reserve(n);
    for (int i = 0; i < socketCount; ++i) _sockets.emplace_back(i);
    // Each source socket owns OutgoingLinksStoragePerSocket slots, with -1 for an unused one.
    // Sockets start active with zero timers, and from then on an active socket never carries
    // suppression time.
    _outgoingTargetsFlat.assign(n * OutgoingLinksStoragePerSocket, -1);
    _outgoingLinkCount.assign(n, 0);
    _outgoingActive.assign(n, 1);
    _suppressSecondsRemaining.assign(n, 0.0f);
    _suppressSecondsTotal.assign(n, 0.0f);
    _occupantSoulStringId.assign(n, std::string());
    _socketLocked.assign(n, 0);
    _runPersistentUnlocked.assign(n, 0);
}

// ---- queries ----

SoulSocket* SoulBoardGrid::GetSocket(int index) {
    return IsValidSocketIndex(index) ? &_sockets[static_cast<size_t>(index)] : nullptr;
}

const SoulSocket* SoulBoardGrid::GetSocket(int index) const {
    return IsValidSocketIndex(index) ? &_sockets[static_cast<size_t>(index)] : nullptr;
}

bool SoulBoardGrid::IsSocketOccupied(int i) const {
    return IsValidSocketIndex(i) && !_occupantSoulStringId[static_cast<size_t>(i)].empty();
}

const std::string& SoulBoardGrid::GetOccupantSoulStringId(int i) const {
    return IsValidSocketIndex(i) ? _occupantSoulStringId[static_cast<size_t>(i)] : kNoOccupant;
}

bool SoulBoardGrid::CanAcceptSoulPlacement(int i) const {
    return IsValidSocketIndex(i) && !_socketLocked[static_cast<size_t>(i)] && !IsSocketOccupied(i);
}

// Compares the trimmed id with ids that were trimmed when placed. If the same soul stands on
// several sockets, the lowest index wins; on failure socketIndex is -1.
bool SoulBoardGrid::TryFindSocketIndexByOccupantSoulId(std::string_view soulStringId, int& socketIndex) const {
    socketIndex = -1;
    const std::string id = engine::StringUtil::Trim(soulStringId);
    if (id.empty()) return false;
    for (int i = 0; i < _socketCount; ++i) {
        if (_occupantSoulStringId[static_cast<size_t>(i)] == id) {
            socketIndex = i;
            return true;
        }
    }
    return false;
}

int SoulBoardGrid::GetStoredOutgoingLinkCount(int i) const {
    return IsValidSocketIndex(i) ? _outgoingLinkCount[static_cast<size_t>(i)] : 0;
}

// Looks at stored links, so a suppressed link still counts here; HasActiveOutgoingLinkTo is the
// check that leaves it out.
bool SoulBoardGrid::HasStoredOutgoingLink(int from, int to) const {
    if (!IsValidSocketIndex(from) || !IsValidSocketIndex(to)) return false;
    const int count = _outgoingLinkCount[static_cast<size_t>(from)];
    for (int k = 0; k < count; ++k) {
        if (_outgoingTargetsFlat[Slot(from, k)] == to) return true;
    }
    return false;
}

bool SoulBoardGrid::HasIncomingStoredLink(int i) const {
    if (!IsValidSocketIndex(i)) return false;
    for (int s = 0; s < _socketCount; ++s) {
        if (s != i && HasStoredOutgoingLink(s, i)) return true;
    }
    return false;
}

bool SoulBoardGrid::HasIncomingOrOutgoingStoredLink(int i) const {
    if (!IsValidSocketIndex(i)) return false;
    return _outgoingLinkCount[static_cast<size_t>(i)] > 0 || HasIncomingStoredLink(i);
}

bool SoulBoardGrid::IsOutgoingActive(int i) const {
    return IsValidSocketIndex(i) && _outgoingActive[static_cast<size_t>(i)] != 0;
}

int SoulBoardGrid::GetActiveOutgoingLinkCount(int from) const {
    return IsOutgoingActive(from) ? _outgoingLinkCount[static_cast<size_t>(from)] : 0;
}

// k indexes the stored row, not a filtered list, so a caller walking from 0 to count - 1 must
// check each result. On failure `to` is -1.
bool SoulBoardGrid::TryGetActiveOutgoingTargetAt(int from, int k, int& to) const {
    to = -1;
    if (!IsOutgoingActive(from) || k < 0 || k >= _outgoingLinkCount[static_cast<size_t>(from)]) return false;
    const int target = _outgoingTargetsFlat[Slot(from, k)];
    if (!IsValidSocketIndex(target) || target == from) return false;
    to = target;
    return true;
}

int SoulBoardGrid::GetActiveOutgoingTargetSocketIndex(int from) const {
    int to = -1;
    return TryGetActiveOutgoingTargetAt(from, 0, to) ? to : -1;
}

bool SoulBoardGrid::HasActiveOutgoingLinkTo(int from, int to) const {
    return IsOutgoingActive(from) && HasStoredOutgoingLink(from, to);
}

int SoulBoardGrid::GetActiveIncomingLinkCountToSocket(int i) const {
    if (!IsValidSocketIndex(i)) return 0;
    int count = 0;
    for (int s = 0; s < _socketCount; ++s) {
        if (HasActiveOutgoingLinkTo(s, i)) ++count;
    }
    return count;
}

bool SoulBoardGrid::IsSocketEndpointOfAnyActiveLink(int i) const {
    if (!IsValidSocketIndex(i)) return false;
    return GetActiveOutgoingLinkCount(i) > 0 || GetActiveIncomingLinkCountToSocket(i) > 0;
}

// Lists the active targets of `from` as if the link proposalFrom->proposalTo already existed,
// which lets a caller test a link before storing it. The proposal is added only for its own
// source, only once and only while the buffer has room; a suppressed source yields 0 even with a
// proposal. With stored targets 2 and 5 and a proposal to 7, the buffer gets 2, 5, 7.
int SoulBoardGrid::FillActiveOutgoingTargets(int from, int proposalFrom, int proposalTo, std::span<int> buffer) const {
    if (buffer.empty() || !IsOutgoingActive(from)) return 0;
    int written = 0;
    const int count = _outgoingLinkCount[static_cast<size_t>(from)];
    for (int k = 0; k < count && static_cast<size_t>(written) < buffer.size(); ++k) {
        const int target = _outgoingTargetsFlat[Slot(from, k)];
        if (!IsValidSocketIndex(target) || target == from) continue;
        buffer[static_cast<size_t>(written++)] = target;
    }
    if (from == proposalFrom && IsValidSocketIndex(proposalTo) && proposalTo != from &&
        static_cast<size_t>(written) < buffer.size()) {
        const bool listed = std::find(buffer.begin(), buffer.begin() + written, proposalTo) != buffer.begin() + written;
        if (!listed) buffer[static_cast<size_t>(written++)] = proposalTo;
    }
    return written;
}

int SoulBoardGrid::GetMaxOutgoingLinksForSocket(int i) const {
    if (!IsValidSocketIndex(i) || !_rules) return BaseMaxOutgoingLinksPerSocket;
    int value = BaseMaxOutgoingLinksPerSocket;
    const SoulSocket* socket = GetSocket(i);
    _rules->ForEachBoardModifier([&](Core::ISoulBoardModifier& m) { value = m.ModifyMaxOutgoingLinks(socket, value); });
    // At least one link stays possible, and the upper bound keeps a modifier from allowing more
    // links than a row can store. A modifier result of 0 becomes 1.
    return std::clamp(value, 1, OutgoingLinksStoragePerSocket);
}

int SoulBoardGrid::GetEffectiveMaxChainLength() const {
    int value = _baseMaxChainLength;
    if (_rules) {
        _rules->ForEachBoardModifier([&](Core::ISoulBoardModifier& m) { value = m.ModifyMaxChainLength(value); });
    }
    return std::max(value, 1);
}

// Counts sockets, not links: a lone socket gives 1, and an active path 0->1->2 gives 3 from socket
// 0.
int SoulBoardGrid::GetActiveChainLengthFrom(int i) {
    if (!IsValidSocketIndex(i)) return 0;
    return _validator.LongestPathFrom(*this, i);
}

// Without an adjacency provider every pair counts as neighbours, while a provider that isn't ready
// yet allows none.
bool SoulBoardGrid::AreSocketsAdjacentForLink(int from, int to) const {
    if (!_linkAdjacency) return true;
    if (!_linkAdjacency->IsReady()) return false;
    return _linkAdjacency->AreAdjacent(from, to);
}

// Runs the same checks in the same order as TrySetOutgoingLink without storing anything, so the
// two must be changed together. An existing link is reported as CanRemove before the limits are
// asked, because a full row must still allow removal.
SoulBoardOutgoingLinkPreviewKind SoulBoardGrid::EvaluateOutgoingLinkPreview(int from, int to) {
    if (!IsValidSocketIndex(from) || !IsValidSocketIndex(to) || from == to) return SoulBoardOutgoingLinkPreviewKind::None;
    if (!IsSocketOccupied(from) || !IsSocketOccupied(to)) return SoulBoardOutgoingLinkPreviewKind::None;
    if (!TriangleAmuletLinkPolicy::CanConnectSockets(this, _rules, from, to)) return SoulBoardOutgoingLinkPreviewKind::None;
    if (HasStoredOutgoingLink(from, to)) return SoulBoardOutgoingLinkPreviewKind::CanRemove;
    return CanAppendOutgoingLink(from, to) ? SoulBoardOutgoingLinkPreviewKind::CanConnect
                                           : SoulBoardOutgoingLinkPreviewKind::Blocked;
}

// On a board without cycles, gives each socket the length in links of the longest active path
// leading into it. Passes repeat until nothing changes, since a source may be raised after its
// target was handled: with 2->1 and 1->0, the first pass sets sockets 1 and 0 to 1, the second
// lifts socket 0 to 2 and the third finds no change.
void SoulBoardGrid::FillActiveIncomingChainDepthsForAmplificationVisual(std::span<int> depthsOut) const {
    if (depthsOut.size() < static_cast<size_t>(_socketCount)) return;
    std::fill(depthsOut.begin(), depthsOut.begin() + _socketCount, 0);
    // The pass limit ends the loop when links form a cycle, where the depths would otherwise keep
    // growing.
    for (int round = 0; round < _socketCount; ++round) {
        bool changed = false;
        for (int s = 0; s < _socketCount; ++s) {
            if (!_outgoingActive[static_cast<size_t>(s)]) continue;
            const int count = _outgoingLinkCount[static_cast<size_t>(s)];
            for (int k = 0; k < count; ++k) {
                const int t = _outgoingTargetsFlat[Slot(s, k)];
                if (!IsValidSocketIndex(t) || t == s) continue;
                const int candidate = depthsOut[static_cast<size_t>(s)] + 1;
                if (candidate > depthsOut[static_cast<size_t>(t)]) {
                    depthsOut[static_cast<size_t>(t)] = candidate;
                    changed = true;
                }
            }
        }
        if (!changed) break;
    }
}

// ---- changes ----

bool SoulBoardGrid::TryPlaceSoul(int i, std::string_view soulStringId) {
    const std::string id = engine::StringUtil::Trim(soulStringId);
    if (id.empty() || !IsValidSocketIndex(i) || _socketLocked[static_cast<size_t>(i)] || IsSocketOccupied(i)) return false;
    _occupantSoulStringId[static_cast<size_t>(i)] = std::string(id);
    // A listener may drop the last owner of this grid; stay alive until the placement is done.
    const auto self = weak_from_this().lock();
    // The soul is stored before listeners run, so they can read the new occupant. The dirty mark
    // comes after them, so the placement is still covered by a later flush even if a listener has
    // flushed in between.
    OnOccupancyChanged.Invoke();
    MarkTopologyDirty();
    return true;
}

bool SoulBoardGrid::TryRemoveSoul(int i) {
    if (!IsSocketOccupied(i)) return false;
    // The links go with the occupant, because a link needs a soul at both ends. All of this is
    // done before the listeners run, so they see the finished removal.
    _occupantSoulStringId[static_cast<size_t>(i)].clear();
    ClearOutgoingLink(i);
    RemoveIncomingLinksTo(i);
    OnOccupancyChanged.Invoke();
    return true;
}

bool SoulBoardGrid::TrySetOutgoingLink(int from, int to) {
    if (!IsValidSocketIndex(from) || !IsValidSocketIndex(to) || from == to) return false;
    if (!IsSocketOccupied(from) || !IsSocketOccupied(to)) return false;
    if (!TriangleAmuletLinkPolicy::CanConnectSockets(this, _rules, from, to)) return false;
    // Asking for a link that is already stored succeeds and changes nothing, so it neither takes a
    // slot nor marks the topology dirty.
    if (HasStoredOutgoingLink(from, to)) return true;
    if (!CanAppendOutgoingLink(from, to)) return false;
    AppendOutgoingLink(from, to);
    return true;
}

bool SoulBoardGrid::CanAppendOutgoingLink(int from, int to) {
    // The link limit holds even for links that the triangle policy frees from the chain length
    // limit, so it is checked first.
    if (GetStoredOutgoingLinkCount(from) >= GetMaxOutgoingLinksForSocket(from)) return false;
    if (TriangleAmuletLinkPolicy::BypassesChainLengthLimit(this, _rules, from, to)) return true;
    return _validator.CanAddOutgoingLink(this, from, to, GetEffectiveMaxChainLength());
}

void SoulBoardGrid::AppendOutgoingLink(int from, int to) {
    uint8_t& count = _outgoingLinkCount[static_cast<size_t>(from)];
    // TryApplyReverseOutgoingLink can come here without passing the limit checks, so the row's
    // capacity is checked again.
    if (count >= OutgoingLinksStoragePerSocket) return;
    _outgoingTargetsFlat[Slot(from, count)] = to;
    ++count;
    // A new link ends any suppression of its source, which also wakes the source's older links.
    EnsureOutgoingSocketActive(from);
    MarkTopologyDirty();
}

// Raw removal that neither marks the topology dirty nor touches suppression; a caller has to do
// both where it needs them.
bool SoulBoardGrid::TryRemoveOutgoingLinkTo(int from, int to) {
    if (!IsValidSocketIndex(from)) return false;
    uint8_t& count = _outgoingLinkCount[static_cast<size_t>(from)];
    for (int k = 0; k < count; ++k) {
        if (_outgoingTargetsFlat[Slot(from, k)] != to) continue;
        // Later targets move down to close the gap, because readers take the first `count` slots.
        // Removing 4 from 4, 6 leaves 6, -1, and 6 becomes the target at index 0.
        for (int m = k; m + 1 < count; ++m) _outgoingTargetsFlat[Slot(from, m)] = _outgoingTargetsFlat[Slot(from, m + 1)];
        _outgoingTargetsFlat[Slot(from, count - 1)] = -1;
        --count;
        return true;
    }
    return false;
}

bool SoulBoardGrid::TryRemoveOutgoingLink(int from, int to) {
    if (!IsValidSocketIndex(from) || !IsValidSocketIndex(to)) return false;
    if (!TryRemoveOutgoingLinkTo(from, to)) return false;
    if (_outgoingLinkCount[static_cast<size_t>(from)] == 0) EnsureOutgoingSocketActive(from);
    MarkTopologyDirty();
    return true;
}

bool SoulBoardGrid::TryApplyReverseOutgoingLink(int from, int to) {
    if (!TryRemoveOutgoingLink(from, to)) return false;
    MarkTopologyDirty();
    // from->to is gone before this check, so it doesn't count toward the chain length of its own
    // reverse. If to->from was already stored, the call still succeeds and only that one link
    // remains of the pair.
    if (TrySetOutgoingLink(to, from)) return true;
    // The reverse was refused: from->to goes back. When the normal rules refuse that too (a chord
    // whose common neighbour is gone, a chain that a removed modifier no longer allows), it is
    // stored again directly so that a refused reverse never loses the link.
    if (!TrySetOutgoingLink(from, to)) AppendOutgoingLink(from, to);
    return false;
}

void SoulBoardGrid::ClearOutgoingLink(int from) {
    if (!IsValidSocketIndex(from)) return;
    for (int k = 0; k < OutgoingLinksStoragePerSocket; ++k) _outgoingTargetsFlat[Slot(from, k)] = -1;
    _outgoingLinkCount[static_cast<size_t>(from)] = 0;
    EnsureOutgoingSocketActive(from);
    MarkTopologyDirty();
}

void SoulBoardGrid::ClearAllOutgoingLinks() {
    for (int i = 0; i < _socketCount; ++i) ClearOutgoingLink(i);
    MarkTopologyDirty();
}

void SoulBoardGrid::RemoveIncomingLinksTo(int i) {
    for (int s = 0; s < _socketCount; ++s) {
        // This doesn't mark the topology dirty; the callers here get the mark from
        // ClearOutgoingLink, which they run first.
        if (s != i) TryRemoveOutgoingLinkTo(s, i);
    }
}

bool SoulBoardGrid::TryClearIncomingAndOutgoingLinks(int i) {
    if (!HasIncomingOrOutgoingStoredLink(i)) return false;
    ClearOutgoingLink(i);
    RemoveIncomingLinksTo(i);
    MarkTopologyDirty();
    return true;
}

// Sets the flag and clears the timers together, which keeps an active socket free of leftover
// time. The index must already be valid, here and in BeginOutgoingLinkSuppress.
void SoulBoardGrid::EnsureOutgoingSocketActive(int i) {
    _outgoingActive[static_cast<size_t>(i)] = 1;
    ClearOutgoingLinkSuppressDuration(i);
}

void SoulBoardGrid::ClearOutgoingLinkSuppressDuration(int i) {
    _suppressSecondsRemaining[static_cast<size_t>(i)] = 0.0f;
    _suppressSecondsTotal[static_cast<size_t>(i)] = 0.0f;
}

void SoulBoardGrid::BeginOutgoingLinkSuppress(int i, float durationSeconds) {
    _outgoingActive[static_cast<size_t>(i)] = 0;
    // Without a positive duration no timer is set, so a socket that was active stays off until
    // something reactivates it. A positive duration replaces the time left and isn't added to it:
    // 2 s left and a new call with 5 s gives 5 s.
    if (durationSeconds > 0.0f) {
        _suppressSecondsRemaining[static_cast<size_t>(i)] = durationSeconds;
        _suppressSecondsTotal[static_cast<size_t>(i)] = durationSeconds;
    }
}

void SoulBoardGrid::RebuildTopologySummary() {
    int active = 0;
    for (int i = 0; i < _socketCount; ++i) {
        if (_outgoingActive[static_cast<size_t>(i)]) active += _outgoingLinkCount[static_cast<size_t>(i)];
    }
    _lastTopologyResult._activeOutgoingLinkCount = active;
    _lastTopologyResult._hasValidTopology = true;
}

void SoulBoardGrid::FlushTopologyIfDirty() {
    if (!_topologyDirty) return;
    RebuildTopologySummary();
    // Sized and cleared before the modifiers run, because they receive this result and can mark
    // triangles in it; marks of the previous topology would otherwise remain.
    _lastTopologyResult.EnsureTriangleMembershipCapacity(_socketCount);
    _lastTopologyResult.ClearTriangleMembership();
    // Reset before the callbacks, so a change made by a modifier or listener marks the board dirty
    // again and is picked up by the next flush. Resetting it afterwards would lose that change.
    _topologyDirty = false;
    // Keeps the grid alive while modifiers and listeners run, if a shared_ptr owns it.
    const auto self = weak_from_this().lock();
    if (_rules) {
        _rules->ForEachBoardModifier([this](Core::ISoulBoardModifier& m) { m.OnTopologyCalculated(this, &_lastTopologyResult); });
    }
    OnTopologyChanged.Invoke();
}

// ---- chain check ----

void SoulBoardGrid::LinkTopologyValidator::ResetVisited(int socketCount) {
    _visited.assign(static_cast<size_t>(socketCount), 0);
}

bool SoulBoardGrid::LinkTopologyValidator::CanAddOutgoingLink(const SoulBoardGrid* grid, int from, int to, int maxChainLength) {
    if (!grid || !grid->IsValidSocketIndex(from) || !grid->IsValidSocketIndex(to)) return false;
    // Adds the sockets up to and including `from` to those from `to` onward. With 0->1 and 2->3,
    // adding 1->2 gives 2 + 2 = 4 and needs a limit of at least 4. Closing 0->1->2 with 2->0
    // counts the shared sockets in both halves and gives 3 + 3 = 6.
    const int in = LongestIncomingNodeCount(*grid, from);
    const int out = LongestPathFrom(*grid, to);
    return in + out <= maxChainLength;
}

int SoulBoardGrid::LinkTopologyValidator::LongestIncomingNodeCount(const SoulBoardGrid& grid, int socket) {
    ResetVisited(grid.SocketCount());
    return IncomingFrom(grid, socket);
}

int SoulBoardGrid::LinkTopologyValidator::LongestPathFrom(const SoulBoardGrid& grid, int socket) {
    ResetVisited(grid.SocketCount());
    return OutgoingFrom(grid, socket);
}

int SoulBoardGrid::LinkTopologyValidator::IncomingFrom(const SoulBoardGrid& grid, int current) {
    // A socket already on the current path ends the walk, which stops the recursion in a cycle.
    if (_visited[static_cast<size_t>(current)]) return 0;
    _visited[static_cast<size_t>(current)] = 1;
    int best = 0;
    for (int s = 0; s < grid.SocketCount(); ++s) {
        if (grid.HasActiveOutgoingLinkTo(s, current)) best = std::max(best, IncomingFrom(grid, s));
    }
    // The mark is taken off on the way back, so it covers just the current path and another branch
    // may still pass through this socket. Leaving it set could make later branches come out too
    // short.
    _visited[static_cast<size_t>(current)] = 0;
    return 1 + best;
}

int SoulBoardGrid::LinkTopologyValidator::OutgoingFrom(const SoulBoardGrid& grid, int current) {
    if (_visited[static_cast<size_t>(current)]) return 0;
    _visited[static_cast<size_t>(current)] = 1;
    int best = 0;
    const int count = grid.GetActiveOutgoingLinkCount(current);
    for (int k = 0; k < count; ++k) {
        int target = -1;
        if (grid.TryGetActiveOutgoingTargetAt(current, k, target)) best = std::max(best, OutgoingFrom(grid, target));
    }
    _visited[static_cast<size_t>(current)] = 0;
    return 1 + best;
}

// ---- locks ----

bool SoulBoardGrid::IsSocketLocked(int i) const {
    return IsValidSocketIndex(i) && _socketLocked[static_cast<size_t>(i)] != 0;
}

int SoulBoardGrid::LockedSocketCount() const {
    return static_cast<int>(std::count(_socketLocked.begin(), _socketLocked.end(), uint8_t{1}));
}

bool SoulBoardGrid::IsSocketPersistentlyUnlocked(int i) const {
    return IsValidSocketIndex(i) && _runPersistentUnlocked[static_cast<size_t>(i)] != 0;
}

// Marks and opens the socket together, so a permanently unlocked socket is never locked. It raises
// no event; the callers here raise one after their whole batch.
void SoulBoardGrid::MarkSocketPersistentlyUnlocked(int i) {
    if (!IsValidSocketIndex(i)) return;
    _runPersistentUnlocked[static_cast<size_t>(i)] = 1;
    _socketLocked[static_cast<size_t>(i)] = 0;
}

void SoulBoardGrid::InitializeRandomLockedSockets(int lockedCount, int randomSeed) {
    std::fill(_socketLocked.begin(), _socketLocked.end(), uint8_t{0});
    std::fill(_runPersistentUnlocked.begin(), _runPersistentUnlocked.end(), uint8_t{0});
    if (lockedCount > 0) {
        std::vector<int> order(static_cast<size_t>(_socketCount));
        for (int i = 0; i < _socketCount; ++i) order[static_cast<size_t>(i)] = i;
        engine::Random rng(randomSeed);
        // The first `count` entries of the shuffled order get locked: with 5 sockets, an order of
        // 3, 0, 4, 1, 2 and lockedCount 2, these are sockets 3 and 0. The same seed and board size
        // give the same locks.
        CollectionShuffle::Shuffle(order, _socketCount, rng);
        const int count = std::min(_socketCount, lockedCount);
        for (int k = 0; k < count; ++k) _socketLocked[static_cast<size_t>(order[static_cast<size_t>(k)])] = 1;
    }
    OnSocketLocksChanged.Invoke();
}

int SoulBoardGrid::UnlockRandomLockedSockets(int unlockCount, int randomSeed) {
    if (unlockCount <= 0) return 0;
    std::vector<int> locked;
    for (int i = 0; i < _socketCount; ++i) {
        if (_socketLocked[static_cast<size_t>(i)]) locked.push_back(i);
    }
    if (locked.empty()) return 0;
    engine::Random rng(randomSeed);
    const int k = static_cast<int>(locked.size());
    CollectionShuffle::Shuffle(locked, k, rng);
    const int count = std::min(k, unlockCount);
    for (int m = 0; m < count; ++m) MarkSocketPersistentlyUnlocked(locked[static_cast<size_t>(m)]);
    OnSocketLocksChanged.Invoke();
    return count;
}

bool SoulBoardGrid::TryUnlockSocket(int i) {
    if (!IsSocketLocked(i)) return false;
    MarkSocketPersistentlyUnlocked(i);
    OnSocketLocksChanged.Invoke();
    return true;
}

// Can clear the whole array because permanently unlocked sockets are never locked; their marks
// live in a separate array and stay.
void SoulBoardGrid::ClearNonPersistentSocketLocks() {
    std::fill(_socketLocked.begin(), _socketLocked.end(), uint8_t{0});
}

// Occupied sockets are left out so that a reshuffle doesn't lock a socket holding a soul, and
// permanently unlocked ones so that they stay open. Current locks play no part.
int SoulBoardGrid::CollectLockReshuffleCandidateSockets(std::vector<int>& out) const {
    out.clear();
    for (int i = 0; i < _socketCount; ++i) {
        if (!_runPersistentUnlocked[static_cast<size_t>(i)] && !IsSocketOccupied(i)) out.push_back(i);
    }
    return static_cast<int>(out.size());
}

bool SoulBoardGrid::TryReshuffleLockedSocketPositions(int lockCount, int randomSeed) {
    if (lockCount < 0) return false;
    ClearNonPersistentSocketLocks();
    if (lockCount == 0) {
        OnSocketLocksChanged.Invoke();
        return true;
    }
    std::vector<int> candidates;
    const int c = CollectLockReshuffleCandidateSockets(candidates);
    if (c == 0) {
        engine::Log::Warning("[SoulBoardGrid] 잠금 재롤 후보가 없어 생략합니다. lockCount=" + std::to_string(lockCount));
        // The old locks were cleared above, so listeners are told even though no new ones are set.
        OnSocketLocksChanged.Invoke();
        return false;
    }
    if (c < lockCount) {
        engine::Log::Warning("[SoulBoardGrid] 잠금 재롤 후보(" + std::to_string(c) + ")가 요청(" + std::to_string(lockCount) +
                             ")보다 적어 " + std::to_string(c) + "칸만 잠급니다.");
    }
    engine::Random rng(randomSeed);
    CollectionShuffle::Shuffle(candidates, c, rng);
    // Too few candidates still counts as success: 3 candidates for 5 locks gives 3 locks and true.
    const int count = std::min(c, lockCount);
    for (int k = 0; k < count; ++k) _socketLocked[static_cast<size_t>(candidates[static_cast<size_t>(k)])] = 1;
    OnSocketLocksChanged.Invoke();
    return true;
}

// ---- suppression ----

void SoulBoardGrid::SetOutgoingLinkActive(const Core::ISoulSocketView* socket, bool active, float durationSeconds) {
    if (!socket) return;
    const int i = socket->SocketIndex();
    if (!IsValidSocketIndex(i)) return;
    if (active) {
        EnsureOutgoingSocketActive(i);
    } else {
        BeginOutgoingLinkSuppress(i, durationSeconds);
    }
    MarkTopologyDirty();
}

void SoulBoardGrid::SuppressAllOccupiedOutgoingLinks(float durationSeconds) {
    for (int i = 0; i < _socketCount; ++i) {
        if (IsSocketOccupied(i) && _outgoingLinkCount[static_cast<size_t>(i)] > 0) BeginOutgoingLinkSuppress(i, durationSeconds);
    }
    MarkTopologyDirty();
}

void SoulBoardGrid::SuppressOccupiedAbilitySoulOutgoingLinks(float durationSeconds) {
    for (int i = 0; i < _socketCount; ++i) {
        if (!IsSocketOccupied(i) || _outgoingLinkCount[static_cast<size_t>(i)] == 0) continue;
        // Only sources found in the ability soul table are switched off; links leading from other
        // occupants keep their state.
        if (SoulBoardOccupantHelper::IsAbilitySoul(_occupantSoulStringId[static_cast<size_t>(i)])) {
            BeginOutgoingLinkSuppress(i, durationSeconds);
        }
    }
    MarkTopologyDirty();
}

// Cuts a socket off in both directions for a limited time. Unlike SetOutgoingLinkActive, it
// refuses a duration of zero or less.
bool SoulBoardGrid::SuppressLinksAtSocketEndpoint(int i, float durationSeconds) {
    if (!IsValidSocketIndex(i) || durationSeconds <= 0.0f) return false;
    bool any = false;
    if (_outgoingLinkCount[static_cast<size_t>(i)] > 0) {
        BeginOutgoingLinkSuppress(i, durationSeconds);
        any = true;
    }
    for (int s = 0; s < _socketCount; ++s) {
        if (s != i && HasStoredOutgoingLink(s, i)) {
            // The active flag belongs to the source as a whole, so s also stops feeding its other
            // targets. If s links to i and to 8, both links go quiet.
            BeginOutgoingLinkSuppress(s, durationSeconds);
            any = true;
        }
    }
    if (any) MarkTopologyDirty();
    return any;
}

bool SoulBoardGrid::TickOutgoingLinkSuppression(float deltaTime) {
    if (!(deltaTime > 0.0f)) return false;
    bool reactivated = false;
    for (int i = 0; i < _socketCount; ++i) {
        const size_t u = static_cast<size_t>(i);
        // An inactive socket without time left was switched off with no duration and isn't woken
        // here.
        if (_outgoingActive[u] || !(_suppressSecondsRemaining[u] > 0.0f)) continue;
        _suppressSecondsRemaining[u] -= deltaTime;
        if (_suppressSecondsRemaining[u] <= 0.0f) {
            // This resets the timers to zero, so overshoot isn't kept: with 0.3 s left, a step of
            // 0.5 s ends the suppression and drops the extra 0.2 s.
            EnsureOutgoingSocketActive(i);
            reactivated = true;
        }
    }
    if (reactivated) MarkTopologyDirty();
    return reactivated;
}

void SoulBoardGrid::RestoreOutgoingLinksForEdit() {
    bool changed = false;
    for (int i = 0; i < _socketCount; ++i) {
        const size_t u = static_cast<size_t>(i);
        // Tracks whether anything was really suppressed, so that opening an undisturbed board for
        // editing causes no new flush.
        if (!_outgoingActive[u] || _suppressSecondsRemaining[u] > 0.0f) changed = true;
        EnsureOutgoingSocketActive(i);
    }
    if (changed) MarkTopologyDirty();
}

// Zero can mean either active or switched off without a time limit; IsOutgoingActive tells them
// apart.
float SoulBoardGrid::GetOutgoingLinkSuppressSecondsRemaining(int i) const {
    if (!IsValidSocketIndex(i)) return 0.0f;
    const size_t u = static_cast<size_t>(i);
    return (!_outgoingActive[u] && _suppressSecondsRemaining[u] > 0.0f) ? _suppressSecondsRemaining[u] : 0.0f;
}

bool SoulBoardGrid::AnyOutgoingLinkSuppressTimeRemaining() const {
    for (int i = 0; i < _socketCount; ++i)
        if (GetOutgoingLinkSuppressSecondsRemaining(i) > 0.0f) return true;
    return false;
}

float SoulBoardGrid::GetOutgoingLinkSuppressFill01(int i) const {
    const float remaining = GetOutgoingLinkSuppressSecondsRemaining(i);
    if (!(remaining > 0.0f)) return 0.0f;
    // The total is the duration set when the suppression began, so the value falls from 1 toward
    // 0: 2 s left of 5 s gives 0.4.
    const float total = _suppressSecondsTotal[static_cast<size_t>(i)];
    if (!(total > 0.0f)) return 0.0f;
    return std::clamp(remaining / total, 0.0f, 1.0f);
}

// ---- random picks ----

int SoulBoardGrid::CollectActiveOutgoingLinks(std::span<int> fromBuffer, std::span<int> toBuffer) const {
    // Entry n of both buffers describes one link. The shorter buffer sets the limit, and once it
    // is full the remaining links are left out.
    const size_t capacity = std::min(fromBuffer.size(), toBuffer.size());
    size_t count = 0;
    for (int s = 0; s < _socketCount && count < capacity; ++s) {
        if (!_outgoingActive[static_cast<size_t>(s)]) continue;
        const int links = _outgoingLinkCount[static_cast<size_t>(s)];
        for (int k = 0; k < links && count < capacity; ++k) {
            const int t = _outgoingTargetsFlat[Slot(s, k)];
            if (!IsValidSocketIndex(t) || t == s) continue;
            fromBuffer[count] = s;
            toBuffer[count] = t;
            ++count;
        }
    }
    return static_cast<int>(count);
}

bool SoulBoardGrid::TryPickRandomOutgoingLink(engine::Random* random, int& from, int& to) {
    from = -1;
    to = -1;
    if (!random) return false;
    const int count = CollectActiveOutgoingLinks(_battleLinkPickFromScratch, _battleLinkPickToScratch);
    if (count <= 0) return false;
    const int pick = random->Next(count);
    from = _battleLinkPickFromScratch[static_cast<size_t>(pick)];
    to = _battleLinkPickToScratch[static_cast<size_t>(pick)];
    return true;
}

bool SoulBoardGrid::TryRemoveRandomOutgoingLink(engine::Random* random) {
    int from = -1, to = -1;
    return TryPickRandomOutgoingLink(random, from, to) && TryApplyRemoveOutgoingLink(from, to);
}

bool SoulBoardGrid::TryReverseRandomOutgoingLink(engine::Random* random) {
    int from = -1, to = -1;
    return TryPickRandomOutgoingLink(random, from, to) && TryApplyReverseOutgoingLink(from, to);
}

int SoulBoardGrid::TryPickRandomOutgoingLinks(engine::Random* random, int desiredCount, std::span<int> outFrom,
                                              std::span<int> outTo, int outCapacity) {
    if (!random || desiredCount <= 0 || outCapacity <= 0 || outFrom.empty() || outTo.empty()) return 0;
    const int c = CollectActiveOutgoingLinks(_battleLinkPickFromScratch, _battleLinkPickToScratch);
    for (int i = 0; i < c; ++i) {
        // Both arrays are swapped with the same j to keep each source beside its target. All c
        // links are shuffled whatever desiredCount is, so the number of draws depends only on the
        // links collected.
        const int j = random->Next(i, c);
        std::swap(_battleLinkPickFromScratch[static_cast<size_t>(i)], _battleLinkPickFromScratch[static_cast<size_t>(j)]);
        std::swap(_battleLinkPickToScratch[static_cast<size_t>(i)], _battleLinkPickToScratch[static_cast<size_t>(j)]);
    }
    const int capacity = std::min<int>(outCapacity, static_cast<int>(std::min(outFrom.size(), outTo.size())));
    // Bounded by the request, the links available and the room: asking for 5 with 3 links and room
    // for 4 writes 3.
    const int n = std::min({desiredCount, c, capacity});
    for (int i = 0; i < n; ++i) {
        outFrom[static_cast<size_t>(i)] = _battleLinkPickFromScratch[static_cast<size_t>(i)];
        outTo[static_cast<size_t>(i)] = _battleLinkPickToScratch[static_cast<size_t>(i)];
    }
    return n;
}

bool SoulBoardGrid::TryPickRandomAbilitySoulSocketWithLinks(engine::Random* random, int& socketIndex) {
    socketIndex = -1;
    if (!random) return false;
    int count = 0;
    // Gathers candidates in the from-scratch buffer, overwriting any earlier link pick there.
    // Stored links count, so a socket whose links are all suppressed can still be chosen.
    for (int i = 0; i < _socketCount && count < PickScratchCapacity; ++i) {
        if (!IsSocketOccupied(i) || !HasIncomingOrOutgoingStoredLink(i)) continue;
        if (!SoulBoardOccupantHelper::IsAbilitySoul(_occupantSoulStringId[static_cast<size_t>(i)])) continue;
        _battleLinkPickFromScratch[static_cast<size_t>(count++)] = i;
    }
    if (count == 0) return false;
    socketIndex = _battleLinkPickFromScratch[static_cast<size_t>(random->Next(count))];
    return true;
}

}  // namespace Game::InGame::SoulBoard
