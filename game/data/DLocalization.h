#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {
class Font;
}

namespace DRUV_table::Localization {
class LocalizationData;
}

namespace DRUV_table::Locale {

// Text lookup by string id in the current language, the font of each language and the
// language change. A text missing in a language shows its id; no other language is tried.
class DLocalization {
public:
    // Raised with the normalised code at the end of every language change.
    static inline engine::Event<const std::string&> OnLanguageChanged;

    // "EN" for an empty code, else the code upper-cased.
    static std::string NormalizeLanguageCode(std::string_view code);
    // The asset's language, normalised; "EN" without the asset.
    static std::string CurrentLanguage();
    static bool IsInitialized();
    static Localization::LocalizationData* GetLocalizationData();

    static std::string GetLanguageString(std::string_view stringId, std::string_view isoCode);
    static std::string GetCurrentLanguageString(std::string_view stringId);

    // The font file name of a language; empty means the text system's default font.
    static std::string GetFontAsset(std::string_view isoCode);
    static std::string GetFontAsset();
    // The text system's font of that name; the default font for an empty name.
    static std::shared_ptr<engine::Font> ResolveFont(const std::string& fontName);

    static void ChangeLanguage(std::string_view isoCode);
    // Re-applies font, material and text on every registered text component.
    static void RefreshComponent();

    static bool EnsureCache();
    static void InvalidateCache();
    static void ForceRefreshCache();

    // Reusable text builders: a cleared one from the pool (a new one when it is empty), and one
    // given back (kept while the pool holds fewer than 10; null is ignored). Safe across threads.
    static std::unique_ptr<std::string> GetStringBuilder();
    static void ReturnStringBuilder(std::unique_ptr<std::string> builder);
    static constexpr size_t MaxPooledStringBuilders = 10;
};

}  // namespace DRUV_table::Locale
