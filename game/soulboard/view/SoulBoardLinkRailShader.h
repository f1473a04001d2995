#pragma once
#include <string_view>

namespace engine {
struct DrawBatch;
class Material;
}

namespace Game::InGame::SoulBoard {

// The rail draw program: a colour gradient from "_ColorFrom" to "_ColorTo" along the lane, a
// bright band of width "_FlowBandWidth" at "_FlowPhase" with intensity "_FlowStrength", and
// the texture repeated "_UvRepeatCount" times along the lane (mirrored in each tile when the
// lane's quad runs its texture backwards).
class SoulBoardLinkRailShader {
public:
    static constexpr std::string_view Name = "DRUV/UI/SoulBoardLinkRailGradient";
    // Registers the program with the engine's shader registry (idempotent).
    static void Register();
    // Rewrites a lane quad (bottom-left, top-left, top-right, bottom-right) into strips.
    static void Apply(const engine::Material& material, engine::DrawBatch& batch);
};

}  // namespace Game::InGame::SoulBoard
