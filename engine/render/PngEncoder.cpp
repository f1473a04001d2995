/*
 * Writes a complete PNG into a string: signature, header chunk, one data chunk and the end chunk.
 * Rows are first filtered so that flat or repeated areas become runs of equal bytes, which is the
 * only redundancy the compressor looks for. The compressor emits a zlib stream through a bit
 * writer, and each chunk is then framed with its length and checksum. The CRC and Huffman code
 * tables are built on first use and shared by later calls.
 */
#include "engine/render/PngEncoder.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

namespace engine {
namespace {

const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            // One step per bit of the index, lowest bit first, with the polynomial in its
            // bit-reversed form to match.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

uint32_t Crc(uint32_t crc, const uint8_t* data, size_t size) {
    const auto& t = CrcTable();
    // The inversion here and on return lets a result be passed back in to continue over more data;
    // a fresh checksum starts from 0.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = t[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// The sum a starts at 1 and b adds up every intermediate a, so the result depends on byte order as
// well as on values. Taking the remainder once per block instead of per byte keeps the loop cheap.
uint32_t Adler(const uint8_t* data, size_t size) {
    uint32_t a = 1, b = 0;
    while (size > 0) {
        const size_t n = size < 5552 ? size : 5552;  // the sums stay below 2^32
        for (size_t i = 0; i < n; ++i) {
            a += data[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
        data += n;
        size -= n;
    }
    return (b << 16) | a;
}

// PNG integers are big-endian, whatever the byte order of the machine.
void Put32(std::string& out, uint32_t v) {
    const char bytes[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
    out.append(bytes, 4);
}

void Chunk(std::string& out, const char type[4], const uint8_t* data, size_t size) {
    Put32(out, static_cast<uint32_t>(size));
    // An offset rather than a pointer, since the appends below may move the string's storage. It
    // lies after the length because the checksum covers the type and the data but not the length.
    const size_t start = out.size();
    out.append(type, 4);
    out.append(reinterpret_cast<const char*>(data), size);
    Put32(out, Crc(0, reinterpret_cast<const uint8_t*>(out.data() + start), size + 4));
}

// Deflate bits, least significant first.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
    void Bits(uint32_t value, int count) {
        // At most 7 bits are left over from earlier calls, so the 64-bit accumulator has ample
        // room for the short codes written here.
        acc_ |= static_cast<uint64_t>(value) << filled_;
        filled_ += count;
        while (filled_ >= 8) {
            out_.push_back(static_cast<uint8_t>(acc_));
            acc_ >>= 8;
            filled_ -= 8;
        }
    }
    // Pads the last partial byte with zero bits. Whatever follows the bit stream must start on a
    // whole byte, so this comes before the trailing checksum.
    void Flush() {
        if (filled_ > 0) out_.push_back(static_cast<uint8_t>(acc_));
        acc_ = 0;
        filled_ = 0;
    }

private:
    std::vector<uint8_t>& out_;
    uint64_t acc_ = 0;
    int filled_ = 0;
};

// Fixed Huffman codes of the literal/length symbols (0..287), bit-reversed as written.
struct FixedCode {
    uint16_t bits;
    uint8_t length;
};
const std::array<FixedCode, 288>& FixedCodes() {
    static const std::array<FixedCode, 288> table = [] {
        std::array<FixedCode, 288> t{};
        for (int s = 0; s < 288; ++s) {
            uint32_t code = 0;
            int length = 0;
            // The four ranges are the fixed code of the deflate format. Symbol 65 becomes 0x30 +
            // 65 = 0x71 in 8 bits.
            if (s < 144) code = static_cast<uint32_t>(0x30 + s), length = 8;
            else if (s < 256) code = static_cast<uint32_t>(0x190 + s - 144), length = 9;
            else if (s < 280) code = static_cast<uint32_t>(s - 256), length = 7;
            else code = static_cast<uint32_t>(0xC0 + s - 280), length = 8;
            uint32_t reversed = 0;
            // Huffman codes go out from their highest bit while BitWriter sends the lowest first,
            // so the code is mirrored: 0x71 is stored as 0x8E.
            for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
            t[static_cast<size_t>(s)] = {static_cast<uint16_t>(reversed), static_cast<uint8_t>(length)};
        }
        return t;
    }();
    return table;
}

void Symbol(BitWriter& w, int s) {
    const FixedCode c = FixedCodes()[static_cast<size_t>(s)];
    w.Bits(c.bits, c.length);
}

// The shortest length each length code stands for; the table below gives how many extra bits
// select a length above it.
constexpr int kLengthBase[29] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31,
                                 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

// A match of `length` (3..258) bytes at distance 1.
void RepeatLast(BitWriter& w, int length) {
    // The search runs down from the top to the largest base that fits. Length 20 stops at index 12
    // (base 19), giving symbol 269 and the value 1 in 2 extra bits; 258 has its own code without
    // extra bits.
    int code = 28;
    while (kLengthBase[code] > length) --code;
    Symbol(w, 257 + code);
    if (kLengthExtra[code] > 0) w.Bits(static_cast<uint32_t>(length - kLengthBase[code]), kLengthExtra[code]);
    w.Bits(0, 5);  // distance code 0 (distance 1); all-zero bits read the same either way
}

// One fixed-Huffman block of literals and runs (a byte repeated: a match at distance 1).
void DeflateRuns(const std::vector<uint8_t>& data, std::vector<uint8_t>& out) {
    out.push_back(0x78);  // zlib header: deflate, 32 KB window
    // Completes the header check: 0x7801 is a multiple of 31, as zlib requires.
    out.push_back(0x01);
    BitWriter w(out);
    w.Bits(1, 1);  // the last block
    w.Bits(1, 2);  // fixed codes
    const size_t n = data.size();
    size_t i = 0;
    while (i < n) {
        const uint8_t b = data[i];
        // The first byte of a run goes out as a literal, because a match at distance 1 needs a
        // previous byte to copy.
        Symbol(w, b);
        ++i;
        // The byte again: as many matches at distance 1 as the run takes.
        while (true) {
            size_t run = 0;
            while (i + run < n && data[i + run] == b && run < 258) ++run;
            // Three is the shortest match deflate allows; one or two remaining repeats go back to
            // the outer loop as literals.
            if (run < 3) break;
            RepeatLast(w, static_cast<int>(run));
            i += run;
            // A full 258 may leave more of the run. For 300 equal bytes the output is one literal,
            // a match of 258 and a match of 41.
            if (run < 258) break;
        }
    }
    // Symbol 256 ends the block; a decoder needs it even when the data is empty.
    Symbol(w, 256);
    w.Flush();
    // The checksum is of the data before compression and is stored highest byte first.
    const uint32_t adler = Adler(data.data(), data.size());
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(adler >> s));
}

}  // namespace

void EncodePngRgba(const uint8_t* pixels, int width, int height, int pitch, std::string& out) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.append(reinterpret_cast<const char*>(kSignature), 8);
    uint8_t header[13];
    const auto w32 = static_cast<uint32_t>(width), h32 = static_cast<uint32_t>(height);
    for (int k = 0; k < 4; ++k) {
        header[k] = static_cast<uint8_t>(w32 >> (24 - 8 * k));
        header[4 + k] = static_cast<uint8_t>(h32 >> (24 - 8 * k));
    }
    header[8] = 8;   // bits per channel
    header[9] = 6;   // RGBA
    header[10] = 0;  // deflate
    header[11] = 0;  // adaptive filters
    header[12] = 0;  // not interlaced
    Chunk(out, "IHDR", header, sizeof header);

    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> filtered;
    // Each row takes one extra byte in front for its filter type.
    filtered.resize((rowBytes + 1) * static_cast<size_t>(height));
    uint8_t* f = filtered.data();
    for (int y = 0; y < height; ++y) {
        // The product is signed, so the offset is computed correctly for a negative pitch too.
        const uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        const uint8_t* above = y > 0 ? row - pitch : nullptr;
        // Only the pixel bytes are compared, so padding between rows cannot spoil a match.
        if (above && std::memcmp(row, above, rowBytes) == 0) {
            *f++ = 2;  // Up: the row above again, all zeros
            std::memset(f, 0, rowBytes);
        } else {
            *f++ = 1;  // Sub: each byte less the one a pixel to its left
            // The first pixel has no left neighbour and is stored unchanged.
            std::memcpy(f, row, 4);
            // Differences wrap modulo 256 and the decoder's addition wraps back: 10 after 250 is
            // stored as 16. They are taken from the source row, not from the bytes already
            // filtered.
            for (size_t x = 4; x < rowBytes; ++x) f[x] = static_cast<uint8_t>(row[x] - row[x - 4]);
        }
        f += rowBytes;
    }
    std::vector<uint8_t> compressed;
    // A starting guess only; the vector grows if the rows compress less well.
    compressed.reserve(filtered.size() / 4);
    DeflateRuns(filtered, compressed);
    Chunk(out, "IDAT", compressed.data(), compressed.size());
    Chunk(out, "IEND", nullptr, 0);
}

}  // namespace engine
