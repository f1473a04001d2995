/*
 * Holds the data, scene references and components of a loot icon effect. A spawn request pairs a
 * template and a style with a world position, an amount and an icon count; the manager keeps
 * waiting entries and active items in separate lists and works the queue through a coroutine. An
 * item carries its own style, scene references, target and sequence, plus a callback through which
 * it is handed back. The converter turns world and screen points into fly-layer positions, and the
 * currency target plays a bump when it is notified of an arrival.
 */
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/Sequence.h"
#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace DRUV_LootFx {

// LootItem has one sequence method for each value. The explicit numbers tie the values to 0 and 1
// whatever order they are listed in.
enum class LootBehaviorType { CollectToUI = 0, FloatAndFade = 1 };

// One style of loot effect (a data asset).
struct LootSettingData {
    std::string name;
    LootBehaviorType _behaviorType = LootBehaviorType::CollectToUI;
    bool _useUnscaledTime = true;
    float _spawnStaggerSeconds = 0.05f;
    float _scatterRadius = 40.0f;
    float _jumpPower = 50.0f;
    float _collectDelaySeconds = 0.25f;
    float _flyDuration = 0.45f;
    engine::Ease _flyEase = engine::Ease::InQuad;
    float _floatDistance = 80.0f;
    float _fadeDuration = 0.6f;

    LootBehaviorType BehaviorType() const { return _behaviorType; }
    bool UseUnscaledTime() const { return _useUnscaledTime; }
    float SpawnStaggerSeconds() const { return _spawnStaggerSeconds; }
    float ScatterRadius() const { return _scatterRadius; }
    float JumpPower() const { return _jumpPower; }
    float CollectDelaySeconds() const { return _collectDelaySeconds; }
    float FlyDuration() const { return _flyDuration; }
    engine::Ease FlyEase() const { return _flyEase; }
    float FloatDistance() const { return _floatDistance; }
    float FadeDuration() const { return _fadeDuration; }
};

class CurrencyTargetUI;
class LootItem;

struct LootSpawnRequest {
    // A plain pointer that does not keep the template alive. Queue entries hold copies of the
    // request, so the template has to outlast them as well.
    const engine::Template* Template = nullptr;
    // Shared ownership keeps the style alive in each copy of the request while it waits in the
    // queue, and const stops one request from altering a style that others use.
    std::shared_ptr<const LootSettingData> Setting;
    engine::Vector3 WorldPosition;
    int GrantAmount = 0;
    int VisualCount = 1;
    engine::Ref<CurrencyTargetUI> TargetUi;
};

// Scene references of the effect.
struct LootFxSceneRefs {
    engine::Ref<engine::Camera> _worldCamera;
    engine::Ref<engine::Canvas> _uiCanvas;
    engine::Ref<engine::RectTransform> _flyLayerRoot;
    engine::Ref<CurrencyTargetUI> _defaultTarget;

    engine::Camera* WorldCamera() const { return _worldCamera.get(); }
    engine::Canvas* UiCanvas() const { return _uiCanvas.get(); }
    engine::RectTransform* FlyLayerRoot() const { return _flyLayerRoot.get(); }
    CurrencyTargetUI* DefaultTarget() const { return _defaultTarget.get(); }
    // Reads the references anew on each call and caches nothing, so the answer can change during a
    // scene's life.
    bool HasCoreRefs() const { return UiCanvas() && FlyLayerRoot() && WorldCamera(); }
    // Looks at the scene's default target only; an override that would be passed to ResolveTarget
    // plays no part here.
    bool CanCollectToUi() const { return HasCoreRefs() && DefaultTarget(); }
    // The override wins whenever it is non-null. With neither an override nor a default the result
    // is null, so callers have to allow for that.
    CurrencyTargetUI* ResolveTarget(CurrencyTargetUI* overrideTarget) const {
        return overrideTarget ? overrideTarget : DefaultTarget();
    }
};

// Conversions between the battle world, the screen and the fly layer.
class LootCoordinateConverter {
public:
    static bool TryWorldToFlyLayerLocal(engine::Vector3 worldPosition, const LootFxSceneRefs& refs, engine::Vector2& localAnchored);
    static bool TryScreenToFlyLayerLocal(engine::Vector2 screenPoint, const LootFxSceneRefs& refs, engine::Vector2& localAnchored);
    static bool TryGetTargetLocal(CurrencyTargetUI* target, const LootFxSceneRefs& refs, engine::Vector2& localAnchored);
    static engine::Camera* ResolveEventCamera(engine::Canvas* canvas, engine::Camera* worldCamera);
};

// A currency counter that icons fly to; it bumps as they arrive.
class CurrencyTargetUI : public engine::Component {
public:
    static constexpr float PunchBatchWindowSeconds = 0.1f;

    engine::Ref<engine::RectTransform> _flyTarget;
    float _punchScale = 0.1f;
    float _punchDuration = 0.2f;
    int _punchVibrato = 20;
    float _punchElasticity = 0.8f;

