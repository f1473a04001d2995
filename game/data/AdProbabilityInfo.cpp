/*
 * Binds each column name of the ad probability table to the struct field that receives its value.
 */
#include "game/data/AdProbabilityInfo.h"

namespace DRUV_table::Data {

const TableSchema<AdProbabilityInfo>& AdProbabilityInfo::Schema() {
    // Built on the first call and returned by reference afterwards, so callers share one schema.
    static const TableSchema<AdProbabilityInfo> schema{
        {"AdType", &AdProbabilityInfo::AdType},
        {"DaysAfterInstall", &AdProbabilityInfo::DaysAfterInstall},
        {"Probability", &AdProbabilityInfo::Probability},
        {"HoneymoonDuration", &AdProbabilityInfo::HoneymoonDuration},
        {"IsEnabled", &AdProbabilityInfo::IsEnabled},
        {"Description", &AdProbabilityInfo::Description},
    };
    return schema;
}

}  // namespace DRUV_table::Data
