/*
 * Shows a unit's active status effects as a row of icon slots with a duration fill and a stack
 * count. Refresh copies the statuses from the tracker, BuildDisplayEntries turns them into display
 * entries and merges the curses into one, and Sync matches the entries by key against the slots on
 * show. Slots no longer needed are reset and kept in a pool for the next new status. The panel's
 * root is active only while at least one slot is shown.
 */
#include "game/presentation/widgets/UnitStatusEffectViews.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/battle/status/HeroSkillStatusCurseCatalog.h"
#include "game/battle/status/HeroSkillStatusEffectTracker.h"
#include "game/data/BaseTextFont.h"
#include "game/data/GameDataManager.h"
#include "game/data/ResourcePathTable.h"
#include "game/uikit/InGameTableSpriteHelper.h"

namespace Game::InGame::Battle {

using Hero::Skill::HeroSkillStatusCurseCatalog;
using Hero::Skill::HeroSkillStatusInstance;

// Brings the values into range: a remaining time of -0.2 becomes 0, a NaN time also becomes 0, and
// a stack count of 0 becomes 1.
UnitStatusEffectDisplayData::UnitStatusEffectDisplayData(std::string_view statusKey, std::shared_ptr<engine::Sprite> icon,
                                                         float remainingSeconds, float totalSeconds, int stackCount)
    : StatusKey(engine::StringUtil::TrimView(statusKey)),
      Icon(std::move(icon)),
      RemainingSeconds(remainingSeconds > 0.0f ? remainingSeconds : 0.0f),
      TotalSeconds(totalSeconds > 0.0f ? totalSeconds : 0.0f),
      StackCount(stackCount > 1 ? stackCount : 1) {}

// Gives null when the key is blank, the data manager is absent or the table has no such row; the
// slot then hides its icon.
std::shared_ptr<engine::Sprite> TryGetResourcePathIcon(std::string_view resourcePathKey) {
    const std::string_view key = engine::StringUtil::TrimView(resourcePathKey);
    if (key.empty()) return nullptr;
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return nullptr;
    const auto row = data->GetDataByStringId<DRUV_table::Data::ResourcePathTable>(key);
    if (!row) return nullptr;
    return InGameTableSpriteHelper::TryGetSprite(row->SpriteAtlas, row->IconPath);
}

// --- Bridge sync -----------------------------------------------------------------------------

void UnitStatusEffectBridgeSync::Refresh(UnitStatusEffectPanelView* panel, const Hero::Skill::HeroSkillStatusEffectTracker* tracker,
                                         Hero::Skill::HeroSkillStatusUnitKey unitKey, std::span<HeroSkillStatusInstance> statusBuffer,
                                         std::span<UnitStatusEffectDisplayData> displayBuffer) {
    if (!panel) return;
    // Without a tracker, or with a negative slot index, there is no unit to read from, so the
    // panel is emptied instead of keeping the last unit's icons.
    if (tracker && unitKey.SlotIndex >= 0) {
        const int n = tracker->CopyActiveStatuses(unitKey, statusBuffer);
        // Both buffers belong to the caller, and the size of displayBuffer limits how many entries
        // can be shown.
        const int m = BuildDisplayEntries(statusBuffer, n, displayBuffer);
        panel->Sync(displayBuffer, m);
    } else {
        panel->Clear();
    }
}

// Writes the entries to the front of displayBuffer and returns their number. Ordinary statuses
// keep their order and the merged curse comes last, provided there is still room for it.
int UnitStatusEffectBridgeSync::BuildDisplayEntries(std::span<const HeroSkillStatusInstance> statusBuffer, int statusCount,
                                                    std::span<UnitStatusEffectDisplayData> displayBuffer) {
    if (displayBuffer.empty() || statusBuffer.data() == nullptr) return 0;
    // The count may come from elsewhere, so it is held within the buffer before indexing.
    const int count = std::clamp(statusCount, 0, static_cast<int>(statusBuffer.size()));
    int written = 0;
    bool anyCurse = false;
    float curseRemaining = 0.0f;
    float curseTotal = 0.0f;
    int curseStacks = 0;
    std::shared_ptr<engine::Sprite> curseIcon;
    for (int i = 0; i < count; ++i) {
        const HeroSkillStatusInstance& status = statusBuffer[static_cast<size_t>(i)];
        if (!status.IsDefined()) continue;
        if (HeroSkillStatusCurseCatalog::IsCurseKind(status.EffectKind)) {
            anyCurse = true;
            // Remaining and total time are each the largest found, perhaps from different curses,
            // while stacks add up. A curse with 4 s of 5 s and 1 stack and one with 2 s of 10 s
            // and 2 stacks give 4 s of 10 s with 3 stacks.
            curseRemaining = std::max(curseRemaining, status.RemainingSeconds);
            curseTotal = std::max(curseTotal, status.TotalSeconds);
            curseStacks += status.StackCount;
            // The first curse whose icon can be found supplies it; later curses are asked only
            // while there is none.
            if (!curseIcon) {
                const std::string_view key = engine::StringUtil::IsNullOrWhiteSpace(status.ResourcePathKey)
                                                 ? HeroSkillStatusCurseCatalog::UnifiedResourcePathKey
                                                 : std::string_view(status.ResourcePathKey);
                curseIcon = TryGetResourcePathIcon(key);
            }
            continue;
        }
        // The skill id becomes the entry's key, so two statuses of the same skill end up in one
        // slot when synced.
        displayBuffer[static_cast<size_t>(written++)] = UnitStatusEffectDisplayData(
            status.SkillStringId, TryGetResourcePathIcon(status.ResourcePathKey), status.RemainingSeconds, status.TotalSeconds,
            status.StackCount);
        // Stops at a full buffer, which keeps the next write inside it.
        if (written >= static_cast<int>(displayBuffer.size())) break;
    }
    if (anyCurse && written < static_cast<int>(displayBuffer.size())) {
        displayBuffer[static_cast<size_t>(written++)] = UnitStatusEffectDisplayData(HeroSkillStatusCurseCatalog::UnifiedStatusSkillId,
                                                                                    curseIcon, curseRemaining, curseTotal, curseStacks);
    }
    return written;
}

// --- Slot ------------------------------------------------------------------------------------

namespace {
// Finds the named child and returns its T, or null when there is no such child.
template <class T>
T* ChildComponent(engine::Component* owner, const char* name) {
    engine::Transform* child = owner->transform()->Find(name);
    return child ? child->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

// Fills only the references that are still unset, so assigned ones win. Apply and ResetSlot call
// it too and so do not depend on Awake having run.
void UnitStatusEffectSlotView::ResolveReferences() {
    if (!_iconImage) _iconImage = ChildComponent<engine::Image>(this, "Icon");
    if (!_turnFillImage) _turnFillImage = ChildComponent<engine::Image>(this, "TurnFill");
    if (!_stackCountText) _stackCountText = ChildComponent<DRUV_table::Localization::BaseTextFont>(this, "StackCount");
}

void UnitStatusEffectSlotView::Awake() {
    ResolveReferences();
    // The slot is display only; with raycasts off it does not catch pointer input meant for what
    // lies beneath.
    if (engine::Image* icon = _iconImage.get()) icon->raycastTarget = false;
    if (engine::Image* fill = _turnFillImage.get()) fill->raycastTarget = false;
    if (auto* text = _stackCountText.get()) {
        // The raycast flag belongs to the Graphic on the text's object, not to the text wrapper.
        if (auto* graphic = text->gameObject()->GetComponent<engine::Graphic>()) graphic->raycastTarget = false;
    }
}

float UnitStatusEffectSlotView::ResolveDurationFill01(float remainingSeconds, float totalSeconds) {
    // Written as a negation so that a NaN total also gives 0 and the division never sees a zero.
    // For example, 3 s left of 12 s fills 0.25.
    if (!(totalSeconds > 0.0f)) return 0.0f;
    return std::clamp(remainingSeconds / totalSeconds, 0.0f, 1.0f);
}

void UnitStatusEffectSlotView::Apply(const UnitStatusEffectDisplayData& data) {
    ResolveReferences();
    _statusKey = data.StatusKey;
    if (engine::Image* icon = _iconImage.get()) {
        icon->SetSprite(data.Icon);
        // With no sprite the image is switched off rather than drawn empty.
        icon->SetEnabled(data.Icon != nullptr);
    }
    if (engine::Image* fill = _turnFillImage.get()) {
        fill->SetFillAmount(ResolveDurationFill01(data.RemainingSeconds, data.TotalSeconds));
        // A status without a total time has no countdown, so its fill is hidden altogether.
        fill->gameObject()->SetActive(data.TotalSeconds > 0.0f);
    }
    if (auto* text = _stackCountText.get()) {
        if (data.ShowStackCount()) {
            text->SetDisplayText(std::to_string(data.StackCount));
            text->gameObject()->SetActive(true);
        } else {
            text->gameObject()->SetActive(false);
        }
    }
    // Activated last, when the contents are already those of the new status.
    gameObject()->SetActive(true);
}

// Clears everything Apply sets, so a pooled slot holds no sprite and shows nothing of its former
// status when it is reused.
void UnitStatusEffectSlotView::ResetSlot() {
    ResolveReferences();
    _statusKey.clear();
    if (engine::Image* icon = _iconImage.get()) {
        icon->SetSprite(nullptr);
        icon->SetEnabled(false);
    }
    if (engine::Image* fill = _turnFillImage.get()) {
        fill->SetFillAmount(0.0f);
        fill->gameObject()->SetActive(false);
    }
    if (auto* text = _stackCountText.get()) {
        text->SetDisplayText("");
        text->gameObject()->SetActive(false);
    }
    gameObject()->SetActive(false);
}

// --- Panel -----------------------------------------------------------------------------------

UnitStatusEffectPanelView::UnitStatusEffectPanelView() {
    // Room is set aside up front so that the usual number of statuses causes no regrowth during a
    // battle.
    _activeSlots.reserve(InitialSlotCapacity);
    _removeKeyBuffer.reserve(InitialSlotCapacity);
    _slotPool.reserve(InitialSlotCapacity);
}

void UnitStatusEffectPanelView::ResolveReferences() {
    if (!_root) _root = gameObject();
    if (!_slotContainer) {
        // Slots go under the "Layout" child if there is one, otherwise directly under the panel.
        engine::Transform* layout = transform()->Find("Layout");
        _slotContainer = layout ? layout : transform();
    }
}

void UnitStatusEffectPanelView::Awake() { ResolveReferences(); }

UnitStatusEffectSlotView* UnitStatusEffectPanelView::ActiveSlot(const std::string& key) const {
    const auto it = _activeSlots.find(key);
    // Null means either an unknown key or a slot whose object is gone; Sync gives the key a new
    // slot in both cases.
    return it == _activeSlots.end() ? nullptr : it->second.get();
}

void UnitStatusEffectPanelView::Show(std::span<const HeroSkillStatusInstance> statuses) {
    const int count = UnitStatusEffectBridgeSync::BuildDisplayEntries(statuses, static_cast<int>(statuses.size()), _displayBuffer);
    Sync(_displayBuffer, count);
}

// Releases the slots whose key is gone, then updates or adds one slot per key. With A and B shown
// and B and C coming in, A's slot is released first and can be reused for C in the same call.
// Without a container or template nothing is changed.
void UnitStatusEffectPanelView::Sync(std::span<const UnitStatusEffectDisplayData> entries, int count) {
    ResolveReferences();
    if (!_slotContainer || !_slotTemplate) return;
    count = std::clamp(count, 0, static_cast<int>(entries.size()));
    // The usual case in a battle, nothing to show and nothing shown: only the visibility is kept.
    if (count == 0 && _activeSlots.empty()) {
        SetVisible(false);
        return;
    }
    // Keys are gathered first because ReleaseKey erases from _activeSlots, which must not happen
    // while the loop walks it.
    _removeKeyBuffer.clear();
    for (const auto& [key, slot] : _activeSlots) {
        bool kept = false;
        for (int i = 0; i < count && !kept; ++i) {
            const UnitStatusEffectDisplayData& entry = entries[static_cast<size_t>(i)];
            kept = entry.IsValid() && entry.StatusKey == key;
        }
        if (!kept) _removeKeyBuffer.push_back(key);
    }
    for (const std::string& key : _removeKeyBuffer) ReleaseKey(key);
    _removeKeyBuffer.clear();
    for (int i = 0; i < count; ++i) {
        const UnitStatusEffectDisplayData& entry = entries[static_cast<size_t>(i)];
        if (!entry.IsValid()) continue;
        if (UnitStatusEffectSlotView* slot = ActiveSlot(entry.StatusKey)) {
            slot->Apply(entry);
            continue;
        }
        UnitStatusEffectSlotView* slot = AcquireSlot();
        if (!slot) continue;
        slot->Apply(entry);
        // Registering the slot at once means a later entry with the same key updates it instead of
        // taking a second one.
        _activeSlots[entry.StatusKey] = slot;
    }
    // Slots whose objects went away (destroyed with their parent) are forgotten.
    std::erase_if(_activeSlots, [](const auto& item) { return !item.second; });
    SetVisible(!_activeSlots.empty());
}

// Reuses the slot released last, dropping pool entries whose object is gone, and copies the
// template only when none is left. Null when the copy has no slot component.
UnitStatusEffectSlotView* UnitStatusEffectPanelView::AcquireSlot() {
    while (!_slotPool.empty()) {
        engine::Ref<UnitStatusEffectSlotView> slot = _slotPool.back();
        _slotPool.pop_back();
        if (UnitStatusEffectSlotView* live = slot.get()) {
            live->transform()->SetParent(_slotContainer.get(), false);
            return live;
        }
    }
    // The search passes true so that it also finds the slot on an inactive copy.
    engine::GameObject* copy = engine::Instantiate(_slotTemplate, _slotContainer.get());
    return copy ? copy->GetComponentInChildren<UnitStatusEffectSlotView>(true) : nullptr;
}

void UnitStatusEffectPanelView::ReleaseKey(const std::string& key) {
    const auto it = _activeSlots.find(key);
    if (it == _activeSlots.end()) return;
    // The Ref is copied out because erasing the entry destroys the one in the map.
    engine::Ref<UnitStatusEffectSlotView> slot = it->second;
    _activeSlots.erase(it);
    // A slot whose object is gone is dropped here and never reaches the pool.
    if (UnitStatusEffectSlotView* live = slot.get()) {
        live->ResetSlot();
        live->transform()->SetParent(_slotContainer.get(), false);
        _slotPool.push_back(slot);
    }
}

void UnitStatusEffectPanelView::Clear() {
    if (_activeSlots.empty()) {
        SetVisible(false);
        return;
    }
    _removeKeyBuffer.clear();
    // The keys are copied for the same reason as in Sync: releasing changes the map.
    for (const auto& item : _activeSlots) _removeKeyBuffer.push_back(item.first);
    for (const std::string& key : _removeKeyBuffer) ReleaseKey(key);
    _removeKeyBuffer.clear();
    SetVisible(false);
}

// The root defaults to the panel's own object, so hiding can deactivate the panel itself. It is
// shown again by an outside call to Sync or Show, not by an update of its own. SetActive is
// skipped when the state already matches.
void UnitStatusEffectPanelView::SetVisible(bool active) {
    ResolveReferences();
    if (engine::GameObject* root = _root.get(); root && root->activeSelf() != active) root->SetActive(active);
}

}  // namespace Game::InGame::Battle
