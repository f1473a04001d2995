#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Texture;

// A rectangle of a texture with a pivot. Sprites whose art is missing are placeholders: a
// generated picture (shape and colour from the name, a short label), never a failure.
class Sprite {
public:
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;                       // pixels in the texture, origin top-left
    Vector2 pivot{0.5f, 0.5f};       // normalised within rect, origin bottom-left
    float pixelsPerUnit = 100.0f;
    Vector4 border;                  // left, bottom, right, top in pixels (sliced images)
    bool isPlaceholder = false;

    // "<path>.png" under the resource root (shared per path); a placeholder named after the
    // path's last part when missing.
    static std::shared_ptr<Sprite> Load(std::string_view resourcePath);
    // nullptr when missing (no placeholder).
    static std::shared_ptr<Sprite> TryLoad(std::string_view resourcePath);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    static std::shared_ptr<Sprite> Placeholder(std::string_view name);

    Vector2 size() const { return {rect.width, rect.height}; }
    // Texture coordinates of the rectangle (v = 0 at the top).
    Vector2 uvMin() const;
    Vector2 uvMax() const;
};

// Generated stand-in art, cached by name.
class PlaceholderArt {
public:
    static constexpr int kSize = 128;
    static std::shared_ptr<Texture> TextureFor(std::string_view name);
    // The name stand-in art for a resource path is made for: its last part ("ui/icons/Soul_07" -> "Soul_07").
    static std::string NameFor(std::string_view resourcePath);
    // The label drawn on it, at most four characters: the initials of the name's words and its
    // numbers without leading zeros ("Soul_07" -> "S7", "Hero_Knight" -> "HK", "Mon_17" -> "M17").
    static std::string Label(std::string_view name);
    // The colour the game gives a name (its rarity or theme colour), else one derived from the name.
    static Color ColorFor(std::string_view name);
    // Where the game's colours come from; none for a name the game does not know. Setting it
    // drops the art made so far.
    using ColorSource = std::function<std::optional<Color>(std::string_view name)>;
    static void SetColorSource(ColorSource source);
    static int ShapeFor(std::string_view name);  // 0 box, 1 circle, 2 diamond, 3 hexagon
    static void ClearCache();
};

}  // namespace engine
