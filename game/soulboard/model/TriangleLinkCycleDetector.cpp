/*
 * Finds directed triangles of active links and records their corners in the topology result. From
 * each occupied socket it follows two links outwards and then asks whether a third leads back.
 */
#include "game/soulboard/model/TriangleLinkCycleDetector.h"

#include <array>

#include "game/data/core/ILinkTopologyResult.h"
#include "game/data/core/ISoulBoardGridView.h"
#include "game/soulboard/model/SoulBoardGrid.h"

namespace Game::InGame::SoulBoard {

void TriangleLinkCycleDetector::PopulateTriangleMembership(const Core::ISoulBoardGridView* grid, Core::ILinkTopologyResult* result) {
    if (!grid || !result) return;
    const int n = grid->SocketCount();
    result->EnsureTriangleMembershipCapacity(n);
    // Marks are only ever added below, so without this a socket of a broken triangle would stay
    // marked.
    result->ClearTriangleMembership();
    std::array<int, SoulBoardGrid::OutgoingLinksStoragePerSocket> bTargets{};
    // Needs its own buffer, because the inner fill would otherwise overwrite bTargets while it is
    // still being walked.
    std::array<int, SoulBoardGrid::OutgoingLinksStoragePerSocket> cTargets{};
    for (int a = 0; a < n; ++a) {
        if (!grid->IsSocketOccupied(a)) continue;
        const int bCount = grid->FillActiveOutgoingTargets(a, -1, -1, bTargets);
        for (int i = 0; i < bCount; ++i) {
            const int b = bTargets[static_cast<size_t>(i)];
            if (!grid->IsSocketOccupied(b)) continue;
            const int cCount = grid->FillActiveOutgoingTargets(b, -1, -1, cTargets);
            for (int j = 0; j < cCount; ++j) {
                const int c = cTargets[static_cast<size_t>(j)];
                // The c == a test drops two-link loops such as 0 -> 1 -> 0, which are no triangle.
                if (c == a || c == b || !grid->IsSocketOccupied(c)) continue;
                if (!grid->HasActiveOutgoingLink(c, a)) continue;
                // A triangle 0 -> 1 -> 2 -> 0 is found from each of its corners, so every socket
                // in it is marked three times and marking has to tolerate repeats.
                result->MarkSocketInTriangleCycle(a);
                result->MarkSocketInTriangleCycle(b);
                result->MarkSocketInTriangleCycle(c);
            }
        }
    }
}

}  // namespace Game::InGame::SoulBoard
