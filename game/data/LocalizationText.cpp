/*
 * Fills a UI text with the string, font and material of one id in a given language. Awake puts the
 * component in a shared registry, where AllInstances finds it until OnDestroy, and starts a
 * routine that fills the text once the localization data exists. A new id goes through a full
 * RefreshText, while preset changes reapply only the material.
 */
#include "game/data/LocalizationText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/ui/Text.h"
#include "game/data/DLocalization.h"
#include "game/data/LocalizationData.h"

namespace DRUV_table::Localization {

using Locale::DLocalization;

// Built on first use, so it does not depend on static initialization order. Its references can
// turn empty, which is why AllInstances skips such entries and Register and OnDestroy erase them.
std::vector<engine::Ref<LocalizationText>>& LocalizationText::Registry() {
    static std::vector<engine::Ref<LocalizationText>> registry;
    return registry;
}

std::vector<LocalizationText*> LocalizationText::AllInstances() {
    std::vector<LocalizationText*> out;
    for (const auto& ref : Registry())
        if (LocalizationText* text = ref.get()) out.push_back(text);
    return out;
}

void LocalizationText::Register() {
    auto& registry = Registry();
    std::erase_if(registry, [](const auto& r) { return !r; });
    // Awake and OnEnable both register, so without this check a component would be listed twice.
    const bool listed = std::any_of(registry.begin(), registry.end(), [this](const auto& r) { return r.get() == this; });
    if (!listed) registry.emplace_back(this);
}

void LocalizationText::Awake() {
    FindText();
    GetAvailablePresetNames();
    Register();
    StartCoroutine(InitializeRoutine());
}

// Reads the current language only after the wait, so a language change made meanwhile is the one
// shown.
engine::Routine LocalizationText::InitializeRoutine() {
    while (!LocalizationData::Instance()) co_await engine::NextFrame();
    RefreshText(DLocalization::CurrentLanguage());
}

void LocalizationText::OnEnable() { Register(); }

void LocalizationText::OnDestroy() {
    std::erase_if(Registry(), [this](const auto& r) { return !r || r.get() == this; });
}

void LocalizationText::FindText() {
    if (!text_) text_ = GetComponent<engine::Text>();
}

void LocalizationText::SetFont(const std::string& isoCode) {
    if (engine::Text* text = text_.get()) text->SetFont(DLocalization::ResolveFont(DLocalization::GetFontAsset(isoCode)));
}

void LocalizationText::SetMaterial(const std::string& isoCode) { ApplyMaterial(text_.get(), isoCode); }

void LocalizationText::RefreshText(const std::string& isoCode) {
    FindText();
    // Without an id the text, font and material all stay as they were.
    if (stringId.empty()) {
        engine::Log::Warning("[LocalizationText] stringId가 비어있습니다. GameObject: " + gameObject()->name);
        return;
    }
    SetFont(isoCode);
    SetMaterial(isoCode);
    const std::string text = DLocalization::GetLanguageString(stringId, isoCode);
    // A result equal to the id counts as a missing translation; the id itself is then displayed.
    if (text == stringId) engine::Log::Warning("[LocalizationText] 번역을 찾지 못했습니다. stringId: " + stringId);
    if (engine::Text* t = text_.get()) t->SetText(text);
}

void LocalizationText::SetStringId(const std::string& id) {
    stringId = id;
    RefreshText(DLocalization::CurrentLanguage());
}

void LocalizationText::SetMaterialPreset(const std::string& presetName) {
    ChoosePreset(presetName);
    SetMaterial(DLocalization::CurrentLanguage());
}

void LocalizationText::ClearMaterialPreset() { DropPreset(text_.get()); }

// The material is reapplied only when UsePreset returns true, whereas SetMaterialPreset reapplies
// it on each call.
void LocalizationText::SetUseMaterialPreset(bool flag) {
    if (UsePreset(flag)) SetMaterial(DLocalization::CurrentLanguage());
}

void LocalizationText::SetSelectedPreset(const std::string& presetName) {
    if (SelectPreset(presetName)) SetMaterial(DLocalization::CurrentLanguage());
}

}  // namespace DRUV_table::Localization
