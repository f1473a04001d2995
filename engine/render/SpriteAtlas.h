#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Sprite;

// Sprites by name, loaded from the resource path of the atlas ("SpriteAtlas/Heroes"):
// either a folder of PNG files (sprite name = file name without extension) or a JSON index
// "<path>.json": {"texture": "<png next to the index>", "sprites": [{"name": "...",
// "rect": [x, y, w, h] (pixels, origin top-left), "pivot": [px, py] (optional)}]}.
// An atlas with no files at all is a placeholder atlas that answers every name with a
// placeholder sprite, so screens stay viewable without art.
class SpriteAtlas {
public:
    // Cached by path. Never null; a path outside the resource root gives an empty atlas. A missing
    // atlas gives a stand-in that generates art per name; it is looked for again on a load in a
    // later frame once the folder that would hold it changed, one of its own files that would not
    // load (its index, its texture) changed, or the resource root moved.
    static std::shared_ptr<SpriteAtlas> Load(std::string_view resourcePath);
    static void ClearCache();
    // Counts what can make a load answer otherwise within a frame: looks for missing atlases,
    // cache clears and new worlds. While it and the frame count stay the same and the resource
    // root has not moved, a load of a path returns what the last load of it returned, unlooked.
    static uint64_t LoadEpoch();

    const std::string& name() const { return name_; }
    bool isPlaceholder() const { return placeholder_; }
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    // Counts the sprites added: a name answers the same while it stays the same.
    uint64_t version() const { return version_; }
    std::vector<std::string> SpriteNames() const;
    // nullptr when a loaded atlas has no sprite of that name.
    std::shared_ptr<Sprite> GetSprite(std::string_view spriteName) const;

    // Where a placeholder atlas takes a name's art before it generates a stand-in (none: always
    // the stand-in). Setting it drops the art the cached atlases made so far.
    using PlaceholderSource = std::function<std::shared_ptr<Sprite>(std::string_view spriteName)>;
    static void SetPlaceholderSource(PlaceholderSource source);

    // An atlas built in code (tests, generated content).
    static std::shared_ptr<SpriteAtlas> Create(std::string name, bool placeholder = false);
    void Add(std::shared_ptr<Sprite> sprite);

private:
    // Fills `atlas` from its index or folder under the resource root; false when neither is there
    // (or the index or its texture would not load). `ownFiles` gets the index and texture files
    // it read or tried.
    static bool ReadFromResources(SpriteAtlas& atlas, std::string_view resourcePath, std::vector<std::string>& ownFiles);

    std::string name_;
    bool placeholder_ = false;
    uint64_t version_ = 0;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
    mutable std::map<std::string, std::shared_ptr<Sprite>, std::less<>> generated_;
};

}  // namespace engine
