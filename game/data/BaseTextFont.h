#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/data/TextMaterialPresetSelection.h"

namespace engine {
class Font;
class Text;
}  // namespace engine

namespace DRUV_table::Localization {

// The game's general text component: drives the UI text on its object with a localization key,
// a key with one value filled in, or a literal, in the current language's font and (optionally)
// a material preset, and follows language changes while it is enabled.
class BaseTextFont : public engine::Component, public TextMaterialPresetSelection {
public:
    // Per-component settings (scene and template data may set them before the component starts).
    bool IsPreserve = false;
    std::string translationKey;
    std::string dynamicValue;
    // When set, the text keeps this language's font whatever the current language (a language's
    // own name in the language list).
    std::string fontLanguage;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void SetFont(const std::string& isoCode);
    virtual void SetMaterial(const std::string& isoCode);
    virtual void SetText(const std::string& key);
    virtual void SetDisplayText(const std::string& literal);
    virtual void SetDynamicText(const std::string& key, const std::string& value);
    virtual void SetDynamicText(const std::string& key, int value);
    virtual void RefreshDynamicText(const std::string& language);
    virtual void SetMaterialPreset(const std::string& presetName);
    virtual void ClearMaterialPreset();
    virtual std::shared_ptr<engine::Font> GetCorrectFont();

    void SetUseMaterialPreset(bool flag);
    void SetSelectedPreset(const std::string& presetName);
    const std::string& GetTranslationKey() const { return translationKey; }
    const std::string& GetDynamicValue() const { return dynamicValue; }
    bool IsInitialized() const { return isInitialized; }
    const std::string& CurrentLanguage() const { return currentLanguage; }
    // The UI text it drives (null until found or added).
    engine::Text* GetText() const { return text_.get(); }

    // The enabled components.
    static std::vector<BaseTextFont*> AllInstances();
    static void ForceRefreshAllFonts();
    static bool IsFontInitializationComplete();

    static inline engine::Event<> OnFontChanged;
    static inline engine::Event<BaseTextFont*> OnFontInitialized;

    // The key's text with the value put in its "{0}", or appended after a blank when it has none.
    static std::string ComposeText(const std::string& text, const std::string& value);

private:
    engine::Routine InitializeRoutine();
    engine::Routine StartCheckRoutine();
    void HandleLanguageChanged(const std::string& newLanguage);
    void HandleFontChanged();
    void EnsureText(bool addWhenMissing);
    void ShowText(const std::string& text);

    engine::Ref<engine::Text> text_;
    bool isInitialized = false;
    std::string currentLanguage;
    engine::Event<const std::string&>::Token languageToken_ = 0;
    engine::Event<>::Token fontToken_ = 0;

    static std::vector<engine::Ref<BaseTextFont>>& Registry();
};

}  // namespace DRUV_table::Localization
