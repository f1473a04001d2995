#pragma once
#include <deque>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/battle/IBattlePresentationObserver.h"

namespace engine {
class RectTransform;
class Text;
class Transform;
}

namespace Game::InGame::Battle {

// One floating damage number: rises 20 px in 0.3 s and fades out after 0.2 s, then goes back
// to the panel's queue.
class DamageTextUI : public engine::Component {
public:
    static engine::Color DefaultTextColor();   // "#EFEEE5"
    static engine::Color CriticalTextColor();  // "#9E5C60"

    engine::Ref<engine::Text> text;
    engine::Vector3 addPosition{0.0f, 100.0f, 0.0f};

    void Show(engine::Vector3 worldPosition, float damage, bool isCritical, DamageTextDisplayKind displayKind);
    void Show(const engine::Transform* targetTransform, float damage, bool isCritical, DamageTextDisplayKind displayKind);
    void Release();
    void OnDisable() override;

    static std::string ResolveDisplayText(float damage, DamageTextDisplayKind displayKind);
    static engine::Color ResolveTextColor(bool isCritical, DamageTextDisplayKind displayKind);
    static std::string FormatDamage(int damage);

    bool IsQueued() const { return _queued; }

private:
    friend class DamagePanel;
    bool _queued = false;
};

// The battle HUD's screen panel of pooled damage numbers; one per scene.
class DamagePanel : public engine::Component {
public:
    static DamagePanel* Instance() { return s_instance.get(); }

    // Builds one text (a DamageTextUI with its Text) under the given parent.
    engine::TemplateFactory damageTextTemplate;
    int initialPoolSize = 10;
    bool showDamageText = true;

    void Awake() override;
    void OnDestroy() override;

    void ShowDamage(const engine::Transform* targetTransform, float damage, bool isCritical, DamageTextDisplayKind displayKind);
    void ShowDamage(engine::Vector3 worldPosition, float damage, bool isCritical, DamageTextDisplayKind displayKind);
    void ReleaseDamageUI(DamageTextUI* ui);
    static engine::Vector3 ConvertWorldPositionToPanelPosition(engine::Vector3 worldPosition);

    size_t QueuedCount() const { return pool.size(); }
    int CreatedCount() const { return _createdCount; }

private:
    DamageTextUI* CreateText();

    static engine::Ref<DamagePanel> s_instance;
    std::deque<engine::Ref<DamageTextUI>> pool;
    engine::Ref<engine::RectTransform> _rect;
    int _createdCount = 0;
};

}  // namespace Game::InGame::Battle
