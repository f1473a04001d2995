/*
 * Fills a popup with one slot per visible mission and shows a shared tooltip for rewards. Open
 * rebuilds the whole list through LoadMissions, so the steps on show match the claims at that
 * moment. _activeSlots records the slots created here and is all that ClearSlots destroys, so a
 * new slot must be added to it. The tooltip is a single panel, hidden on opening, whose texts and
 * position are replaced at each show.
 */
#include "game/outgame/mission/MissionPopup.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/data/BaseTextFont.h"
#include "game/data/DLocalization.h"
#include "game/data/QuestTable.h"
#include "game/outgame/mission/MissionManager.h"
#include "game/outgame/mission/MissionSlot.h"
#include "game/uikit/SoundManager.h"
#include "game/uikit/UIRectTransformUtil.h"

namespace Game::Mission {

using DRUV_table::Locale::DLocalization;

void MissionPopup::Awake() {
    UIPopupBase::Awake();
    if (engine::GameObject* panel = _tooltipPanel.get()) {
        panel->SetActive(false);
        // Keeps the tooltip from catching the pointer, which could otherwise block input to
        // whatever lies beneath it.
        for (engine::Graphic* graphic : panel->GetComponentsInChildren<engine::Graphic>(true)) graphic->raycastTarget = false;
    }
}

void MissionPopup::Open(std::function<void()> onClosed) {
    UIPopupBase::Open(std::move(onClosed));
    HideRewardTooltip();
    LoadMissions();
}

void MissionPopup::ClearSlots() {
    for (const auto& ref : _activeSlots)
        if (MissionSlot* slot = ref.get()) engine::Destroy(slot->gameObject());
    _activeSlots.clear();
}

void MissionPopup::LoadMissions() {
    MissionManager* manager = MissionManager::Instance();
    if (!manager) {
        engine::Log::Warning("[MissionPopup] MissionManager가 없습니다.");
        return;
    }
    engine::Transform* container = _missionSlotContainer.get();
    // Leaves the present slots untouched; they are cleared only after these checks have passed and
    // the new list has been fetched.
    if (!container || !_missionSlotTemplate) return;
    const auto missions = manager->GetMainMissions("");
    ClearSlots();
    if (missions.empty()) {
        if (engine::GameObject* empty = _emptyMessage.get()) empty->SetActive(true);
        return;
    }
    if (engine::GameObject* empty = _emptyMessage.get()) empty->SetActive(false);
    for (const auto& mission : missions) {
        engine::GameObject* object = engine::Instantiate(_missionSlotTemplate, container);
        if (!object) continue;
        auto* slot = object->GetComponent<MissionSlot>();
        if (!slot) {
            // A copy without a MissionSlot cannot be tracked in _activeSlots or cleared later, so
            // it is removed at once.
            engine::Destroy(object);
            continue;
        }
        slot->SetData(mission);
        _activeSlots.emplace_back(slot);
    }
    std::map<std::string, int> priorities;
    for (const auto& mission : missions) priorities[mission->StringId] = mission->Priority;
    const auto priorityOf = [&priorities](const engine::Ref<MissionSlot>& slot) {
        const std::string* id = slot ? slot->CurrentMissionId() : nullptr;
        const auto it = id ? priorities.find(*id) : priorities.end();
        // A slot with no mission id, or an unknown one, sorts as 999, behind priorities such as 10
        // or 200. Equal priorities keep the manager's order.
        return it == priorities.end() ? 999 : it->second;
    };
    std::stable_sort(_activeSlots.begin(), _activeSlots.end(),
                     [&](const engine::Ref<MissionSlot>& a, const engine::Ref<MissionSlot>& b) { return priorityOf(a) < priorityOf(b); });
    // Sorting the vector moves no objects; this step carries its order over to the hierarchy.
    for (size_t i = 0; i < _activeSlots.size(); ++i)
        if (MissionSlot* slot = _activeSlots[i].get()) slot->transform()->SetSiblingIndex(static_cast<int>(i));
}

void MissionPopup::ShowRewardTooltip(engine::RectTransform* targetRect, const std::optional<std::string>& rewardNameKey,
                                     const std::optional<std::string>& rewardDescKey) {
    engine::GameObject* panel = _tooltipPanel.get();
    const bool noName = !rewardNameKey || rewardNameKey->empty();
    const bool noDesc = !rewardDescKey || rewardDescKey->empty();
    // One usable key is enough. The sound comes after this check, so a refused tooltip stays
    // silent.
    if (!panel || !targetRect || (noName && noDesc)) return;
    if (_tooltipSound)
        if (DRUV_System::SoundManager* sound = DRUV_System::SoundManager::FindActive()) sound->PlayUISFX(_tooltipSound);
    const std::string language = DLocalization::CurrentLanguage();
    const auto show = [&language](const engine::Ref<DRUV_table::Localization::BaseTextFont>& text, const std::optional<std::string>& key) {
        auto* t = text.get();
        if (!t) return;
        // A missing key writes an empty text, so the line does not keep the words of the reward
        // shown before.
        t->SetDisplayText(key && !key->empty() ? DLocalization::GetLanguageString(*key, language) : std::string());
        t->SetFont(language);
    };
    show(_tooltipNameText, rewardNameKey);
    show(_tooltipDescText, rewardDescKey);
    panel->SetActive(true);
    DRUV_UI::UIRectTransformUtil::PositionAboveYOnly(dynamic_cast<engine::RectTransform*>(panel->transform()), targetRect, _tooltipGap);
}

void MissionPopup::HideRewardTooltip() {
    if (engine::GameObject* panel = _tooltipPanel.get()) panel->SetActive(false);
}

}  // namespace Game::Mission