    engine::RectTransform* FlyTarget() const { return _flyTarget.get(); }
    void NotifyArrived();
    // Derived from the tween itself, so there is no separate flag to keep in step when the tween
    // ends or is killed.
    bool IsBumping() const { return _activePunchTween.IsActive(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void KillActivePunch(bool complete);
    // Starts one second before time zero. Even at time 0 the gap is 1.0, well over the 0.1 of
    // PunchBatchWindowSeconds, so the starting value cannot pass for a recent punch.
    float _lastPunchUnscaledTime = -1.0f;
    // One is the neutral scale; a zero vector here would stand for a target shrunk to nothing.
    engine::Vector3 _baseLocalScale = engine::Vector3::One();
    engine::Tween _activePunchTween;
};

// One icon in flight.
class LootItem : public engine::Component {
public:
    using ReleaseCallback = std::function<void(LootItem*)>;

    // Setting and target arrive as arguments of their own although the request has fields for
    // both, so the caller can pass resolved ones: TryValidateSpawnRequest hands out a setting and
    // ResolveTarget picks a target.
    void Initialize(std::shared_ptr<const LootSettingData> setting, const LootSpawnRequest& request,
                    const LootFxSceneRefs& sceneRefs, CurrencyTargetUI* targetUi, ReleaseCallback releaseCallback);
    void PrepareForRelease();
    bool HasActiveSequence() const { return _activeSequence.IsActive(); }

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    void Awake() override;
    void OnDisable() override;

private:
    void FindParts();
    bool TryPlaceAtWorldOnFlyLayer();
    void PlayCollectToUiSequence();
    void PlayFloatAndFadeSequence();
    void ReleaseSelf();
    void KillSequence();

    std::shared_ptr<const LootSettingData> _setting;
    // Held by value, so changing the manager's references later does not reach an item that
    // already has its copy.
    LootFxSceneRefs _sceneRefs;
    engine::Ref<CurrencyTargetUI> _targetUi;
    // Takes the item as its argument, the same parameter that LootFxManager::ReleaseItem has, so
    // an item needs no knowledge of the manager's type.
    ReleaseCallback _releaseCallback;
    engine::Sequence _activeSequence;
    engine::Vector3 _spawnWorldPosition;
};

// Takes loot spawn requests and spreads them over frames and real time within fixed budgets.
class LootFxManager : public engine::Component {
public:
    // One waiting icon. It carries a full copy of the request, so the caller's own request may go
    // away; VisualIndex tells apart icons that share a request.
    struct PendingSpawnEntry {
        LootSpawnRequest Request;
        int VisualIndex = 0;
    };

    static LootFxManager* Instance() { return s_instance.get(); }

    LootFxSceneRefs _sceneRefs;
    // The three limits differ in scope: icons alive at once, icons per request and icons per
    // frame. With these defaults a full request of 12 exceeds the 8 of one frame, so it needs at
    // least two.
    int _maxActiveLoot = 32;
    int _maxSpawnPerCall = 12;
    int _maxSpawnPerFrame = 8;

    void Spawn(const LootSpawnRequest& request);
    void PrepareForSceneTransition();
    void ReleaseItem(LootItem* item);

    bool TryValidateSpawnRequest(const LootSpawnRequest& request, std::shared_ptr<const LootSettingData>& setting) const;
    // Builds the template once under an inactive holder (nothing of it wakes) to see whether its
    // object carries a LootItem; the answer is kept per template.
    bool TemplateCarriesLootItem(const engine::Template* tmpl) const;
    // Raises zero and negative counts to one, so 0 and -3 both give 1 while 5 stays 5. There is no
    // upper limit here.
    static int ResolveVisualCount(int visualCount) { return visualCount < 1 ? 1 : visualCount; }
    void EnsureQueueProcessorRunning();
    bool TrySpawnOne(const PendingSpawnEntry& entry);
    std::string ResolvePoolKey(const engine::Template* tmpl, const LootSettingData* setting);

    // Counts list entries, whether or not their references still resolve to a live item.
    int ActiveCount() const { return static_cast<int>(_activeItems.size()); }
    int PendingCount() const { return static_cast<int>(_pendingSpawns.size()); }
    bool IsQueueRunning() const { return _processQueueRoutine.IsRunning(); }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine ProcessSpawnQueue();

    static engine::Ref<LootFxManager> s_instance;
    std::vector<engine::Ref<LootItem>> _activeItems;
    std::vector<PendingSpawnEntry> _pendingSpawns;
    // Keyed by the template's address, so two templates with equal contents have separate entries.
    std::map<const engine::Template*, std::string> _poolKeyCache;
    // Whether each template's object carries a LootItem, looked at once per template.
    mutable std::map<const engine::Template*, bool> _templateCarriesItem;
    // The pool picks its queue by text key, so an item has to go back under the key it was taken
    // with; this holds that key per item.
    std::map<const LootItem*, std::string> _itemPoolKeys;
    engine::Coroutine _processQueueRoutine;
    int _spawnedThisFrame = 0;
    // Goes with _spawnedThisFrame, which only has meaning for the frame stored here. Frame numbers
    // are not negative, so -1 matches no real frame.
    int _lastSpawnFrame = -1;
};

}  // namespace DRUV_LootFx
