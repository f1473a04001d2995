#pragma once
#include <string>
#include <vector>

#include "game/data/FontMaterialDto.h"

namespace DRUV_table::Localization {

// A named set of per-language text materials.
struct MaterialPreset {
    std::string presetName;
    std::vector<FontMaterialDto> languageMaterials;
};

}  // namespace DRUV_table::Localization
