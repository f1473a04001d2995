#include "game/uikit/SpriteSequenceTypes.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/uikit/UnitFigureArt.h"

namespace DRUV_Animation {

// Up shows the unit from behind, hence "back". The return after the switch covers a number cast to
// the enum from outside its four values.
std::string_view SpriteFacingSuffix::ToSuffix(SpriteFacing facing) {
    switch (facing) {
        case SpriteFacing::Up: return Back;
        case SpriteFacing::Down: return Front;
        case SpriteFacing::Left: return Left;
        case SpriteFacing::Right: return Right;
    }
    return Front;
}

// Stores the facing before raising the event, so a listener that reads CurrentSuffix sees the new
// one. Setting the same facing raises nothing, and so does a pool reset of a unit that already
// stands in its default facing.
void SpriteSequenceFacingModule::SetFacing(SpriteFacing facing) {
    if (facing == _facing) return;
    _facing = facing;
    FacingChanged.Invoke();
}

// A null sprite leaves the last picture standing instead of blanking the targets. Both targets may
// be set and then both are served. The native size is taken after SetSprite because it depends on
// the new sprite.
void SpriteFrameTargets::Apply(const std::shared_ptr<engine::Sprite>& sprite) const {
    if (!sprite) return;
    if (engine::SpriteRenderer* r = _spriteRenderer.get()) r->sprite = sprite;
    if (engine::Image* image = _image.get()) {
        image->SetSprite(sprite);
        if (_imageSetNativeSize) image->SetNativeSize();
    }
}

// Builds the id map on the first query, so code that changes _entries afterwards must call
// InvalidateLookup, or ids keep pointing at old positions. The returned entry points into the
// vector and dies when that reallocates. On failure entry is null and entryIndex stays as the
// caller left it.
bool SpriteSequenceClipCatalog::TryGetEntry(std::string_view clipId, const SpriteSequenceClipEntry*& entry,
                                            int* entryIndex) const {
    entry = nullptr;
    if (clipId.empty() || _entries.empty()) return false;
    if (!_lookupBuilt) {
        _lookup.clear();
        for (size_t i = 0; i < _entries.size(); ++i) {
            const std::string& id = _entries[i].ClipId();
            if (!id.empty()) _lookup.emplace(id, static_cast<int>(i));  // the first entry of an id wins
        }
        _lookupBuilt = true;
    }
    auto it = _lookup.find(clipId);
    if (it == _lookup.end()) return false;
    entry = &_entries[static_cast<size_t>(it->second)];
    if (entryIndex) *entryIndex = it->second;
    return true;
}

ResourcesSpriteAtlasResolver& ResourcesSpriteAtlasResolver::Shared() {
    static ResourcesSpriteAtlasResolver shared;
    return shared;
}

namespace {

// Stamps are unique across resolvers, so a drawer never takes one resolver's for another's.
uint64_t NextAtlasStamp() {
    // Counts up before returning, so the first stamp is 1 and the 0 that means "do not keep" is
    // not handed out at the start.
    static uint64_t last = 0;
    return ++last;
}

}  // namespace

// Gives the entry with an atlas to read and a current stamp. A found atlas skips the load; a
// placeholder is loaded again once the frame, the load epoch or the resource root differs from the
// last attempt.
ResourcesSpriteAtlasResolver::AtlasEntry& ResourcesSpriteAtlasResolver::Refresh(std::string_view atlasName) {
    auto it = _atlases.find(atlasName);
    if (it == _atlases.end()) {
        it = _atlases.emplace(std::string(atlasName), AtlasEntry{}).first;
        it->second.path = "SpriteAtlas/";
        it->second.path += atlasName;
    }
    AtlasEntry& e = it->second;
    if (e.atlas && !e.atlas->isPlaceholder()) {
        // Found atlases are kept for the app run.
    } else if (!e.atlas || e.frame != engine::Time::frameCount() || e.loadEpoch != engine::SpriteAtlas::LoadEpoch() ||
               !engine::Resources::RootIs(e.root)) {
        // A missing atlas is asked for again: the load decides whether to look for it.
        std::shared_ptr<engine::SpriteAtlas> atlas = engine::SpriteAtlas::Load(e.path);
        e.frame = engine::Time::frameCount();
        e.loadEpoch = engine::SpriteAtlas::LoadEpoch();
        if (!engine::Resources::RootIs(e.root)) e.root = engine::Resources::Root().native();
        // Getting the same atlas object back keeps the stamp, so a repeated miss does not throw
        // away what drawers have cached.
        if (atlas != e.atlas) {
            e.atlas = std::move(atlas);
            e.stamp = 0;
        }
    }
    // Zero marks a stamp due for renewal, and a changed version has the same effect. If an atlas
    // with stamp 7 moves from version 3 to 4, it gets the next unused number and answers kept
    // under 7 no longer match. Load has to return an atlas object even for a miss, as it is read
    // here.
    if (e.stamp == 0 || e.atlasVersion != e.atlas->version()) {
        e.atlasVersion = e.atlas->version();
        e.stamp = NextAtlasStamp();
    }
    return e;
}

uint64_t ResourcesSpriteAtlasResolver::AtlasStamp(std::string_view atlasName) {
    if (atlasName.empty()) return 0;
    return Refresh(atlasName).stamp;
}

std::shared_ptr<engine::Sprite> ResourcesSpriteAtlasResolver::TryGetSprite(std::string_view atlasName,
                                                                            std::string_view spriteName) {
    if (atlasName.empty() || spriteName.empty()) return nullptr;
    const engine::SpriteAtlas& atlas = *Refresh(atlasName).atlas;
    if (atlas.isPlaceholder()) return MakePlaceholderFrame(spriteName);
    return atlas.GetSprite(spriteName);
}

std::string SpriteSequenceSkillSlots::GetClipId(int i) { return engine::Format("Skill{0:00}", i); }

// The doubled braces come out as single ones: slot 2 gives "{0}_skill02_{1:D2}", a pattern still
// to be filled with art key and frame number.
std::string SpriteSequenceSkillSlots::GetDefaultNamePattern(int i) { return engine::Format("{{0}}_skill{0:00}_{{1:D2}}", i); }

std::string SpriteSequenceSkillSlots::GetSharedAnimatorStateName(int i) {
    static const char* names[MaxCount] = {"Skill01", "Skill02", "Skill03", "Skill04", "Skill05"};
    return IsValidIndex(i) ? names[i - 1] : std::string();
}

namespace {

// Art key ("Hero_01"), pose word and frame number read back from a built sprite name.
struct FrameName {
    std::string key;
    std::string pose;
    int frame = 0;
};

// Reads "Hero_01_attack_front_12" as key "Hero_01", pose "attack" and frame 12; words after the
// pose are ignored. In "Mon_07_skill02_03" only the last digit run is the frame, so the pose stays
// "skill02".
FrameName ParseFrameName(std::string_view name) {
    FrameName out;
    size_t end = name.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(name[end - 1]))) --end;
    for (size_t i = end; i < name.size(); ++i) out.frame = out.frame * 10 + (name[i] - '0') % 10;
    std::vector<std::string> parts;
    size_t start = 0;
    // Runs up to and including `end` so the last word is closed as well. Empty words, from doubled
    // underscores or the one before the frame number, are dropped.
    for (size_t i = 0; i <= end; ++i) {
        if (i == end || name[i] == '_') {
            if (i > start) parts.emplace_back(name.substr(start, i - start));
            start = i + 1;
        }
    }
    // The key is the leading part plus a following number ("Mon_07"); the next word is the pose.
    size_t idx = 0;
    if (!parts.empty()) out.key = parts[idx++];
    if (idx < parts.size() && std::all_of(parts[idx].begin(), parts[idx].end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        out.key += "_" + parts[idx++];
    if (idx < parts.size()) out.pose = parts[idx];
    for (char& c : out.pose) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Takes the width as the limit for both axes, so the texture must be square. The loops are clamped
// to it, which lets limbs run over the border.
void FillDisc(engine::Texture& t, float cx, float cy, float r, engine::Color c) {
    const int n = t.width();
    for (int y = std::max(0, static_cast<int>(cy - r)); y <= std::min(n - 1, static_cast<int>(cy + r)); ++y)
        for (int x = std::max(0, static_cast<int>(cx - r)); x <= std::min(n - 1, static_cast<int>(cx + r)); ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) t.SetPixel(x, y, c);
}

// Angle 0 points down the picture and 90 to the right. A disc is stamped at each pixel of length,
// and `width` is its radius: 7 gives a limb about 14 pixels thick.
void DrawLimb(engine::Texture& t, float x0, float y0, float angleDeg, float length, float width, engine::Color c) {
    const float rad = angleDeg * engine::mathf::Deg2Rad;
    const int steps = static_cast<int>(length);
    for (int i = 0; i <= steps; ++i) {
        const float f = static_cast<float>(i);
        FillDisc(t, x0 + std::sin(rad) * f, y0 + std::cos(rad) * f, width, c);
    }
}

}  // namespace

std::shared_ptr<engine::Sprite> MakePlaceholderFrame(std::string_view spriteName) {
    static std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> cache;
    // Figures are kept by full sprite name with no eviction, so a repeated frame returns the same
    // sprite.
    if (auto it = cache.find(spriteName); it != cache.end()) return it->second;
    const FrameName fn = ParseFrameName(spriteName);
    // A unit with a look of its own shows its one figure, as on the field.
    if (DRUV_UI::UnitFigureArt::HasLook(fn.key)) {
        auto sprite = DRUV_UI::UnitFigureArt::PortraitFrame(fn.key, fn.pose, fn.frame, std::string(spriteName));
        cache.emplace(std::string(spriteName), sprite);
        return sprite;
    }
    constexpr int kSize = 128;
    auto texture = engine::Texture::Create(kSize, kSize, engine::Color::Clear(), std::string(spriteName));
    const engine::Color body = engine::PlaceholderArt::ColorFor(fn.key);
    const engine::Color dark{body.r * 0.45f, body.g * 0.45f, body.b * 0.45f, 1.0f};
    // Swing of the limbs: a slow sway when idle, a wide one when attacking or using a skill.
    const bool attacking = fn.pose.rfind("attack", 0) == 0 || fn.pose.rfind("skill", 0) == 0;
    const float phase = static_cast<float>(fn.frame) * 1.1f;  // consecutive frames differ
    // Frame 1 has phase 1.1 and a sine of about 0.89, so an attack swings about 62 degrees, a move
    // 31 and other poses 9. Frame 0 is the rest pose in each case.
    const float swing = (attacking ? 70.0f : (fn.pose == "move" ? 35.0f : 10.0f)) * std::sin(phase);
    if (fn.pose == "die" || fn.pose == "hide") {
        // Lying down, sinking a little further each frame.
        const float y = 100.0f + static_cast<float>(std::min(fn.frame, 8));
        DrawLimb(*texture, 30, y, 90, 60, 6, body);
        FillDisc(*texture, 100, y, 12, body);
        DrawLimb(*texture, 40, y, 60 + static_cast<float>(fn.frame % 4) * 5, 22, 3, dark);
    } else {
        const float bob = fn.pose == "idle" ? std::sin(phase) * 3.0f : 0.0f;
        const float hipY = 82.0f + bob;
        DrawLimb(*texture, 64, hipY - 42, 0, 42, 7, body);                        // torso
        FillDisc(*texture, 64, hipY - 54, 13, body);                              // head
        // Legs mirror each other around the hip: a swing of 62 opens them from 20 to about 45
        // degrees on either side. The arms below swing by different shares, so the figure does not
        // look symmetrical in a strike.
        DrawLimb(*texture, 64, hipY, 20 + swing * 0.4f, 34, 4, dark);             // legs
        DrawLimb(*texture, 64, hipY, -20 - swing * 0.4f, 34, 4, dark);
        DrawLimb(*texture, 64, hipY - 36, 120 - swing, 30, 3, dark);              // arms
        DrawLimb(*texture, 64, hipY - 36, -120 + swing * 0.5f, 30, 3, dark);
    }
    texture->MarkChanged();
    auto sprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(kSize), static_cast<float>(kSize)});
    sprite->name = std::string(spriteName);
    sprite->isPlaceholder = true;
    cache.emplace(std::string(spriteName), sprite);
    return sprite;
}

}  // namespace DRUV_Animation
