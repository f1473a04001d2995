#pragma once
#include <string>

namespace DRUV_table::Locale {

// Where the device's language and region come from.
class ILocaleProvider {
public:
    virtual ~ILocaleProvider() = default;
    virtual std::string GetCountryCode() = 0;
    virtual std::string GetLanguageCode() = 0;
};

}  // namespace DRUV_table::Locale
