#pragma once
#include <string>

#include "game/data/ILocaleProvider.h"

namespace DRUV_table::Locale {

// The device's interface language (two-letter code, lower case) and region ("UNKNOWN" when blank).
class SystemLocaleProvider final : public ILocaleProvider {
public:
    std::string GetCountryCode() override;
    std::string GetLanguageCode() override;
};

}  // namespace DRUV_table::Locale
