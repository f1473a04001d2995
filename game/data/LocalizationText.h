#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/data/TextMaterialPresetSelection.h"

namespace engine {
class Text;
}

namespace DRUV_table::Localization {

// A text placed in a scene with one fixed key: fills the UI text on its object (none is added)
// in the current language. It stays registered while disabled, so language changes reach it.
class LocalizationText : public engine::Component, public TextMaterialPresetSelection {
public:
    bool IsPreserve = false;
    std::string stringId;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override {}
    void OnDestroy() override;

    virtual void SetFont(const std::string& isoCode);
    virtual void SetMaterial(const std::string& isoCode);
    virtual void RefreshText(const std::string& isoCode);
    virtual void SetMaterialPreset(const std::string& presetName);
    virtual void ClearMaterialPreset();

    void SetStringId(const std::string& id);
    const std::string& GetStringId() const { return stringId; }
    void SetUseMaterialPreset(bool flag);
    void SetSelectedPreset(const std::string& presetName);
    engine::Text* GetText() const { return text_.get(); }

    // The components created and not yet destroyed, enabled or not.
    static std::vector<LocalizationText*> AllInstances();

private:
    engine::Routine InitializeRoutine();
    void FindText();
    void Register();

    engine::Ref<engine::Text> text_;

    static std::vector<engine::Ref<LocalizationText>>& Registry();
};

}  // namespace DRUV_table::Localization
