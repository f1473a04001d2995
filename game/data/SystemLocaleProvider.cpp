/*
 * Reads the region and language from the device.
 */
#include "game/data/SystemLocaleProvider.h"

#include "engine/core/StringUtil.h"
#include "engine/platform/Device.h"

namespace DRUV_table::Locale {

std::string SystemLocaleProvider::GetCountryCode() {
    const std::string region = engine::Device::Region();
    // Only the blank test ignores spaces; any other region is returned as it came, untrimmed.
    return engine::StringUtil::IsNullOrWhiteSpace(region) ? "UNKNOWN" : region;
}

std::string SystemLocaleProvider::GetLanguageCode() { return engine::Device::Language(); }

}  // namespace DRUV_table::Locale
