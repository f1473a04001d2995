#pragma once
#include <string>
#include <string_view>

namespace Tavek_Data {

// Ids are trimmed of white space before comparison; a blank id is missing, empty or all white
// space.
std::string TrimId(std::string_view text);
bool IsBlankId(std::string_view text);

}  // namespace Tavek_Data
