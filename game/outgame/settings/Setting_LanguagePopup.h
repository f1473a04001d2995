#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/uikit/UIPopupBase.h"

namespace engine {
class Transform;
}
namespace DRUV_table::Localization {
class LocalizationData;
}
namespace DRUV_UI {
class UIButton;
}

namespace OutGame {

// One entry of the language list: a button labelled with the language's own name.
class Setting_LanguageButton : public engine::Component {
public:
    engine::Ref<DRUV_UI::UIButton> _button;

    void Setup(const std::string& languageIsoCode, std::function<void(const std::string&)> onLanguageSelected);
    static std::string GetLanguageDisplayName(const std::string& languageCode);
    void SetSelected(bool isSelected);
    void ClearClickListeners();
    const std::string& LanguageIsoCodeUpper() const { return _languageIsoCodeUpper; }

    void Awake() override;

private:
    DRUV_UI::UIButton* ResolveButton();
    std::string _languageIsoCodeUpper;
};

// The language list, opened from the lobby settings under "UI_Setting_Language": a tap switches
// the language at once and remembers it.
class Setting_LanguagePopup : public DRUV_UI::UIPopupBase {
public:
    engine::Ref<engine::Transform> _languageButtonContainer;
    engine::TemplateFactory _languageButtonTemplate;

    void Open(std::function<void()> onClosed) override;
    void InitializePopup();
    void CreateLanguageButtons();
    void ClearLanguageButtons();
    void CreateLanguageButton(const std::string& languageCode);
    void OnLanguageButtonClicked(const std::string& languageCode);
    void UpdateAllButtonVisuals();
    void Teardown() override;

    const std::vector<engine::Ref<Setting_LanguageButton>>& LanguageButtons() const { return _languageButtons; }

private:
    std::vector<engine::Ref<Setting_LanguageButton>> _languageButtons;
    DRUV_table::Localization::LocalizationData* _localizationData = nullptr;
};

}  // namespace OutGame
