/*
 * Models the board as a directed graph over a fixed number of sockets, held in parallel per-socket
 * arrays plus one flat array of link targets. Stored links and active links are asked for
 * separately, because a socket can keep its links while they are switched off. Link, occupancy and
 * lock changes each have their own event. A topology host can mark the summary of the links as
 * stale without rebuilding it, and the flush is a separate call.
 */
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/data/core/ISoulBoardGridView.h"
#include "game/data/core/ISoulBoardTopologyHost.h"
#include "game/soulboard/model/ISoulBoardSocketAdjacency.h"
#include "game/soulboard/model/LinkTopologyResult.h"
#include "game/soulboard/model/SoulBoardOutgoingLinkPreviewKind.h"
#include "game/soulboard/model/SoulSocket.h"
#include "game/soulboard/model/catalogs/SoulBoardLinkCatalog.h"

namespace engine {
class Random;
}
namespace Game::Core {
class RunRuleAggregator;
}

namespace Game::InGame::SoulBoard {

// One run's soul board: sockets, their occupants, the directed links between occupied sockets,
// the socket locks and the timed suppression of a socket's outgoing links. Every index argument
// is checked: an index outside 0..N-1 gives the "nothing" value or a refused change.
class SoulBoardGrid final : public Core::ISoulBoardTopologyHost,
                            public Core::ISoulBoardGridView,
                            public std::enable_shared_from_this<SoulBoardGrid> {
public:
    // The stride of the flat target array, used by Slot. It has to cover the largest number of
    // links a socket may hold, or the slots of one socket would run into those of the next.
    static constexpr int OutgoingLinksStoragePerSocket = Catalogs::SoulBoard::SoulBoardLinkCatalog::OutgoingLinksStoragePerSocket;
    static constexpr int BaseMaxOutgoingLinksPerSocket = Catalogs::SoulBoard::SoulBoardLinkCatalog::BaseMaxOutgoingLinksPerSocket;
    static constexpr int PickScratchCapacity = 64;

    // A socket count or base chain length <= 0 throws std::out_of_range naming the argument.
    SoulBoardGrid(int socketCount, int baseMaxChainLength, Core::RunRuleAggregator* rules);
    SoulBoardGrid(const SoulBoardGrid&) = delete;
    SoulBoardGrid& operator=(const SoulBoardGrid&) = delete;

    // ISoulBoardTopologyHost
    void MarkTopologyDirty() override { _topologyDirty = true; }
    void SetOutgoingLinkActive(const Core::ISoulSocketView* socket, bool active, float durationSeconds) override;

    // ISoulBoardGridView
    int SocketCount() const override { return _socketCount; }
    bool IsSocketOccupied(int socketIndex) const override;
    // The string comes back by reference, so a caller that goes on to change the board should copy
    // it first. SoulBoardIncomingLinkEffectWalker::Walk does so before it calls its visitor.
    const std::string& GetOccupantSoulStringId(int socketIndex) const override;
    int FillActiveOutgoingTargets(int fromSocket, int proposalFrom, int proposalTo,
                                  std::span<int> buffer) const override;
    bool HasActiveOutgoingLink(int fromSocket, int toSocket) const override { return HasActiveOutgoingLinkTo(fromSocket, toSocket); }

    // Queries
    SoulSocket* GetSocket(int index);  // null for an invalid index
    const SoulSocket* GetSocket(int index) const;
    // With 5 sockets, 0 to 4 pass while -1 and 5 fail. The incoming-link walk relies on this test
    // before it indexes its own visited array.
    bool IsValidSocketIndex(int index) const { return index >= 0 && index < _socketCount; }
    // MarkTopologyDirty sets a flag and leaves this result untouched, so the result can lag behind
    // the links while IsTopologyDirty is true.
    const LinkTopologyResult& LastTopologyResult() const { return _lastTopologyResult; }
    // Gives the grid's own member, not a copy: whatever a caller writes here is what later readers
    // see.
    LinkTopologyResult& LastTopologyResult() { return _lastTopologyResult; }
    Core::RunRuleAggregator* Rules() const { return _rules; }
    int BaseMaxChainLength() const { return _baseMaxChainLength; }
    bool IsTopologyDirty() const { return _topologyDirty; }
    bool CanAcceptSoulPlacement(int i) const;
    bool TryFindSocketIndexByOccupantSoulId(std::string_view soulStringId, int& socketIndex) const;
    int GetStoredOutgoingLinkCount(int i) const;
    bool HasStoredOutgoingLink(int from, int to) const;
    // The same answer as HasStoredOutgoingLink, so it is not a test for a live link. Use
    // HasActiveOutgoingLinkTo when the link has to be active.
    bool HasOutgoingLink(int from, int to) const { return HasStoredOutgoingLink(from, to); }
    bool HasIncomingStoredLink(int i) const;
    bool HasIncomingOrOutgoingStoredLink(int i) const;
    bool IsOutgoingActive(int i) const;
    int GetActiveOutgoingLinkCount(int from) const;
    // Meant to be called with k from 0 to GetActiveOutgoingLinkCount(from) - 1, as the
    // incoming-link enumerator does. Use the target only when the result is true.
    bool TryGetActiveOutgoingTargetAt(int from, int k, int& to) const;
    int GetActiveOutgoingTargetSocketIndex(int from) const;
    bool HasActiveOutgoingLinkTo(int from, int to) const;
    int GetActiveIncomingLinkCountToSocket(int i) const;
    bool IsSocketEndpointOfAnyActiveLink(int i) const;
    int GetMaxOutgoingLinksForSocket(int i) const;
    int GetEffectiveMaxChainLength() const;
    int GetActiveChainLengthFrom(int i);
    SoulBoardOutgoingLinkPreviewKind EvaluateOutgoingLinkPreview(int from, int to);
    // Longest run of active links (in links) ending at each socket; needs one entry per socket.
    void FillActiveIncomingChainDepthsForAmplificationVisual(std::span<int> depthsOut) const;

    // Neighbours for links: every pair without a provider, none while it is not ready.
    bool AreSocketsAdjacentForLink(int from, int to) const;
    // Only the pointer is replaced: links already stored are not checked against the new provider,
    // and the topology is not marked dirty. Passing null removes the provider, which makes every
    // pair count as neighbours.
    void SetLinkAdjacency(std::shared_ptr<ISoulBoardSocketAdjacency> adjacency) { _linkAdjacency = std::move(adjacency); }
    const std::shared_ptr<ISoulBoardSocketAdjacency>& LinkAdjacency() const { return _linkAdjacency; }

    // Changes
    bool TryPlaceSoul(int i, std::string_view soulStringId);
    bool TryRemoveSoul(int i);
    bool TrySetOutgoingLink(int from, int to);
    bool TryRemoveOutgoingLink(int from, int to);
    // Forwards to TryRemoveOutgoingLink and adds no check of its own, so a change to the removal
    // rules there applies here as well.
    bool TryApplyRemoveOutgoingLink(int from, int to) { return TryRemoveOutgoingLink(from, to); }
    bool TryApplyReverseOutgoingLink(int from, int to);
    void ClearOutgoingLink(int from);
    void ClearAllOutgoingLinks();
    bool TryClearIncomingAndOutgoingLinks(int i);
    void FlushTopologyIfDirty();

    // Locks
    bool IsSocketLocked(int i) const;
    int LockedSocketCount() const;
    bool IsSocketPersistentlyUnlocked(int i) const;
    void MarkSocketPersistentlyUnlocked(int i);
    void InitializeRandomLockedSockets(int lockedCount, int randomSeed);
    int UnlockRandomLockedSockets(int unlockCount, int randomSeed);
    bool TryUnlockSocket(int i);
    bool TryReshuffleLockedSocketPositions(int lockCount, int randomSeed);

    // Suppression
    void SuppressAllOccupiedOutgoingLinks(float durationSeconds);
    void SuppressOccupiedAbilitySoulOutgoingLinks(float durationSeconds);
    bool SuppressLinksAtSocketEndpoint(int i, float durationSeconds);
    bool TickOutgoingLinkSuppression(float deltaTime);
    void RestoreOutgoingLinksForEdit();
    float GetOutgoingLinkSuppressSecondsRemaining(int i) const;
    float GetOutgoingLinkSuppressFill01(int i) const;
    // Whether any socket has suppression time left (a positive GetOutgoingLinkSuppressSecondsRemaining).
    bool AnyOutgoingLinkSuppressTimeRemaining() const;

    // Random picks for monster board skills (a null generator draws nothing).
    int CollectActiveOutgoingLinks(std::span<int> fromBuffer, std::span<int> toBuffer) const;
    bool TryPickRandomOutgoingLink(engine::Random* random, int& from, int& to);
    bool TryRemoveRandomOutgoingLink(engine::Random* random);
    bool TryReverseRandomOutgoingLink(engine::Random* random);
    int TryPickRandomOutgoingLinks(engine::Random* random, int desiredCount, std::span<int> outFrom,
                                   std::span<int> outTo, int outCapacity);
    bool TryPickRandomAbilitySoulSocketWithLinks(engine::Random* random, int& socketIndex);

    engine::Event<> OnTopologyChanged;
    engine::Event<> OnOccupancyChanged;
    engine::Event<> OnSocketLocksChanged;

private:
    // The chain-length check with its reused visited set.
    class LinkTopologyValidator {
    public:
        bool CanAddOutgoingLink(const SoulBoardGrid* grid, int from, int to, int maxChainLength);
        int LongestIncomingNodeCount(const SoulBoardGrid& grid, int socket);
        int LongestPathFrom(const SoulBoardGrid& grid, int socket);

    private:
        int IncomingFrom(const SoulBoardGrid& grid, int current);
        int OutgoingFrom(const SoulBoardGrid& grid, int current);
        void ResetVisited(int socketCount);
        // Kept between checks so that its memory is reused. It holds the marks of one search at a
        // time, so marks left from an earlier search must be cleared before the next one starts.
        std::vector<uint8_t> _visited;
    };

    // Maps a socket and its k-th link to a position in _outgoingTargetsFlat. If the stride were 4,
    // socket 2 with k = 1 would land on 2 * 4 + 1 = 9. Neither argument is checked: a k equal to
    // the stride lands on the first slot of the next socket, and a negative value turns into a
    // huge index through the cast.
    size_t Slot(int socket, int k) const { return static_cast<size_t>(socket) * OutgoingLinksStoragePerSocket + static_cast<size_t>(k); }
    bool CanAppendOutgoingLink(int from, int to);
    void AppendOutgoingLink(int from, int to);
    bool TryRemoveOutgoingLinkTo(int from, int to);
    void EnsureOutgoingSocketActive(int i);
    void ClearOutgoingLinkSuppressDuration(int i);
    void BeginOutgoingLinkSuppress(int i, float durationSeconds);
    void RemoveIncomingLinksTo(int i);
    void RebuildTopologySummary();
    void ClearNonPersistentSocketLocks();
    int CollectLockReshuffleCandidateSockets(std::vector<int>& out) const;

    // The upper bound behind IsValidSocketIndex. The per-socket arrays below must be at least this
    // long, or an index that passes the check would still read beyond their end.
    int _socketCount;
    // Pointers to elements of a vector die when it reallocates, so adding sockets later would
    // invalidate any SoulSocket pointer a caller still holds.
    std::vector<SoulSocket> _sockets;
    // The targets of all sockets end to end: those of socket s start at Slot(s, 0) and have one
    // stride of room. The link count beside it tells how many of them are in use.
    std::vector<int> _outgoingTargetsFlat;
    // One byte per socket, so a count above 255 would wrap round. The stride has to stay within
    // that range.
    std::vector<uint8_t> _outgoingLinkCount;
    // One flag per socket rather than per link, so a socket's outgoing links go on and off
    // together.
    std::vector<uint8_t> _outgoingActive;
    std::vector<float> _suppressSecondsRemaining;
    std::vector<float> _suppressSecondsTotal;
    std::vector<std::string> _occupantSoulStringId;  // trimmed; empty = no occupant
    std::vector<uint8_t> _socketLocked;
    std::vector<uint8_t> _runPersistentUnlocked;
    // A raw pointer in a class that declares no destructor: the aggregator is not deleted with the
    // grid and has to live for as long as the grid uses it.
    Core::RunRuleAggregator* _rules;
    int _baseMaxChainLength;
    std::shared_ptr<ISoulBoardSocketAdjacency> _linkAdjacency;
    // A single flag, so any number of marks before a flush count as one.
    bool _topologyDirty = false;
    LinkTopologyResult _lastTopologyResult;
    // Both scratch arrays sit inside the grid object, so filling them allocates nothing. Each
    // holds at most PickScratchCapacity entries, which bounds how many links can be gathered in
    // them at once.
    std::array<int, PickScratchCapacity> _battleLinkPickFromScratch{};
    std::array<int, PickScratchCapacity> _battleLinkPickToScratch{};
    // Its checks share one visited buffer and are not const, so a const grid method cannot run
    // them, and two checks on the same grid must not overlap.
    LinkTopologyValidator _validator;
};

}  // namespace Game::InGame::SoulBoard
