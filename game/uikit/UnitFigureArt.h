#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

namespace DRUV_UI {

// The one look of every hero, monster and summon while the art has none: its colour and its
// drawn figure (class gear for heroes, body kinds for monsters), facing right. The field draws
// the figure at full size; portraits (lobby, roster, profile, the board's hero sockets) draw the
// same figure in their frames, so a unit looks the same wherever it is shown.
class UnitFigureArt {
public:
    // Size of a figure's texture, and where its feet stand (pixels from the left and the top).
    static constexpr int Width = 160;
    static constexpr int Height = 176;
    static constexpr float FeetX = 74.0f;
    static constexpr float FeetFromTop = Height - 8.0f;

    // Whether the unit has a drawn look of its own (unknown ids get a generic one).
    static bool HasLook(std::string_view unitStringId);
    // The unit's figure, drawn once and shared.
    static std::shared_ptr<engine::Texture> FigureTexture(std::string_view unitStringId);
    // The unit's main colour.
    static engine::Color ColorFor(std::string_view unitStringId);
    // Drawn size on the field, 1 for ordinary units (bosses are larger).
    static float ScaleFor(std::string_view unitStringId);
    // A square portrait frame of the figure for a sprite sequence: `pose` as the frame names say
    // it ("idle", "move", "attack...", "skill...", "die", "hide"), `frame` its number; frames of
    // one pose differ, and the figure lies down for "die" and "hide".
    static std::shared_ptr<engine::Sprite> PortraitFrame(std::string_view unitStringId, std::string_view pose, int frame,
                                                         const std::string& spriteName);
    static constexpr int PortraitSize = 128;
};

}  // namespace DRUV_UI
