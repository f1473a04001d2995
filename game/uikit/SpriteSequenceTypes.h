#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Image;
class Sprite;
class SpriteAtlas;
class SpriteRenderer;
}  // namespace engine

namespace DRUV_Animation {

enum class SpriteFacing { Up = 0, Down = 1, Left = 2, Right = 3 };

struct SpriteFacingSuffix {
    static constexpr std::string_view Front = "front";
    static constexpr std::string_view Back = "back";
    static constexpr std::string_view Left = "left";
    static constexpr std::string_view Right = "right";
    static std::string_view ToSuffix(SpriteFacing facing);
};

// The unit's facing; drawers that draw per direction read it.
class SpriteSequenceFacingModule : public engine::Component {
public:
    SpriteFacing _facing = SpriteFacing::Down;

    SpriteFacing Facing() const { return _facing; }
    std::string_view CurrentSuffix() const { return SpriteFacingSuffix::ToSuffix(_facing); }
    void SetFacing(SpriteFacing facing);
    void ResetForPool() { SetFacing(_defaultFacing); }
    engine::Event<> FacingChanged;

    void Awake() override { _defaultFacing = _facing; }

private:
    SpriteFacing _defaultFacing = SpriteFacing::Down;
};

// Where drawn frames go.
struct SpriteFrameTargets {
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::Image> _image;
    bool _imageSetNativeSize = false;
    void Apply(const std::shared_ptr<engine::Sprite>& sprite) const;
};

struct SpriteSequenceClipEntry {
    std::string _clipId = "Idle";
    std::string _namePattern = "{0}_idle_{1}_{2:D2}";
    bool _useFacing = false;
    const std::string& ClipId() const { return _clipId; }
    const std::string& NamePattern() const { return _namePattern; }
    bool UseFacing() const { return _useFacing; }
};

// Clip definitions, shared by the drawers of one kind of unit.
class SpriteSequenceClipCatalog {
public:
    std::string name;
    std::vector<SpriteSequenceClipEntry> _entries;

    const std::vector<SpriteSequenceClipEntry>& Entries() const { return _entries; }
    // The first entry with this id (ordinal); false for an empty id or an empty list.
    bool TryGetEntry(std::string_view clipId, const SpriteSequenceClipEntry*& entry, int* entryIndex = nullptr) const;
    void InvalidateLookup() { _lookupBuilt = false; }

private:
    mutable std::map<std::string, int, std::less<>> _lookup;
    mutable bool _lookupBuilt = false;
};

enum class SpriteAtlasSource { Inspector = 0, RuntimeTable = 1 };
enum class SpriteKeySource { Inspector = 0, RuntimeTable = 1 };

class ISpriteAtlasResolver {
public:
    virtual ~ISpriteAtlasResolver() = default;
    virtual std::shared_ptr<engine::Sprite> TryGetSprite(std::string_view atlasName, std::string_view spriteName) = 0;
    // A number that stays the same while TryGetSprite(atlasName, name) keeps answering the same for
    // every name, and is not given to another atlas; 0 when answers are not to be kept.
    virtual uint64_t AtlasStamp(std::string_view atlasName) {
        (void)atlasName;
        return 0;
    }
};

// Atlases from "SpriteAtlas/{0}", cached by name for the app run. An atlas with no art files
// answers with generated figures whose pose follows the frame number; it is loaded again in each
// frame it is asked for (the load looks for its files at most once a frame) until it is found.
class ResourcesSpriteAtlasResolver : public ISpriteAtlasResolver {
public:
    static ResourcesSpriteAtlasResolver& Shared();
    std::shared_ptr<engine::Sprite> TryGetSprite(std::string_view atlasName, std::string_view spriteName) override;
    uint64_t AtlasStamp(std::string_view atlasName) override;
    void ClearAtlasCache() { _atlases.clear(); }

private:
    struct AtlasEntry {
        std::string path;
        std::shared_ptr<engine::SpriteAtlas> atlas;
        // When a placeholder atlas was loaded last; a load with all three the same answers the same.
        int frame = -1;
        uint64_t loadEpoch = 0;
        std::string root;
        uint64_t atlasVersion = 0;
        uint64_t stamp = 0;
    };
    // The entry of `atlasName`, its atlas loaded as a call of TryGetSprite would have it.
    AtlasEntry& Refresh(std::string_view atlasName);

    std::map<std::string, AtlasEntry, std::less<>> _atlases;
};

struct SpriteSequenceSkillSlots {
    static constexpr int MaxCount = 5;
    static bool IsValidIndex(int i) { return i >= 1 && i <= MaxCount; }
    static std::string GetClipId(int i);
    static std::string GetDefaultNamePattern(int i);
    // None (empty) outside 1..5.
    static std::string GetSharedAnimatorStateName(int i);
};

// A stand-in frame for a unit with no art: a figure coloured by its art key, posed by clip and frame.
std::shared_ptr<engine::Sprite> MakePlaceholderFrame(std::string_view spriteName);

}  // namespace DRUV_Animation
