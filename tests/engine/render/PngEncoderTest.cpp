#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/AppPaths.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Images the encoder's paths meet: flat areas with runs longer than one match, rows repeating
// the row above, noise with no runs at all, and sizes down to one pixel; each is written, read
// back through SDL_image and compared byte for byte.
TEST(PngEncoder, ImagesReadBackExactly) {
    struct Case {
        const char* name;
        int width, height;
        int kind;  // 0 flat, 1 stripes of repeated rows, 2 noise, 3 gradient
    };
    const Case cases[] = {{"one pixel", 1, 1, 2},       {"flat wide", 700, 5, 0},   {"repeated rows", 33, 40, 1},
                          {"noise", 64, 48, 2},         {"gradient", 257, 9, 3},    {"tall narrow noise", 2, 300, 2}};
    const std::filesystem::path dir = std::filesystem::path(VARNHOLT_TEST_BINARY_DIR) / "png_encoder_test";
    std::filesystem::create_directories(dir);
    std::mt19937 rng(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int pitch = c.width * 4 + 8;  // rows apart by more than their width, as surfaces may be
        std::vector<uint8_t> pixels(static_cast<size_t>(pitch) * static_cast<size_t>(c.height), 0xEE);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                uint8_t* p = pixels.data() + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4;
                switch (c.kind) {
                    case 0: p[0] = 10, p[1] = 20, p[2] = 30, p[3] = 255; break;
                    case 1: p[0] = static_cast<uint8_t>(y / 7 * 40), p[1] = static_cast<uint8_t>(x), p[2] = 5, p[3] = 200; break;
                    case 2: for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(rng()); break;
                    default: p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y * 20), p[2] = static_cast<uint8_t>(x + y), p[3] = static_cast<uint8_t>(255 - x); break;
                }
            }
        std::string png;
        EncodePngRgba(pixels.data(), c.width, c.height, pitch, png);
        const std::filesystem::path file = dir / "case.png";
        ASSERT_TRUE(WriteFileAtomic(file, png));
        auto back = Texture::LoadFile(file.string());
        ASSERT_TRUE(back);
        ASSERT_EQ(back->width(), c.width);
        ASSERT_EQ(back->height(), c.height);
        const SDL_Surface* s = back->surface();
        ASSERT_EQ(s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
        int differing = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width * 4; ++x) {
                const uint8_t want = pixels[static_cast<size_t>(y) * pitch + static_cast<size_t>(x)];
                const uint8_t got = static_cast<const uint8_t*>(s->pixels)[static_cast<size_t>(y) * s->pitch + static_cast<size_t>(x)];
                if (want != got) ++differing;
            }
        EXPECT_EQ(differing, 0);
    }
    // A flat image takes a small fraction of its raw size.
    std::vector<uint8_t> flat(540 * 960 * 4, 0x40);
    std::string png;
    EncodePngRgba(flat.data(), 540, 960, 540 * 4, png);
    EXPECT_LT(png.size(), flat.size() / 50);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
