#pragma once
#include <string_view>

namespace engine {

// Whether no array or object in the JSON text nests deeper than `maxDepth` levels (a scalar
// is level 0, `[]` level 1). One pass over the text, no recursion, so it can guard a parser or
// a walker against hostile nesting; it does not check the text otherwise.
bool JsonNestingWithin(std::string_view text, int maxDepth);

}  // namespace engine
