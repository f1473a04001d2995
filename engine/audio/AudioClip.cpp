/*
 * Makes clip handles without decoding sound: a resource path or a name goes in, and the private
 * constructor stores name, file and length. For a WAV the header is read to learn the length,
 * while other formats keep 0. Each clip draws its id from a single counter in this file, so
 * loading the same path twice gives two clips with different ids.
 */
#include "engine/audio/AudioClip.h"

#include <array>
#include <fstream>

#include "engine/assets/Resources.h"

namespace engine {
namespace {

// Raised before it is read, so the first clip gets 1. It is a plain integer, so clips must be made
// on one thread at a time.
uint64_t g_nextClipId = 0;

// Builds the value byte by byte, so the host's byte order does not matter: 44 AC 00 00 (hex) gives
// 44100.
uint32_t ReadLE32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

AudioClip::AudioClip(std::string name, std::filesystem::path file, float length)
    : name_(std::move(name)), file_(std::move(file)), length_(length), id_(++g_nextClipId) {}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    const auto file = Resources::Resolve(resourcePath, {".wav", ".ogg"});
    if (!file) return nullptr;
    const float length = file->extension() == ".wav" ? ReadWavLength(*file) : 0.0f;
    return std::shared_ptr<AudioClip>(new AudioClip(file->stem().string(), *file, length));
}

std::shared_ptr<AudioClip> AudioClip::Placeholder(std::string name, float lengthSeconds) {
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), {}, lengthSeconds > 0.0f ? lengthSeconds : 0.0f));
}

float AudioClip::ReadWavLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return 0.0f;
    if (std::string_view(reinterpret_cast<const char*>(riff.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<const char*>(riff.data()) + 8, 4) != "WAVE")
        return 0.0f;
    uint32_t byteRate = 0;
    // Walk the chunks; a bounded number keeps a malformed file from spinning.
    for (int i = 0; i < 64; ++i) {
        std::array<unsigned char, 8> head{};
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return 0.0f;
        const std::string_view id(reinterpret_cast<const char*>(head.data()), 4);
        const uint32_t size = ReadLE32(head.data() + 4);
        if (id == "fmt " && size >= 16) {
            std::array<unsigned char, 16> fmt{};
            if (!in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) return 0.0f;
            byteRate = ReadLE32(fmt.data() + 8);
            // Sixteen bytes of the chunk are already read; what remains is skipped plus a pad
            // byte, as RIFF chunks start on even offsets. A size of 18 skips 2 bytes.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1u)), std::ios::cur);
        } else if (id == "data") {
            // Needs the format chunk to come first: 176400 bytes at 88200 per second give 2 s, but
            // data met before any format gives 0.
            return byteRate > 0 ? static_cast<float>(static_cast<double>(size) / byteRate) : 0.0f;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1u)), std::ios::cur);
        }
    }
    return 0.0f;
}

}  // namespace engine
