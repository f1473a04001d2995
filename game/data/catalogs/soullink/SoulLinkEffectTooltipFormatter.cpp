/*
 * Produces a link effect's description in two ways. FormatLine and FormatSourceLine resolve the
 * localized text at once and return a finished string. ApplyDescriptionText instead hands the key
 * and the number to a text component. Both ways get the source's number from
 * SoulLinkEffectFormatCatalog and still show the description when there is none.
 */
#include "game/data/catalogs/soullink/SoulLinkEffectTooltipFormatter.h"

#include "engine/core/Format.h"
#include "game/data/BaseTextFont.h"
#include "game/data/DLocalization.h"
#include "game/data/catalogs/CatalogText.h"
#include "game/data/catalogs/soullink/SoulLinkEffectFormatCatalog.h"

namespace Game::Catalogs::SoulLink {

using DRUV_table::Locale::DLocalization;

std::string SoulLinkEffectTooltipFormatter::FormatLine(std::string_view descLocalizationKey,
                                                       std::string_view formatArg, std::string_view language) {
    if (CatalogText::IsBlank(descLocalizationKey)) return {};
    const std::string code =
        CatalogText::IsBlank(language) ? DLocalization::CurrentLanguage() : CatalogText::Trim(language);
    const std::string text = DLocalization::GetLanguageString(CatalogText::Trim(descLocalizationKey), code);
    if (text.empty()) return {};
    // Without an argument the text is returned as it is, so a "{0}" in it stays visible.
    if (formatArg.empty() || text.find("{0}") == std::string::npos) return text;
    return engine::Format(text, formatArg);
}

std::string SoulLinkEffectTooltipFormatter::FormatSourceLine(std::string_view descLocalizationKey,
                                                             std::string_view sourceStringId,
                                                             float transferMultiplier, std::string_view language) {
    std::string formatArg;
    // A source without a value does not suppress the line; it only leaves the argument empty, and
    // FormatLine then returns the unfilled text.
    if (!SoulLinkEffectFormatCatalog::TryGetFormatArg(sourceStringId, transferMultiplier, formatArg)) {
        formatArg.clear();
    }
    return FormatLine(descLocalizationKey, formatArg, language);
}

void SoulLinkEffectTooltipFormatter::ApplyDescriptionText(DRUV_table::Localization::BaseTextFont* text,
                                                          std::string_view descLocalizationKey,
                                                          std::string_view sourceStringId, float transferMultiplier) {
    if (text == nullptr) return;
    if (CatalogText::IsBlank(descLocalizationKey)) {
        // The empty string goes in as display text, not as a key to look up.
        text->SetDisplayText(std::string());
        return;
    }
    const std::string key = CatalogText::Trim(descLocalizationKey);
    std::string formatArg;
    if (!CatalogText::IsBlank(sourceStringId) &&
        SoulLinkEffectFormatCatalog::TryGetFormatArg(sourceStringId, transferMultiplier, formatArg)) {
        // The component gets the key, not the translated text. The number is computed only here,
        // so a new multiplier needs another call.
        text->SetDynamicText(key, formatArg);
        return;
    }
    text->SetText(key);
}

}  // namespace Game::Catalogs::SoulLink
