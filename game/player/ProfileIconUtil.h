#pragma once
#include <string>
#include <string_view>

#include "game/data/HeroData.h"
#include "game/data/ITableData.h"

namespace DRUV::Profile {

// A profile icon is a hero's string id; every stored or chosen icon is resolved to one.
class ProfileIconUtil {
public:
    static constexpr const char* DefaultHeroStringId = "Hero_01";

    // The resolved hero's string id; "Hero_01" for a blank id, an id without a hero row, a row
    // with an empty id, or without the table owner. Never fails.
    static std::string ResolveHeroStringId(std::string_view iconId);

private:
    // The hero row with the trimmed id (blank: "Hero_01"), else the row "Hero_01", else none.
    static DRUV_table::Data::RowPtr<DRUV_table::Data::HeroData> ResolveHeroData(std::string_view iconId);
};

}  // namespace DRUV::Profile
