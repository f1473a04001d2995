#pragma once
#include <string>
#include <string_view>

namespace Game::Catalogs {

// Text rules shared by the rule catalogs: blank tests, trimming and the lookup-key normalisation.
struct CatalogText {
    // True for an empty text or one made only of white space.
    static bool IsBlank(std::string_view text);
    // The text without leading and trailing white space (.NET's white-space characters).
    static std::string Trim(std::string_view text);
    static std::string ToLowerInvariant(std::string_view text);
    static std::string ToUpperInvariant(std::string_view text);
    // Ordinal comparison ignoring letter case.
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    static bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
    // The catalogs' lookup key: "" for a blank text; otherwise trimmed, lower-cased, and every
    // " ", "_" and "-" removed ("Hero_01" -> "hero01", "HERO 07 Name" -> "hero07name").
    static std::string NormalizeKeyword(std::string_view raw);
};

}  // namespace Game::Catalogs
