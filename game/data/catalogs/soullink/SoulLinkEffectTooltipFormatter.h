#pragma once
#include <string>
#include <string_view>

namespace DRUV_table::Localization {
class BaseTextFont;
}

namespace Game::Catalogs::SoulLink {

// The localized description line of a link effect, with its "{0}" filled.
class SoulLinkEffectTooltipFormatter {
public:
    // The text of the trimmed key in the language (the current one when blank), with "{0}"
    // filled by formatArg when both are there; "" for a blank key or an empty text.
    static std::string FormatLine(std::string_view descLocalizationKey, std::string_view formatArg,
                                  std::string_view language);
    // FormatLine with the source's description value at this transfer multiplier.
    static std::string FormatSourceLine(std::string_view descLocalizationKey, std::string_view sourceStringId,
                                        float transferMultiplier, std::string_view language);
    // Gives a text component the trimmed key, with the source's description value when it has
    // one (so the text follows language changes); a blank key shows an empty text.
    static void ApplyDescriptionText(DRUV_table::Localization::BaseTextFont* text,
                                     std::string_view descLocalizationKey, std::string_view sourceStringId,
                                     float transferMultiplier);
};

}  // namespace Game::Catalogs::SoulLink
