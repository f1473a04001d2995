/*
 * Turns animation events into sprite changes. A clip id and frame number lead to a catalog entry,
 * whose pattern gives a sprite name; the resolver finds that sprite in the atlas and the targets
 * receive it. Names and sprites are cached by entry, facing and frame. The atlas name and first
 * name each come from the inspector or from a runtime table binding, and UnbindTable goes back to
 * the values saved in Awake. While drawing is disabled, draw calls return without effect.
 */
#include "game/uikit/SpriteSequenceDrawer.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Transform.h"

namespace DRUV_Animation {

using engine::StringUtil;

void SpriteSequenceDrawer::Awake() {
    // These are the values UnbindTable restores, so they must be saved before a table is bound. An
    // inspector name set after Awake is not part of them and is lost at the next unbind.
    _defaultAtlasSource = _atlasSource;
    _defaultFirstNameSource = _firstNameSource;
    _defaultInspectorAtlasName = _inspectorAtlasName;
    _defaultInspectorFirstName = _inspectorFirstName;
    if (!_facingModule) _facingModule = GetComponent<SpriteSequenceFacingModule>();
    SubscribeFacing();
    LinkedAnimator();
    RegisterEventHandlers();
    // A resolver that was set before Awake is kept.
    if (!_resolver) _resolver = &ResourcesSpriteAtlasResolver::Shared();
    _drawingEnabled = HasDrawableBinding();
}

// Enabling the component turns drawing on again whenever a binding exists, so an earlier
// SetDrawingEnabled(false) does not outlast a disable and enable cycle.
void SpriteSequenceDrawer::OnEnable() {
    if (HasDrawableBinding()) _drawingEnabled = true;
}

void SpriteSequenceDrawer::OnDisable() { _drawingEnabled = false; }

void SpriteSequenceDrawer::OnDestroy() { UnsubscribeFacing(); }

// Searches this object first, then its children, and keeps the result. While nothing is found,
// each call searches again.
engine::AnimationPlayer* SpriteSequenceDrawer::LinkedAnimator() {
    if (!_linkedAnimator) {
        engine::AnimationPlayer* p = GetComponent<engine::AnimationPlayer>();
        if (!p) p = GetComponentInChildren<engine::AnimationPlayer>(true);
        _linkedAnimator = p;
    }
    return _linkedAnimator.get();
}

void SpriteSequenceDrawer::RegisterEventHandlers() {
    engine::AnimationPlayer* player = LinkedAnimator();
    if (!player) return;
    using engine::AnimationEvent;
    // Registers a handler under the name an animation event carries. The names are plain strings,
    // so changing one cuts off the clips that use it. The five skill names all lead to DrawSkill
    // with a fixed slot number.
    auto add = [&](const char* fn, auto&& call) {
        player->AddEventHandler(fn, this, [this, call](const AnimationEvent& e) { call(this, e); });
    };
    add("DrawFrame", [](SpriteSequenceDrawer* d, const AnimationEvent& e) { d->DrawFrame(e.stringParameter, e.intParameter); });
    add("DrawIdle", [](SpriteSequenceDrawer* d, const AnimationEvent& e) { d->DrawIdle(e.intParameter); });
    add("DrawMove", [](SpriteSequenceDrawer* d, const AnimationEvent& e) { d->DrawMove(e.intParameter); });
    add("DrawAttack", [](SpriteSequenceDrawer* d, const AnimationEvent& e) { d->DrawAttack(e.intParameter); });
    add("DrawAttackStart", [](SpriteSequenceDrawer* d, const AnimationEvent& e) { d->DrawAttackStart(e.intParameter); });
    add("DrawAttackLoop", [](SpriteSequenceDrawer* d, const AnimationEvent& e) { d->DrawAttackLoop(e.intParameter); });
    add("DrawSkill01", [](SpriteSequenceDrawer* d, const AnimationEvent& e) { d->DrawSkill(1, e.intParameter); });
    add("DrawSkill02", [](SpriteSequenceDrawer* d, const AnimationEvent& e) { d->DrawSkill(2, e.intParameter); });
    add("DrawSkill03", [](SpriteSequenceDrawer* d, const AnimationEvent& e) { d->DrawSkill(3, e.intParameter); });
    add("DrawSkill04", [](SpriteSequenceDrawer* d, const AnimationEvent& e) { d->DrawSkill(4, e.intParameter); });
    add("DrawSkill05", [](SpriteSequenceDrawer* d, const AnimationEvent& e) { d->DrawSkill(5, e.intParameter); });
    add("DrawSpawn", [](SpriteSequenceDrawer* d, const AnimationEvent& e) { d->DrawSpawn(e.intParameter); });
    add("DrawDie", [](SpriteSequenceDrawer* d, const AnimationEvent& e) { d->DrawDie(e.intParameter); });
    add("DrawDamage", [](SpriteSequenceDrawer* d, const AnimationEvent& e) { d->DrawDamage(e.intParameter); });
    add("DrawHide", [](SpriteSequenceDrawer* d, const AnimationEvent& e) { d->DrawHide(e.intParameter); });
    add("SetRootInactive", [](SpriteSequenceDrawer* d, const AnimationEvent&) { d->SetRootInactive(); });
}

const std::string& SpriteSequenceDrawer::ResolvedAtlasName() const {
    return _atlasSource == SpriteAtlasSource::RuntimeTable ? _runtimeAtlasName : _inspectorAtlasName;
}

const std::string& SpriteSequenceDrawer::ResolvedFirstName() const {
    return _firstNameSource == SpriteKeySource::RuntimeTable ? _runtimeFirstName : _inspectorFirstName;
}

void SpriteSequenceDrawer::WarnOnce(const std::string& key, const std::string& message) {
    // The insert succeeds only for a key not seen before, so a problem that recurs on each frame
    // is logged once until ResetForPool clears the set.
    if (_warnedSpriteKeys.insert(key).second) engine::Log::Warning(message);
}

// Returns true only when a sprite was applied; on failure the targets keep what they had.
bool SpriteSequenceDrawer::TryDrawFrame(const std::string& clipId, int frameIndex) {
    if (!_drawingEnabled) return false;
    if (!HasDrawableBinding()) {
        WarnOnce("atlas-first",
                 "[SpriteSequenceDrawer] Drawing enabled but atlas/firstName is empty. Check Inspector or BindFromTable.");
        return false;
    }
    const SpriteSequenceClipEntry* entry = nullptr;
    int entryIndex = -1;
    if (!_clipCatalog || !_clipCatalog->TryGetEntry(clipId, entry, &entryIndex)) {
        WarnOnce("clip:" + clipId, "[SpriteSequenceDrawer] Clip '" + clipId + "' not found on catalog '" +
                                       (_clipCatalog ? _clipCatalog->name : std::string()) + "'.");
        return false;
    }
    CachedFrame* frame = ResolveFrame(*entry, entryIndex, ResolvedFirstName(), frameIndex);
    if (!frame) return false;
    ISpriteAtlasResolver* resolver = _resolver ? _resolver : &ResourcesSpriteAtlasResolver::Shared();
    const std::string& atlas = ResolvedAtlasName();
    const uint64_t stamp = resolver->AtlasStamp(atlas);
    // A cached sprite is reused only while the same resolver reports the same nonzero stamp. A
    // frame cached at stamp 5 is looked up again when the atlas reports 6, and a stamp of 0 forces
    // a lookup on each draw.
    if (stamp == 0 || frame->atlasStamp != stamp || frame->resolver != resolver) {
        frame->sprite = resolver->TryGetSprite(atlas, frame->spriteName);
        frame->resolver = resolver;
        frame->atlasStamp = stamp;
    }
    // A failed lookup is remembered as well: with an unchanged nonzero stamp, the missing sprite
    // is not searched for again.
    if (frame->sprite) {
        _targets.Apply(frame->sprite);
        return true;
    }
    WarnOnce(frame->spriteName,
             "[SpriteSequenceDrawer] Sprite '" + frame->spriteName + "' not found in atlas '" + atlas + "'.");
    return false;
}

// Returns a pointer into _frameCache, so use it at once and don't keep it. The key holds neither
// the atlas name nor the first name, which is why the methods that change them call
// ClearSpriteNameCache.
SpriteSequenceDrawer::CachedFrame* SpriteSequenceDrawer::ResolveFrame(const SpriteSequenceClipEntry& entry, int entryIndex,
                                                                      const std::string& firstName, int frameIndex) {
    // Entries without facing use -1, so one cached name serves all directions. With facing but no
    // module the key uses 0, while the suffix falls back to front.
    int facing = -1;
    if (entry.UseFacing()) facing = _facingModule ? static_cast<int>(_facingModule->Facing()) : 0;
    const SpriteNameCacheKey key{entryIndex, facing, frameIndex};
    if (auto it = _frameCache.find(key); it != _frameCache.end()) return &it->second;
    std::string name;
    if (entry.UseFacing()) {
        const std::string suffix = ResolveFacingSuffix(entry.ClipId());
        // The frame number is the third value here but the second in the branch below, so a
        // pattern written for one kind of entry does not fit the other.
        engine::TryFormat(name, entry.NamePattern(), firstName, suffix, frameIndex);
    } else {
        engine::TryFormat(name, entry.NamePattern(), firstName, frameIndex);
    }
    // An empty name is not cached, so formatting is tried again on the next draw.
    if (name.empty()) return nullptr;
    CachedFrame& frame = _frameCache[key];
    frame.spriteName = std::move(name);
    return &frame;
}

std::string SpriteSequenceDrawer::ResolveFacingSuffix(const std::string& clipId) {
    if (SpriteSequenceFacingModule* m = _facingModule.get()) return std::string(m->CurrentSuffix());
    WarnOnce("facing-module-missing", "[SpriteSequenceDrawer] Clip '" + clipId +
                                          "' uses facing but no SpriteSequenceFacingModule is assigned. Using 'front'.");
    return std::string(SpriteFacingSuffix::Front);
}

void SpriteSequenceDrawer::DrawSkill(int skillIndex, int f) {
    // The slots' clip ids are built once.
    static const std::string ids[SpriteSequenceSkillSlots::MaxCount] = {
        SpriteSequenceSkillSlots::GetClipId(1), SpriteSequenceSkillSlots::GetClipId(2), SpriteSequenceSkillSlots::GetClipId(3),
        SpriteSequenceSkillSlots::GetClipId(4), SpriteSequenceSkillSlots::GetClipId(5)};
    // Slots count from 1, so slot 3 reads ids[2]. An index outside the valid range skips the array
    // and asks GetClipId directly.
    if (SpriteSequenceSkillSlots::IsValidIndex(skillIndex)) TryDrawFrame(ids[skillIndex - 1], f);
    else TryDrawFrame(SpriteSequenceSkillSlots::GetClipId(skillIndex), f);
}

void SpriteSequenceDrawer::SetRootInactive() { gameObject()->SetActive(false); }

// A blank name in either argument drops the current binding instead of keeping the old one, and
// through UnbindTable also stops the linked animator. A successful bind leaves the animator's
// enabled state as it is.
bool SpriteSequenceDrawer::BindFromTable(const std::string& atlasName, const std::string& firstName) {
    if (StringUtil::IsNullOrWhiteSpace(atlasName) || StringUtil::IsNullOrWhiteSpace(firstName)) {
        UnbindTable();
        return false;
    }
    _runtimeAtlasName = StringUtil::Trim(atlasName);
    _runtimeFirstName = StringUtil::Trim(firstName);
    _atlasSource = SpriteAtlasSource::RuntimeTable;
    _firstNameSource = SpriteKeySource::RuntimeTable;
    // Names cached so far were built from the previous first name.
    ClearSpriteNameCache();
    _drawingEnabled = true;
    return true;
}

void SpriteSequenceDrawer::DisableLinkedAnimator() {
    if (engine::AnimationPlayer* p = LinkedAnimator()) p->SetEnabled(false);
}

// Drawing stays off afterwards even if the restored inspector names are usable; it takes a new
// bind, SetDrawingEnabled(true) or the next OnEnable to resume.
void SpriteSequenceDrawer::UnbindTable() {
    _runtimeAtlasName.clear();
    _runtimeFirstName.clear();
    _atlasSource = _defaultAtlasSource;
    _firstNameSource = _defaultFirstNameSource;
    _inspectorAtlasName = _defaultInspectorAtlasName;
    _inspectorFirstName = _defaultInspectorFirstName;
    ClearSpriteNameCache();
    _drawingEnabled = false;
    DisableLinkedAnimator();
}

void SpriteSequenceDrawer::ResetForPool() {
    UnbindTable();
    if (SpriteSequenceFacingModule* m = _facingModule.get()) m->ResetForPool();
    // Lets the next use of the pooled object log its own problems, even for keys already reported.
    _warnedSpriteKeys.clear();
}

// A request to enable without a drawable binding is handled as a disable, animator included.
// Enabling does not switch the animator back on.
void SpriteSequenceDrawer::SetDrawingEnabled(bool enabled) {
    if (enabled && HasDrawableBinding()) {
        _drawingEnabled = true;
        return;
    }
    _drawingEnabled = false;
    DisableLinkedAnimator();
}

// Removing the old subscription first keeps at most one active, however often this is called.
void SpriteSequenceDrawer::SubscribeFacing() {
    UnsubscribeFacing();
    if (SpriteSequenceFacingModule* m = _facingModule.get()) {
        _facingToken = m->FacingChanged.Add(this, [this] { ClearSpriteNameCache(); });
        _subscribedModule = m;
    }
}

void SpriteSequenceDrawer::UnsubscribeFacing() {
    // The token belongs to the module that issued it. SetFacingModule has already replaced
    // _facingModule by this point, so the old module is reached through _subscribedModule.
    if (SpriteSequenceFacingModule* old = _subscribedModule.get()) old->FacingChanged.Remove(_facingToken);
    _subscribedModule.reset();
    _facingToken = 0;
}

void SpriteSequenceDrawer::SetFacingModule(SpriteSequenceFacingModule* module) {
    _facingModule = module;
    SubscribeFacing();
    // Cached names may carry the suffix of the previous module, or the front fallback used without
    // one.
    ClearSpriteNameCache();
}

// Null selects the shared resolver. The cache can stay, because each frame records the resolver it
// used and TryDrawFrame looks the sprite up again when that differs.
void SpriteSequenceDrawer::SetResolver(ISpriteAtlasResolver* resolver) {
    _resolver = resolver ? resolver : &ResourcesSpriteAtlasResolver::Shared();
}

// Switches only the atlas name back to the inspector. The first name has its own source, so after
// a table bind it still comes from the table.
void SpriteSequenceDrawer::SetInspectorAtlasName(const std::string& name) {
    _inspectorAtlasName = name;
    _atlasSource = SpriteAtlasSource::Inspector;
    ClearSpriteNameCache();
}

// The counterpart for the first name; the atlas source stays unchanged.
void SpriteSequenceDrawer::SetInspectorFirstName(const std::string& name) {
    _inspectorFirstName = name;
    _firstNameSource = SpriteKeySource::Inspector;
    ClearSpriteNameCache();
}

}  // namespace DRUV_Animation
