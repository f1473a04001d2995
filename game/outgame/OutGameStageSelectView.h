#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/ITableData.h"

namespace engine {
class Image;
}
namespace DRUV_UI {
class UIButton;
}
namespace DRUV_table::Data {
struct StageData;
}
namespace DRUV_table::Localization {
class BaseTextFont;
}

namespace Game::OutGame {

// The lobby's main-stage selector: one stage card with previous and next buttons over every main
// stage, locked ones included.
class OutGameStageSelectView : public engine::Component {
public:
    static constexpr const char* MainStageType = "Main";
    // The stage number's text, filled with the stage's Id.
    static constexpr const char* StageNumberKey = "UI_Text_Stage_Number";
    using StageRow = DRUV_table::Data::RowPtr<DRUV_table::Data::StageData>;

    engine::Ref<engine::Image> _iconImage;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _stageNameText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _stageNumberText;
    engine::Ref<DRUV_UI::UIButton> _stageButton;
    engine::Ref<DRUV_UI::UIButton> _prevButton;
    engine::Ref<DRUV_UI::UIButton> _nextButton;
    // The lobby's run start button: grayed with the card while the selected stage is locked (it
    // stays pressable, so the press still says why the run does not start).
    engine::Ref<DRUV_UI::UIButton> _runStartButton;

    void Initialize();
    void Refresh();
    const DRUV_table::Data::StageData* SelectedStage() const;
    // The selected row's id as stored; none without a selection.
    const std::string* SelectedStringId() const;
    bool IsSelectedStageUnlocked() const { return IsUnlockedAt(_selectedIndex); }
    bool IsUnlockedAt(int index) const;
    bool TrySelectIndexByStringId(const std::string& stageStringId);
    int SelectedIndex() const { return _selectedIndex; }
    const std::vector<StageRow>& MainStages() const { return _mainStages; }
    void HandlePrevClicked();
    void HandleNextClicked();

    // Id ascending, a null row counting as 0.
    static int CompareStageById(const DRUV_table::Data::StageData* a, const DRUV_table::Data::StageData* b);

    void OnDestroy() override;

private:
    void RebuildMainStageList();
    void ApplyInitialSelection();
    void ApplyFallbackToHighestUnlockedStage();
    void WireButtonsOnce();
    void ApplyLockVisual();
    void RefreshNavButtons();

    std::vector<StageRow> _mainStages;
    int _selectedIndex = 0;
    bool _buttonsWired = false;
};

}  // namespace Game::OutGame
