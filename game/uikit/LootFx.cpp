/*
 * Plays loot effects: pooled UI items that appear over a world position and either fly to a
 * currency counter or float up and fade. LootFxManager::Spawn checks and caps a request and queues
 * one entry per item; a coroutine drains the queue, takes items from the object pool and calls
 * LootItem::Initialize. The item places itself on the fly layer, runs one tween sequence and hands
 * itself back through a callback to ReleaseItem. A collecting item first tells its
 * CurrencyTargetUI, which answers with a scale punch. PrepareForSceneTransition stops the queue
 * and returns items still in flight.
 */
#include "game/uikit/LootFx.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalRandom.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/data/TweenUtil.h"
#include "game/uikit/ObjectPoolManager.h"

namespace DRUV_LootFx {

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using DRUV_Data::TweenUtil;

namespace {

float RealNow() { return static_cast<float>(engine::Time::unscaledTime()); }

// A tween of a rectangle's anchored position, filed under the rectangle.
engine::Tween AnchorMove(RectTransform* rect, Vector2 end, float duration) {
    // Getter and setter test the Ref at each call, so a rectangle destroyed mid-tween is skipped,
    // not touched.
    engine::Ref<RectTransform> ref(rect);
    engine::Tween t = engine::Tweens::To(
        [ref] { return ref ? ref->anchoredPosition() : Vector2{}; },
        [ref](Vector2 v) {
            if (ref) ref->SetAnchoredPosition(v);
        },
        end, duration);
    t.SetTarget(rect);
    return t;
}

// One arc from the current anchored position to `end`, `power` high.
engine::Tween AnchorJump(RectTransform* rect, Vector2 end, float power, float duration) {
    engine::Ref<RectTransform> ref(rect);
    // Read when the tween is built, not when it starts, so the rectangle must already be placed
    // and must stay put until the jump begins.
    const Vector3 start = rect->anchoredPosition();
    engine::Tween t = engine::Tweens::Value(0.0f, 1.0f, duration, [ref, start, end, power](float p) {
        if (ref) ref->SetAnchoredPosition(engine::Tweens::JumpPoint(start, Vector3(end), power, 1, p).xy());
    });
    t.SetTarget(rect);
    return t;
}

Vector2 InsideUnitCircle() {
    // The square root spreads points evenly over the disc: a random 0.25 gives radius 0.5, and the
    // circle of that radius holds a quarter of the area. Without it points would crowd the centre.
    const float radius = std::sqrt(engine::GlobalRandom::Value());
    const float angle = engine::GlobalRandom::Value() * 2.0f * engine::mathf::PI;
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace

// ---- coordinates ----

engine::Camera* LootCoordinateConverter::ResolveEventCamera(engine::Canvas* canvas, engine::Camera* worldCamera) {
    if (!canvas) return worldCamera;
    // An overlay canvas is laid out in screen coordinates, so no camera takes part in the
    // conversion.
    if (canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay) return nullptr;
    if (engine::Camera* own = canvas->worldCamera.get()) return own;
    return worldCamera;
}

bool LootCoordinateConverter::TryScreenToFlyLayerLocal(Vector2 screenPoint, const LootFxSceneRefs& refs, Vector2& local) {
    local = {0, 0};
    if (!refs.FlyLayerRoot()) return false;
    engine::Camera* cam = ResolveEventCamera(refs.UiCanvas(), refs.WorldCamera());
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(refs.FlyLayerRoot(), screenPoint, cam, local);
}

bool LootCoordinateConverter::TryWorldToFlyLayerLocal(Vector3 worldPosition, const LootFxSceneRefs& refs, Vector2& local) {
    local = {0, 0};
    if (!refs.WorldCamera()) return false;
    const Vector3 screen = refs.WorldCamera()->WorldToScreenPoint(worldPosition);
    return TryScreenToFlyLayerLocal(screen.xy(), refs, local);
}

bool LootCoordinateConverter::TryGetTargetLocal(CurrencyTargetUI* target, const LootFxSceneRefs& refs, Vector2& local) {
    local = {0, 0};
    if (!target || !target->FlyTarget()) return false;
    engine::Camera* cam = ResolveEventCamera(refs.UiCanvas(), refs.WorldCamera());
    // The counter's centre is projected to the screen with the canvas's event camera and taken
    // back from there into fly-layer space, so the counter need not be a child of that layer.
    const Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(cam, target->FlyTarget()->WorldCenter());
    return TryScreenToFlyLayerLocal(screen, refs, local);
}

// ---- counter ----

void CurrencyTargetUI::Awake() {
    if (!_flyTarget) _flyTarget = dynamic_cast<RectTransform*>(transform());
    if (RectTransform* t = FlyTarget()) _baseLocalScale = t->localScale();
}

void CurrencyTargetUI::OnEnable() {
    if (RectTransform* t = FlyTarget()) {
        _baseLocalScale = t->localScale();
        t->SetLocalScale(_baseLocalScale);
    }
}

void CurrencyTargetUI::OnDisable() {
    KillActivePunch(false);
    // A negative time means no punch yet, so the first arrival after re-enabling is not held back
    // by the batch window.
    _lastPunchUnscaledTime = -1.0f;
}

void CurrencyTargetUI::KillActivePunch(bool complete) {
    if (_activePunchTween.IsActive()) _activePunchTween.Kill(complete);
    _activePunchTween = engine::Tween();
    if (RectTransform* t = FlyTarget()) TweenUtil::KillTweens(t->gameObject());
}

void CurrencyTargetUI::NotifyArrived() {
    RectTransform* target = FlyTarget();
    // Arrivals close together are merged: those during a running punch, or within
    // PunchBatchWindowSeconds of the start of the last one, are dropped without a punch.
    if (!target || _activePunchTween.IsActive()) return;
    const float now = RealNow();
    if (_lastPunchUnscaledTime >= 0.0f && now - _lastPunchUnscaledTime < PunchBatchWindowSeconds) return;
    _lastPunchUnscaledTime = now;
    KillActivePunch(false);
    // A killed punch can leave the scale part-way, so the next one starts from the resting scale;
    // otherwise the size could drift.
    target->SetLocalScale(_baseLocalScale);
    engine::Ref<CurrencyTargetUI> self(this);
    _activePunchTween = engine::Tweens::PunchScale(target, {_punchScale, _punchScale, 0}, _punchDuration, _punchVibrato,
                                                   _punchElasticity);
    _activePunchTween.SetUnscaledTime(true).OnComplete(TweenUtil::SafeTweenCallback(engine::Ref<engine::Object>(this), [self] {
        CurrencyTargetUI* me = self.get();
        if (!me) return;
        me->_activePunchTween = engine::Tween();
        if (RectTransform* t = me->FlyTarget()) t->SetLocalScale(me->_baseLocalScale);
    }));
}

// ---- item ----

void LootItem::FindParts() {
    if (!_rectTransform) _rectTransform = dynamic_cast<RectTransform*>(transform());
    if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
}

void LootItem::Awake() { FindParts(); }

void LootItem::OnDisable() { KillSequence(); }

void LootItem::KillSequence() {
    if (_activeSequence.IsActive()) _activeSequence.Kill(false);
    _activeSequence = engine::Sequence();
}

void LootItem::Initialize(std::shared_ptr<const LootSettingData> setting, const LootSpawnRequest& request,
                          const LootFxSceneRefs& sceneRefs, CurrencyTargetUI* targetUi, ReleaseCallback releaseCallback) {
    FindParts();
    // Pooled items are reused, so a sequence from the last use is ended before the fields change.
    // The fields are filled before placement, which reads them, and before ReleaseSelf, which
    // needs the callback.
    KillSequence();
    _setting = std::move(setting);
    _sceneRefs = sceneRefs;
    _targetUi = targetUi;
    _releaseCallback = std::move(releaseCallback);
    _spawnWorldPosition = request.WorldPosition;
    if (_setting && _sceneRefs.HasCoreRefs() && TryPlaceAtWorldOnFlyLayer()) {
        if (_setting->BehaviorType() == LootBehaviorType::CollectToUI) PlayCollectToUiSequence();
        else PlayFloatAndFadeSequence();
        return;
    }
    ReleaseSelf();
}

bool LootItem::TryPlaceAtWorldOnFlyLayer() {
    RectTransform* rect = _rectTransform.get();
    if (!rect) return false;
    Vector2 local;
    if (!LootCoordinateConverter::TryWorldToFlyLayerLocal(_spawnWorldPosition, _sceneRefs, local)) return false;
    // The parent comes first because the point is in the fly layer's space. Scale and alpha are
    // reset since a pooled item may carry values from its last use.
    rect->SetParent(_sceneRefs.FlyLayerRoot(), false);
    rect->SetLocalScale(Vector3::One());
    rect->SetAnchoredPosition(local);
    if (engine::CanvasGroup* g = _canvasGroup.get()) g->alpha = 1.0f;
    return true;
}

void LootItem::PlayCollectToUiSequence() {
    CurrencyTargetUI* target = _targetUi.get();
    Vector2 targetLocal;
    // The target point is taken once, here; a counter that moves during the flight is not
    // followed.
    if (!target || !LootCoordinateConverter::TryGetTargetLocal(target, _sceneRefs, targetLocal)) {
        ReleaseSelf();
        return;
    }
    RectTransform* rect = _rectTransform.get();
    const LootSettingData& s = *_setting;
    const bool unscaled = s.UseUnscaledTime();
    engine::Sequence seq = engine::Sequence::Create();
    seq.SetUnscaledTime(unscaled);
    seq.SetTarget(rect);
    if (s.CollectDelaySeconds() > 0.0f) seq.AppendInterval(s.CollectDelaySeconds());
    if (s.ScatterRadius() > 0.0f) {
        const Vector2 scatter = rect->anchoredPosition() + InsideUnitCircle() * s.ScatterRadius();
        // The scatter hop takes 35% of the fly time but at least 0.15 s: 0.6 s gives 0.21 s, while
        // 0.3 s gives 0.105 s and is raised to 0.15 s. It comes before the flight, so the whole
        // sequence lasts delay + hop + FlyDuration.
        engine::Tween jump = AnchorJump(rect, scatter, s.JumpPower(), std::max(0.35f * s.FlyDuration(), 0.15f));
        jump.SetEase(engine::Ease::OutQuad).SetUnscaledTime(unscaled);
        seq.Append(jump);
    }
    engine::Tween fly = AnchorMove(rect, targetLocal, s.FlyDuration());
    fly.SetEase(s.FlyEase()).SetUnscaledTime(unscaled);
    seq.Append(fly);
    engine::Ref<LootItem> self(this);
    seq.OnComplete(TweenUtil::SafeTweenCallback(engine::Ref<engine::Object>(this), [self] {
        LootItem* me = self.get();
        if (!me) return;
        // Cleared before release: ReleaseSelf leads to KillSequence, which must not kill the
        // sequence whose callback is running.
        me->_activeSequence = engine::Sequence();
        if (CurrencyTargetUI* t = me->_targetUi.get()) t->NotifyArrived();
        me->ReleaseSelf();
    }));
    _activeSequence = seq;
}

void LootItem::PlayFloatAndFadeSequence() {
    engine::CanvasGroup* group = _canvasGroup.get();
    if (!group) {
        ReleaseSelf();
        return;
    }
    group->alpha = 1.0f;
    RectTransform* rect = _rectTransform.get();
    const LootSettingData& s = *_setting;
    const bool unscaled = s.UseUnscaledTime();
    engine::Ref<engine::CanvasGroup> groupRef(group);
    engine::Sequence seq = engine::Sequence::Create();
    seq.SetUnscaledTime(unscaled);
    seq.SetTarget(rect);
    engine::Tween rise = AnchorMove(rect, rect->anchoredPosition() + Vector2{0, s.FloatDistance()}, s.FadeDuration());
    rise.SetEase(engine::Ease::OutQuad).SetUnscaledTime(unscaled);
    engine::Tween fade = engine::Tweens::Fade(
        group, [groupRef] { return groupRef ? groupRef->alpha : 0.0f; },
        [groupRef](float a) {
            if (groupRef) groupRef->alpha = a;
        },
        0.0f, s.FadeDuration());
    fade.SetUnscaledTime(unscaled);
    // Both run together for FadeDuration: with FloatDistance 80, an item at y 100 ends at y 180
    // just as alpha reaches 0.
    seq.Append(rise).Join(fade);
    engine::Ref<LootItem> self(this);
    seq.OnComplete(TweenUtil::SafeTweenCallback(engine::Ref<engine::Object>(this), [self] {
        LootItem* me = self.get();
        if (!me) return;
        me->_activeSequence = engine::Sequence();
        me->ReleaseSelf();
    }));
    _activeSequence = seq;
}

void LootItem::PrepareForRelease() {
    KillSequence();
    if (engine::CanvasGroup* g = _canvasGroup.get()) g->alpha = 1.0f;
}

void LootItem::ReleaseSelf() {
    // Moved to a local first, so the function object stays valid while it runs even if the release
    // changes this item's member.
    ReleaseCallback cb = std::move(_releaseCallback);
    _releaseCallback = nullptr;  // called once
    if (cb) cb(this);
}

// ---- manager ----

engine::Ref<LootFxManager> LootFxManager::s_instance;

void LootFxManager::Awake() {
    if (LootFxManager* current = s_instance.get(); current && current != this) {
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
}

void LootFxManager::OnDestroy() {
    // Only the registered manager clears the slot, so a destroyed duplicate leaves the real one in
    // place.
    if (s_instance.get() == this) s_instance.reset();
}

namespace {
void WarnMissingLootItem(const engine::Template& tmpl) {
    engine::Log::Warning("[LootFxManager] 템플릿 '" + tmpl.name + "'에 LootItem 컴포넌트가 없습니다.");
}
}  // namespace

bool LootFxManager::TryValidateSpawnRequest(const LootSpawnRequest& request,
                                            std::shared_ptr<const LootSettingData>& setting) const {
    setting = request.Setting;
    if (!request.Template || !setting) return false;
    if (!_sceneRefs.HasCoreRefs()) {
        engine::Log::Warning("[LootFxManager] SceneRefs 가 설정되지 않았습니다.");
        return false;
    }
    // Only collecting loot needs a counter. TrySpawnOne resolves it again, as the counter may be
    // gone by the time the queue reaches the entry; Initialize then releases the item at once.
    if (setting->BehaviorType() == LootBehaviorType::CollectToUI && !_sceneRefs.ResolveTarget(request.TargetUi.get())) {
        engine::Log::Warning("[LootFxManager] CollectToUI 목적지 CurrencyTargetUI 가 없습니다.");
        return false;
    }
    if (!TemplateCarriesLootItem(request.Template)) {
        WarnMissingLootItem(*request.Template);
        return false;
    }
    return true;
}

bool LootFxManager::TemplateCarriesLootItem(const engine::Template* tmpl) const {
    if (auto it = _templateCarriesItem.find(tmpl); it != _templateCarriesItem.end()) return it->second;
    engine::GameObject* holder = engine::GameObject::Create("LootFx_TemplateCheck");
    // Switched off before the probe is made, so the probe is not active in the scene while it is
    // examined.
    holder->SetActive(false);
    engine::GameObject* probe = engine::Instantiate(tmpl, holder->transform());
    const bool carries = probe && probe->GetComponent<LootItem>() != nullptr;
    engine::Destroy(holder);
    _templateCarriesItem[tmpl] = carries;
    return carries;
}

void LootFxManager::Spawn(const LootSpawnRequest& request) {
    std::shared_ptr<const LootSettingData> setting;
    if (!TryValidateSpawnRequest(request, setting)) return;
    // With a per-call cap of 8, a limit of 40 active and 35 in flight, a request for 10 is cut to
    // 8, then to the room of 5. At the limit the room is 0 and the request is dropped, not kept
    // for later.
    int n = std::min(ResolveVisualCount(request.VisualCount), _maxSpawnPerCall);
    const int room = _maxActiveLoot - ActiveCount();
    n = std::min(n, std::max(room, 0));
    if (n <= 0) return;
    for (int i = 0; i < n; ++i) _pendingSpawns.push_back({request, i});
    EnsureQueueProcessorRunning();
}

void LootFxManager::EnsureQueueProcessorRunning() {
    // One coroutine serves all requests; entries added while it runs are picked up by its loop.
    // IsRunning is tested, since a queue drained within the StartCoroutine call leaves a finished
    // handle here.
    if (_processQueueRoutine.IsRunning()) return;
    _processQueueRoutine = StartCoroutine(ProcessSpawnQueue());
}

engine::Routine LootFxManager::ProcessSpawnQueue() {
    while (!_pendingSpawns.empty()) {
        if (engine::Time::frameCount() != _lastSpawnFrame) {
            _lastSpawnFrame = engine::Time::frameCount();
            _spawnedThisFrame = 0;
        }
        int steps = 0;
        bool waitFrame = false;
        while (!_pendingSpawns.empty()) {
            // Pauses until the next frame once enough items were spawned or the active limit is
            // reached; at the limit it checks again every frame until items are released. Failed
            // spawns are removed from the queue without counting.
            if (steps >= _maxSpawnPerFrame || ActiveCount() >= _maxActiveLoot) {
                waitFrame = true;
                break;
            }
            // Copied and removed before any wait: other code may add to or clear the queue while
            // the coroutine sleeps, which would invalidate a reference into it.
            PendingSpawnEntry entry = _pendingSpawns.front();
            _pendingSpawns.erase(_pendingSpawns.begin());
            // The first item of a request does not wait. With a stagger of 0.05 s, three items
            // start at 0, 0.05 and 0.10 s at the earliest, in real time.
            if (entry.Request.Setting && entry.Request.Setting->SpawnStaggerSeconds() > 0.0f && entry.VisualIndex > 0)
                co_await engine::WaitForSecondsRealtime(entry.Request.Setting->SpawnStaggerSeconds());
            if (TrySpawnOne(entry)) {
                ++steps;
                ++_spawnedThisFrame;
            }
        }
        if (waitFrame) co_await engine::NextFrame();
    }
    _processQueueRoutine = engine::Coroutine();
}

std::string LootFxManager::ResolvePoolKey(const engine::Template* tmpl, const LootSettingData* setting) {
    if (auto it = _poolKeyCache.find(tmpl); it != _poolKeyCache.end()) return it->second;
    std::string key = tmpl ? tmpl->name : std::string();
    if (setting) key += "_" + setting->name;
    _poolKeyCache[tmpl] = key;
    return key;
}

bool LootFxManager::TrySpawnOne(const PendingSpawnEntry& entry) {
    const LootSpawnRequest& request = entry.Request;
    if (!request.Setting || !request.Template) return false;
    DRUV_Field::ObjectPoolManager* pool = DRUV_Field::ObjectPoolManager::Instance();
    if (!pool) {
        engine::Log::Warning("[LootFxManager] ObjectPoolManager.Instance 가 null 입니다.");
        return false;
    }
    const std::string key = ResolvePoolKey(request.Template, request.Setting.get());
    RectTransform* flyLayer = _sceneRefs.FlyLayerRoot();
    engine::GameObject* obj = pool->Get(key, request.Template, flyLayer);
    if (!obj) return false;
    auto* item = obj->GetComponent<LootItem>();
    if (!item) {
        WarnMissingLootItem(*request.Template);
        pool->Return(key, obj, flyLayer);
        return false;
    }
    CurrencyTargetUI* target = request.Setting->BehaviorType() == LootBehaviorType::CollectToUI
                                   ? _sceneRefs.ResolveTarget(request.TargetUi.get())
                                   : nullptr;
    // Registered before Initialize, because an item that cannot be placed releases itself inside
    // that call, and ReleaseItem needs its key and list entry. Such an item still counts as
    // spawned.
    _itemPoolKeys[item] = key;
    _activeItems.push_back(item);
    engine::Ref<LootFxManager> self(this);
    item->Initialize(request.Setting, request, _sceneRefs, target, [self](LootItem* released) {
        if (LootFxManager* me = self.get()) me->ReleaseItem(released);
    });
    return true;
}

void LootFxManager::ReleaseItem(LootItem* item) {
    if (!item) return;
    // Searched from the back, where the newest items are. A reverse iterator's base() lies one
    // past its element, so std::next(it).base() is the forward iterator to the match.
    for (auto it = _activeItems.rbegin(); it != _activeItems.rend(); ++it) {
        if (it->RawUnchecked() == item) {
            _activeItems.erase(std::next(it).base());
            break;
        }
    }
    // A destroyed item cannot go back to the pool; only its bookkeeping is dropped.
    if (!item->IsAlive()) {
        _itemPoolKeys.erase(item);
        return;
    }
    item->PrepareForRelease();
    std::string key;
    if (auto it = _itemPoolKeys.find(item); it != _itemPoolKeys.end()) {
        key = it->second;
        _itemPoolKeys.erase(it);
    } else {
        key = item->gameObject()->name;
        const std::string clone = "(Clone)";
        for (auto pos = key.find(clone); pos != std::string::npos; pos = key.find(clone)) key.erase(pos, clone.size());
    }
    if (DRUV_Field::ObjectPoolManager* pool = DRUV_Field::ObjectPoolManager::Instance())
        pool->Return(key, item->gameObject(), _sceneRefs.FlyLayerRoot());
    else
        item->gameObject()->SetActive(false);
}

void LootFxManager::PrepareForSceneTransition() {
    // The queue stops first so no new item appears while the active ones are returned.
    _processQueueRoutine.Stop();
    _processQueueRoutine = engine::Coroutine();
    _pendingSpawns.clear();
    // Last first; a release may touch the list, so re-read it each step.
    while (!_activeItems.empty()) {
        engine::Ref<LootItem> last = _activeItems.back();
        // ReleaseItem removes the entry and a dead one is popped, so each pass shortens the list
        // and the loop ends.
        if (LootItem* item = last.get()) {
            ReleaseItem(item);
        } else {
            _activeItems.pop_back();
        }
    }
    // Cleared after the loop, since ReleaseItem reads the keys; what remains belongs to items that
    // died and are known only by raw pointer.
    _itemPoolKeys.clear();
    TweenUtil::KillTweens(gameObject());
}

}  // namespace DRUV_LootFx
