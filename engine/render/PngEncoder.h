#pragma once
#include <cstdint>
#include <string>

namespace engine {

// Encodes 8-bit RGBA pixels (rows top first, `pitch` bytes apart) as a PNG, fast: each row
// filtered by its left neighbour or, when it repeats the row above, by that row, then deflated
// with runs of repeated bytes only (the fixed Huffman codes). Appends to `out`.
void EncodePngRgba(const uint8_t* pixels, int width, int height, int pitch, std::string& out);

}  // namespace engine
