/*
 * Turns the frame events of a unit's animation into sprite draws. The inline Draw calls hand a
 * fixed clip id and the event's frame number to TryDrawFrame and drop its result, so an event
 * target reports no failure. A binding is drawable once both an atlas name and a first name
 * resolve, and CanDrawFrames asks for the enabled flag as well. Built names and the sprites found
 * for them are kept in one map, which ClearSpriteNameCache empties.
 */
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "engine/core/Component.h"
#include "game/uikit/SpriteSequenceTypes.h"

namespace engine {
class AnimationPlayer;
}

namespace DRUV_Animation {

// Draws the frames that the unit's animation events ask for: clip id + frame number → sprite
// name through the clip's name pattern, the unit's art key and, per direction, a facing suffix.
// Keeps no clock: it draws exactly when called.
class SpriteSequenceDrawer : public engine::Component {
public:
    // EntryIndex is a position in the clip list, not an id. The key holds no art key, so a cached
    // name fits only the first name it was built with.
    struct SpriteNameCacheKey {
        int EntryIndex;
        int Facing;
        int FrameIndex;
        // Orders by entry, then facing, then frame, so {0, 1, 9} sorts before {0, 2, 0}. std::map
        // treats two keys as one when neither is less, so a field added to the key has to be added
        // here too.
        bool operator<(const SpriteNameCacheKey& o) const {
            return std::tie(EntryIndex, Facing, FrameIndex) < std::tie(o.EntryIndex, o.Facing, o.FrameIndex);
        }
    };

    // Animation-event targets.
    void DrawFrame(const std::string& clipId, int frameIndex) { TryDrawFrame(clipId, frameIndex); }
    bool TryDrawFrame(const std::string& clipId, int frameIndex);
    void DrawIdle(int f) { TryDrawIdle(f); }
    bool TryDrawIdle(int f) { return TryDrawFrame("Idle", f); }
    void DrawMove(int f) { TryDrawFrame("Move", f); }
    void DrawAttack(int f) { TryDrawFrame("Attack", f); }
    void DrawAttackStart(int f) { TryDrawFrame("AttackStart", f); }
    void DrawAttackLoop(int f) { TryDrawFrame("AttackLoop", f); }
    void DrawSkill(int skillIndex, int f);
    void DrawSpawn(int f) { TryDrawFrame("Spawn", f); }
    void DrawDie(int f) { TryDrawFrame("Die", f); }
    void DrawDamage(int f) { TryDrawFrame("Damage", f); }
    void DrawHide(int f) { TryDrawFrame("Hide", f); }
    void SetRootInactive();

    bool BindFromTable(const std::string& atlasName, const std::string& firstName);
    void UnbindTable();
    void ResetForPool();
    void SetDrawingEnabled(bool enabled);
    bool CanDrawFrames() const { return _drawingEnabled && HasDrawableBinding(); }
    void SetFacingModule(SpriteSequenceFacingModule* module);
    void SetResolver(ISpriteAtlasResolver* resolver);
    void SetInspectorAtlasName(const std::string& name);
    void SetInspectorFirstName(const std::string& name);
    void ClearSpriteNameCache() { _frameCache.clear(); }

    SpriteSequenceFacingModule* FacingModule() const { return _facingModule.get(); }
    const std::string& ResolvedAtlasName() const;
    const std::string& ResolvedFirstName() const;
    // Both halves are needed: the art key goes into the sprite's name and the atlas name says
    // where to look it up.
    bool HasDrawableBinding() const { return !ResolvedAtlasName().empty() && !ResolvedFirstName().empty(); }
    bool IsDrawingEnabled() const { return _drawingEnabled; }
    engine::AnimationPlayer* LinkedAnimator();

    // Scene wiring.
    SpriteFrameTargets _targets;
    std::shared_ptr<const SpriteSequenceClipCatalog> _clipCatalog;
    SpriteAtlasSource _atlasSource = SpriteAtlasSource::Inspector;
    std::string _inspectorAtlasName;
    SpriteKeySource _firstNameSource = SpriteKeySource::Inspector;
    std::string _inspectorFirstName;
    engine::Ref<SpriteSequenceFacingModule> _facingModule;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // A frame's sprite name and, while the resolver's stamp of the atlas holds, the sprite it gave.
    struct CachedFrame {
        std::string spriteName;
        std::shared_ptr<engine::Sprite> sprite;
        // A stamp means something only together with the resolver that issued it, so the two are
        // kept side by side.
        const ISpriteAtlasResolver* resolver = nullptr;
        uint64_t atlasStamp = 0;  // 0: no answer kept
    };
    // Null when the pattern gives no name.
    CachedFrame* ResolveFrame(const SpriteSequenceClipEntry& entry, int entryIndex, const std::string& firstName, int frameIndex);
    std::string ResolveFacingSuffix(const std::string& clipId);
    void WarnOnce(const std::string& key, const std::string& message);
    void SubscribeFacing();
    void UnsubscribeFacing();
    void RegisterEventHandlers();
    void DisableLinkedAnimator();

    std::string _runtimeAtlasName;
    std::string _runtimeFirstName;
    SpriteAtlasSource _defaultAtlasSource = SpriteAtlasSource::Inspector;
    SpriteKeySource _defaultFirstNameSource = SpriteKeySource::Inspector;
    std::string _defaultInspectorAtlasName;
    std::string _defaultInspectorFirstName;
    // A plain pointer: holding it does not keep the resolver alive.
    ISpriteAtlasResolver* _resolver = nullptr;
    std::map<SpriteNameCacheKey, CachedFrame> _frameCache;
    std::set<std::string> _warnedSpriteKeys;
    engine::Ref<engine::AnimationPlayer> _linkedAnimator;
    // Starts off, so CanDrawFrames is false until drawing is enabled, even with a complete
    // binding.
    bool _drawingEnabled = false;
    engine::Event<>::Token _facingToken = 0;
    // Kept apart from _facingModule, which is public and can be reassigned while the token still
    // belongs to the module subscribed to earlier.
    engine::Ref<SpriteSequenceFacingModule> _subscribedModule;
};

}  // namespace DRUV_Animation
