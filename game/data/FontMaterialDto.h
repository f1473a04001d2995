#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
}

namespace DRUV_table::Localization {

// The material of one language within a material preset.
struct FontMaterialDto {
    std::string languageCode;
    std::vector<std::string> MaterialNames;
    std::vector<std::shared_ptr<engine::Material>> Materials;
    std::shared_ptr<engine::Material> material;  // the material used for that language

    std::vector<std::string> materialNamesArray() const { return MaterialNames; }
    bool IsNotSettingMaterial() const { return Materials.empty(); }
};

}  // namespace DRUV_table::Localization
