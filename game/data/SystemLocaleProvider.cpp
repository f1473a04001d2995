#include "game/data/SystemLocaleProvider.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/Device.h"

namespace DRUV_table::Locale {

std::string SystemLocaleProvider::GetCountryCode() {
    const std::string region = engine::Device::Region();
    const bool blank = std::all_of(region.begin(), region.end(),
                                   [](unsigned char c) { return std::isspace(c) != 0; });
    return blank ? "UNKNOWN" : region;
}

std::string SystemLocaleProvider::GetLanguageCode() { return engine::Device::Language(); }

}  // namespace DRUV_table::Locale
