/*
 * Forwards the catalogs' text tests and conversions to StringUtil, so that callers share one set
 * of white-space and letter-case rules. The one piece of logic added here is the lookup-key
 * normalisation, built from the blank test, the trim and the lower-casing.
 */
#include "game/data/catalogs/CatalogText.h"

#include "engine/core/StringUtil.h"

namespace Game::Catalogs {

using engine::StringUtil;

bool CatalogText::IsBlank(std::string_view text) { return StringUtil::IsNullOrWhiteSpace(text); }

std::string CatalogText::Trim(std::string_view text) { return StringUtil::Trim(text); }

std::string CatalogText::ToLowerInvariant(std::string_view text) { return StringUtil::ToLowerInvariant(text); }

std::string CatalogText::ToUpperInvariant(std::string_view text) { return StringUtil::ToUpperInvariant(text); }

bool CatalogText::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return StringUtil::EqualsOrdinalIgnoreCase(a, b);
}

bool CatalogText::StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return StringUtil::StartsWithIgnoreCase(text, prefix);
}

std::string CatalogText::NormalizeKeyword(std::string_view raw) {
    if (IsBlank(raw)) return {};
    const std::string lowered = ToLowerInvariant(Trim(raw));
    std::string key;
    key.reserve(lowered.size());
    for (char c : lowered) {
        // Separators go wherever they stand, while other inner white space, such as a tab, is
        // kept. A text of separators alone, like "_-", is not blank but still ends as an empty
        // key.
        if (c == ' ' || c == '_' || c == '-') continue;
        key.push_back(c);
    }
    return key;
}

}  // namespace Game::Catalogs
