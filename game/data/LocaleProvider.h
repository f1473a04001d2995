#pragma once
#include <memory>
#include <string>

#include "game/data/ILocaleProvider.h"

namespace DRUV_table::Locale {

// The shared locale source; a SystemLocaleProvider unless one was set.
class LocaleProvider {
public:
    static ILocaleProvider& SharedInstance();
    // Replaces the shared provider; null goes back to the system provider.
    static void SetSharedInstance(std::shared_ptr<ILocaleProvider> provider);

    static std::string GetCountryCode() { return SharedInstance().GetCountryCode(); }
    static std::string GetLanguageCode() { return SharedInstance().GetLanguageCode(); }
};

}  // namespace DRUV_table::Locale
