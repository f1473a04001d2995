/*
 * Keeps a UI text showing the right string, font and material for the current language. Awake
 * finds or adds the text and starts a coroutine that waits for the localization asset, then
 * applies font, material and string. While enabled, a component sits in a shared registry and
 * listens to two static events, whose handlers repeat those steps. The key setters store key and
 * value first, so later refreshes can rebuild the string from them.
 */
#include "game/data/BaseTextFont.h"

#include <algorithm>
#include <exception>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/ui/Text.h"
#include "game/data/DLocalization.h"
#include "game/data/LocalizationData.h"

namespace DRUV_table::Localization {

using Locale::DLocalization;

// A function-local static, so the list exists before its first use whatever the order of static
// initialisation.
std::vector<engine::Ref<BaseTextFont>>& BaseTextFont::Registry() {
    static std::vector<engine::Ref<BaseTextFont>> registry;
    return registry;
}

// Returns a copy with dead references left out, so a caller's loop is not disturbed when a
// component enables or disables itself meanwhile. The pointers are not owned and should not be
// kept.
std::vector<BaseTextFont*> BaseTextFont::AllInstances() {
    std::vector<BaseTextFont*> out;
    for (const auto& ref : Registry())
        if (BaseTextFont* text = ref.get()) out.push_back(text);
    return out;
}

void BaseTextFont::ForceRefreshAllFonts() { OnFontChanged.Invoke(); }

// With no enabled component this is true as soon as a language is set, because disabled ones are
// not in the registry.
bool BaseTextFont::IsFontInitializationComplete() {
    if (!DLocalization::IsInitialized()) return false;
    for (BaseTextFont* text : AllInstances())
        if (!text->isInitialized) return false;
    return true;
}

// "Stage {0}" with "5" gives "Stage 5", and so does "Stage" with "5". An empty value returns the
// text untouched, so a "{0}" in it stays visible.
std::string BaseTextFont::ComposeText(const std::string& text, const std::string& value) {
    if (value.empty()) return text;
    if (text.find("{0}") != std::string::npos) return engine::Format(text, value);
    return text + " " + value;
}

void BaseTextFont::Awake() {
    // ShowText does not add a missing text, so it is secured here before the coroutine needs it.
    EnsureText(/*addWhenMissing=*/true);
    GetAvailablePresetNames();
    StartCoroutine(InitializeRoutine());
}

engine::Routine BaseTextFont::InitializeRoutine() {
    while (!LocalizationData::Instance()) co_await engine::NextFrame();
    currentLanguage = DLocalization::CurrentLanguage();
    if (currentLanguage.empty()) co_return;
    SetFont(currentLanguage);
    SetMaterial(currentLanguage);
    if (!translationKey.empty()) RefreshDynamicText(currentLanguage);
    // Set after font, material and string, so listeners of OnFontInitialized meet a component that
    // is already set up.
    isInitialized = true;
    OnFontInitialized.Invoke(this);
}

void BaseTextFont::Start() { StartCoroutine(StartCheckRoutine()); }

engine::Routine BaseTextFont::StartCheckRoutine() {
    while (!LocalizationData::Instance()) co_await engine::NextFrame();
    const std::string language = DLocalization::CurrentLanguage();
    if (language.empty() || translationKey.empty()) co_return;
    std::string expected = DLocalization::GetLanguageString(translationKey, language);
    if (!dynamicValue.empty()) expected += " " + dynamicValue;
    const engine::Text* text = text_.get();
    // A missing text also leads to a refresh, because ShowText looks the component up once more.
    if (!text || text->text() != expected) RefreshDynamicText(language);
}

void BaseTextFont::OnEnable() {
    auto& registry = Registry();
    // Enabling can happen many times; this check keeps one entry per component, so AllInstances
    // returns no duplicates.
    const bool listed = std::any_of(registry.begin(), registry.end(), [this](const auto& r) { return r.get() == this; });
    if (!listed) registry.emplace_back(this);
    // A zero token means not subscribed. OnDisable puts both tokens back to zero, which lets the
    // next enable subscribe again without ever holding two handlers.
    if (!languageToken_)
        languageToken_ = DLocalization::OnLanguageChanged.Add(this, [this](const std::string& code) { HandleLanguageChanged(code); });
    if (!fontToken_) fontToken_ = OnFontChanged.Add(this, [this] { HandleFontChanged(); });
    // A language change while the text was disabled reached no handler: catch up now.
    if (isInitialized) {
        const std::string language = DLocalization::CurrentLanguage();
        if (language != currentLanguage) HandleLanguageChanged(language);
    }
}

void BaseTextFont::OnDisable() {
    auto& registry = Registry();
    // References whose component is gone are swept out in the same pass.
    std::erase_if(registry, [this](const auto& r) { return !r || r.get() == this; });
    if (languageToken_) DLocalization::OnLanguageChanged.Remove(languageToken_);
    if (fontToken_) OnFontChanged.Remove(fontToken_);
    languageToken_ = 0;
    fontToken_ = 0;
}

// Also counts as initialisation: a change arriving while InitializeRoutine still waits marks the
// component ready, but does not raise OnFontInitialized. Standard exceptions are logged here and
// do not reach the code raising the event.
void BaseTextFont::HandleLanguageChanged(const std::string& newLanguage) {
    try {
        currentLanguage = newLanguage;
        SetFont(newLanguage);
        SetMaterial(newLanguage);
        if (!translationKey.empty()) RefreshDynamicText(newLanguage);
        isInitialized = true;
    } catch (const std::exception& e) {
        engine::Log::Warning("[BaseTextFont] 언어 변경 오류 - newLanguage: " + newLanguage + ", 오류: " + e.what());
    }
}

void BaseTextFont::HandleFontChanged() {
    // Nothing to re-apply before initialisation; InitializeRoutine sets the font itself once the
    // asset exists.
    if (!isInitialized || currentLanguage.empty()) return;
    SetFont(currentLanguage);
    SetMaterial(currentLanguage);
    if (!translationKey.empty()) RefreshDynamicText(currentLanguage);
}

void BaseTextFont::EnsureText(bool addWhenMissing) {
    if (text_) return;
    engine::Text* text = GetComponent<engine::Text>();
    if (!text && addWhenMissing) text = gameObject()->AddComponent<engine::Text>();
    text_ = text;
}

void BaseTextFont::ShowText(const std::string& text) {
    EnsureText(/*addWhenMissing=*/false);
    if (engine::Text* t = text_.get()) t->SetText(text);
}

// fontLanguage wins over the argument: with fontLanguage "JA", a switch to "EN" still looks up the
// font of "JA". When no font is found, the text keeps the one it has.
void BaseTextFont::SetFont(const std::string& isoCode) {
    try {
        engine::Text* text = text_.get();
        if (!text) return;
        const std::string& language = fontLanguage.empty() ? isoCode : fontLanguage;
        std::shared_ptr<engine::Font> font = DLocalization::ResolveFont(DLocalization::GetFontAsset(language));
        if (!font) {
            engine::Log::Warning("[BaseTextFont] 폰트를 찾을 수 없음 - isoCode: " + isoCode);
            return;
        }
        text->SetFont(std::move(font));
    } catch (const std::exception& e) {
        engine::Log::Warning("[BaseTextFont] 폰트 변경 오류 - isoCode: " + isoCode + ", 오류: " + e.what());
    }
}

void BaseTextFont::SetMaterial(const std::string& isoCode) { ApplyMaterial(text_.get(), isoCode); }

void BaseTextFont::SetText(const std::string& key) {
    translationKey = key;
    // Without this, the value of an earlier SetDynamicText would be joined to the new key's text.
    dynamicValue.clear();
    RefreshDynamicText(DLocalization::CurrentLanguage());
}

void BaseTextFont::SetDynamicText(const std::string& key, const std::string& value) {
    translationKey = key;
    dynamicValue = value;
    RefreshDynamicText(DLocalization::CurrentLanguage());
}

void BaseTextFont::SetDynamicText(const std::string& key, int value) { SetDynamicText(key, std::to_string(value)); }

void BaseTextFont::SetDisplayText(const std::string& literal) {
    // An empty key marks a literal: RefreshDynamicText returns early on it, so a language change
    // leaves the words alone and updates only font and material.
    translationKey.clear();
    dynamicValue.clear();
    EnsureText(/*addWhenMissing=*/true);
    ShowText(literal);
    SetFont(DLocalization::CurrentLanguage());
}

void BaseTextFont::RefreshDynamicText(const std::string& language) {
    if (translationKey.empty()) return;
    ShowText(ComposeText(DLocalization::GetLanguageString(translationKey, language), dynamicValue));
}

void BaseTextFont::SetMaterialPreset(const std::string& presetName) {
    ChoosePreset(presetName);
    SetMaterial(DLocalization::CurrentLanguage());
}

void BaseTextFont::ClearMaterialPreset() { DropPreset(text_.get()); }

void BaseTextFont::SetUseMaterialPreset(bool flag) {
    // The material is re-applied only when UsePreset returns true.
    if (UsePreset(flag)) SetMaterial(DLocalization::CurrentLanguage());
}

void BaseTextFont::SetSelectedPreset(const std::string& presetName) {
    if (SelectPreset(presetName)) SetMaterial(DLocalization::CurrentLanguage());
}

// Uses the language this component last applied, not the asset's. Before initialisation that is
// empty, so without a fontLanguage the result is the default font.
std::shared_ptr<engine::Font> BaseTextFont::GetCorrectFont() {
    return DLocalization::ResolveFont(DLocalization::GetFontAsset(fontLanguage.empty() ? currentLanguage : fontLanguage));
}

}  // namespace DRUV_table::Localization
