/*
 * Drives a pager over the main-type stages: Initialize builds a list sorted by id, picks a
 * starting index into it, wires the arrow buttons and paints the widgets. The order matters,
 * because choosing an index searches the list and Refresh draws whatever the index points at.
 * After that, the arrow handlers move the index by one and call Refresh, which repaints icon,
 * name, number, lock look and arrows together. An index of -1 stands for an empty list.
 */
#include "game/outgame/OutGameStageSelectView.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/StringUtil.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/GameDataManager.h"
#include "game/data/StageData.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/uikit/UIAtlasUtil.h"
#include "game/uikit/UIButton.h"

namespace Game::OutGame {

using DRUV_table::Data::StageData;
using engine::StringUtil;
using Tavek_Data::GameDatabaseHelper;

namespace {

// Trims and ignores case, so padded or differently cased table entries still count as main stages.
bool IsMainType(const std::string& type) {
    if (StringUtil::IsNullOrWhiteSpace(type)) return false;
    const std::string trimmed = StringUtil::Trim(type);
    return StringUtil::EqualsOrdinalIgnoreCase(trimmed, OutGameStageSelectView::MainStageType);
}

}  // namespace

// A null row sorts as id 0. Comparing instead of subtracting avoids integer overflow when ids are
// far apart.
int OutGameStageSelectView::CompareStageById(const StageData* a, const StageData* b) {
    const int ia = a ? a->Id : 0;
    const int ib = b ? b->Id : 0;
    return ia < ib ? -1 : (ia > ib ? 1 : 0);
}

void OutGameStageSelectView::Initialize() {
    RebuildMainStageList();
    ApplyInitialSelection();
    WireButtonsOnce();
    Refresh();
}

void OutGameStageSelectView::RebuildMainStageList() {
    _mainStages.clear();
    Game::GameDataManager* data = Game::GameDataManager::Instance();
    if (!data) return;
    for (const auto& row : data->GetAllData<StageData>())
        if (row && IsMainType(row->Type)) _mainStages.push_back(row);
    // Paging follows this order; the stable sort keeps rows that share an id in table order.
    std::stable_sort(_mainStages.begin(), _mainStages.end(),
                     [](const StageRow& a, const StageRow& b) { return CompareStageById(a.get(), b.get()) < 0; });
}

void OutGameStageSelectView::ApplyInitialSelection() {
    if (_mainStages.empty()) {
        _selectedIndex = -1;
        return;
    }
    // The last entered stage wins. A blank id, or one no longer in the list, leads to the
    // fallback.
    if (!TrySelectIndexByStringId(GameDatabaseHelper::GetLastEnteredMainStageStringId())) ApplyFallbackToHighestUnlockedStage();
}

void OutGameStageSelectView::ApplyFallbackToHighestUnlockedStage() {
    const auto highest = GameDatabaseHelper::GetHighestUnlockedMainStage();
    if (highest && TrySelectIndexByStringId(highest->StringId)) return;
    // Index 0 is valid here only because ApplyInitialSelection has already returned for an empty
    // list.
    _selectedIndex = 0;
}

// Leaves the selection untouched on failure, so callers can try one id after another. Ids are
// trimmed on both sides but compared case-sensitively, and the first match wins.
bool OutGameStageSelectView::TrySelectIndexByStringId(const std::string& stageStringId) {
    if (StringUtil::IsNullOrWhiteSpace(stageStringId)) return false;
    const std::string wanted = StringUtil::Trim(stageStringId);
    for (size_t i = 0; i < _mainStages.size(); ++i) {
        if (_mainStages[i] && StringUtil::Trim(_mainStages[i]->StringId) == wanted) {
            _selectedIndex = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

// The pointer is borrowed from the list; don't keep it across RebuildMainStageList, which clears
// the entries.
const StageData* OutGameStageSelectView::SelectedStage() const {
    if (_selectedIndex < 0 || _selectedIndex >= static_cast<int>(_mainStages.size())) return nullptr;
    return _mainStages[static_cast<size_t>(_selectedIndex)].get();
}

const std::string* OutGameStageSelectView::SelectedStringId() const {
    const StageData* stage = SelectedStage();
    return stage ? &stage->StringId : nullptr;
}

// An out-of-range index or a blank id counts as locked, so an empty list shows the locked look.
bool OutGameStageSelectView::IsUnlockedAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_mainStages.size())) return false;
    const StageData* stage = _mainStages[static_cast<size_t>(index)].get();
    if (!stage || StringUtil::IsNullOrWhiteSpace(stage->StringId)) return false;
    return GameDatabaseHelper::IsMainStageUnlocked(stage->StringId);
}

void OutGameStageSelectView::WireButtonsOnce() {
    // A repeated Initialize rebuilds the list and selection but skips the wiring.
    if (_buttonsWired) return;
    _buttonsWired = true;
    if (DRUV_UI::UIButton* prev = _prevButton.get()) {
        prev->onClick.Clear();
        prev->onClick.Add(this, [this] { HandlePrevClicked(); });
    }
    if (DRUV_UI::UIButton* next = _nextButton.get()) {
        next->onClick.Clear();
        next->onClick.Add(this, [this] { HandleNextClicked(); });
    }
}

void OutGameStageSelectView::HandlePrevClicked() {
    if (_selectedIndex <= 0) return;
    --_selectedIndex;
    Refresh();
}

void OutGameStageSelectView::HandleNextClicked() {
    // With five stages, index 4 stops here. The size is cast before subtracting, so an empty list
    // gives -1 instead of wrapping around.
    if (_selectedIndex < 0 || _selectedIndex >= static_cast<int>(_mainStages.size()) - 1) return;
    ++_selectedIndex;
    Refresh();
}

void OutGameStageSelectView::Refresh() {
    const StageData* stage = SelectedStage();
    if (engine::Image* icon = _iconImage.get()) {
        std::shared_ptr<engine::SpriteAtlas> atlas;
        // Without both names the atlas stays null, and the image is cleared and hidden below.
        if (stage && !stage->IconPath.empty() && !stage->SpriteAtlas.empty())
            atlas = engine::SpriteAtlas::Load(DRUV_Data::CommonPreset::Format("SpriteAtlas/{0}", stage->SpriteAtlas));
        if (!atlas) {
            icon->SetSprite(nullptr);
            icon->SetEnabled(false);
        } else {
            DRUV_UI::UIAtlasUtil::SetImageFromAtlas(icon, atlas, stage->IconPath);
            // The atlas may lack the named sprite; the image is then disabled too.
            icon->SetEnabled(icon->sprite() != nullptr);
        }
    }
    if (auto* name = _stageNameText.get()) {
        if (!stage || StringUtil::IsNullOrWhiteSpace(stage->Stage_Name)) name->SetDisplayText("");
        else name->SetText(StringUtil::Trim(stage->Stage_Name));
    }
    if (auto* number = _stageNumberText.get()) {
        if (stage && stage->Id > 0) number->SetDynamicText(StageNumberKey, stage->Id);
        else number->SetDisplayText("");
    }
    ApplyLockVisual();
    RefreshNavButtons();
}

void OutGameStageSelectView::ApplyLockVisual() {
    const bool locked = !IsUnlockedAt(_selectedIndex);
    if (DRUV_UI::UIButton* card = _stageButton.get()) {
        card->SetGrayScale(locked);
        card->SetCover(locked);
    }
    if (DRUV_UI::UIButton* start = _runStartButton.get()) start->SetGrayScale(locked);
}

void OutGameStageSelectView::RefreshNavButtons() {
    const int count = static_cast<int>(_mainStages.size());
    if (DRUV_UI::UIButton* prev = _prevButton.get()) {
        prev->SetInteractable(_selectedIndex > 0);
        prev->SetGrayScale(_selectedIndex < 1);
    }
    if (DRUV_UI::UIButton* next = _nextButton.get()) {
        // With three stages, indices 0 and 1 enable the next button and index 2 disables it.
        const bool can = count > 0 && _selectedIndex >= 0 && _selectedIndex < count - 1;
        next->SetInteractable(can);
        next->SetGrayScale(!can);
    }
}

void OutGameStageSelectView::OnDestroy() {
    // The click handlers capture this, so they must be removed before the view goes away.
    if (DRUV_UI::UIButton* prev = _prevButton.get()) prev->onClick.Clear();
    if (DRUV_UI::UIButton* next = _nextButton.get()) next->onClick.Clear();
}

}  // namespace Game::OutGame
