/*
 * Draws a rail lane on the CPU by replacing its single quad with many narrow strips. Apply reads
 * the material, collects cut points between 0 and 1 along the lane, and emits one quad per gap
 * with colours from Shade and its own stretch of the texture. Vertex colours blend linearly across
 * a quad, so gradient, bright band and texture tiles need vertices where they change. Register has
 * to run before a material can find the program by name.
 */
#include "game/soulboard/view/SoulBoardLinkRailShader.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"

namespace Game::InGame::SoulBoard {

namespace {

engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) { return engine::Vector2::Lerp(a, b, t); }

engine::Color Shade(engine::Color from, engine::Color to, engine::Color vertex, float t, float phase, float strength, float band) {
    engine::Color c = engine::Color::Lerp(from, to, t);
    if (strength > 0.0f) {
        const float half = band * 0.5f;
        const float distance = std::fabs(t - phase);
        const float f = std::clamp(strength * (1.0f - distance / half), 0.0f, 1.0f);
        c.r += (1.0f - c.r) * f;
        c.g += (1.0f - c.g) * f;
        c.b += (1.0f - c.b) * f;
        // Alpha rises only half as far as the colour, so the band brightens more than it thickens.
        c.a += (1.0f - c.a) * f * 0.5f;
    }
    // The vertex colour multiplies last, so the graphic's tint and fade apply to the band too.
    return {c.r * vertex.r, c.g * vertex.g, c.b * vertex.b, c.a * vertex.a};
}

}  // namespace

void SoulBoardLinkRailShader::Register() {
    if (engine::Shader::Find(Name)) return;
    engine::Shader::Register(std::string(Name), &SoulBoardLinkRailShader::Apply);
}

void SoulBoardLinkRailShader::Apply(const engine::Material& material, engine::DrawBatch& batch) {
    // Only a plain quad can be cut up this way; any other batch passes through unchanged.
    if (batch.vertices.size() != 4) return;
    static const int colorFromId = engine::Shader::PropertyToID("_ColorFrom");
    static const int colorToId = engine::Shader::PropertyToID("_ColorTo");
    static const int flowPhaseId = engine::Shader::PropertyToID("_FlowPhase");
    static const int flowStrengthId = engine::Shader::PropertyToID("_FlowStrength");
    static const int flowBandWidthId = engine::Shader::PropertyToID("_FlowBandWidth");
    static const int uvRepeatCountId = engine::Shader::PropertyToID("_UvRepeatCount");
    const engine::Color from = material.HasProperty(colorFromId) ? material.GetColor(colorFromId) : engine::Color::White();
    const engine::Color to = material.HasProperty(colorToId) ? material.GetColor(colorToId) : engine::Color::White();
    const float phase = material.GetFloat(flowPhaseId);
    const float strength = std::max(0.0f, material.GetFloat(flowStrengthId));
    // The lower limit keeps half the band above zero, which Shade divides by.
    const float band = std::clamp(material.HasProperty(flowBandWidthId) ? material.GetFloat(flowBandWidthId) : 0.16f, 0.02f, 0.5f);
    const float repeat = std::max(1.0f, material.HasProperty(uvRepeatCountId) ? material.GetFloat(uvRepeatCountId) : 1.0f);

    // Corners are copied out by position in the quad: t runs from the left pair to the right pair.
    const engine::Vertex bl = batch.vertices[0];
    const engine::Vertex tl = batch.vertices[1];
    const engine::Vertex tr = batch.vertices[2];
    const engine::Vertex br = batch.vertices[3];

    // Cut points along the lane: tile edges, band edges and an even grid for the gradient.
    static thread_local std::vector<float> cuts;
    cuts.clear();
    constexpr int GradientSteps = 16;
    for (int i = 0; i <= GradientSteps; ++i) cuts.push_back(static_cast<float>(i) / GradientSteps);
    const int wholeTiles = static_cast<int>(std::floor(repeat));
    for (int k = 1; k <= wholeTiles && k < 4096; ++k) {
        // With repeat 2.5 the tile edges fall at 0.4 and 0.8; with repeat 1 the only edge is 1.0,
        // which the grid already holds.
        const float t = static_cast<float>(k) / repeat;
        if (t < 1.0f) cuts.push_back(t);
    }
    if (strength > 0.0f) {
        // Shade peaks at the middle of the band and fades out at its edges, so all three points
        // need vertices of their own. Points outside the lane are dropped.
        for (float t : {phase - band * 0.5f, phase, phase + band * 0.5f})
            if (t > 0.0f && t < 1.0f) cuts.push_back(t);
    }
    std::sort(cuts.begin(), cuts.end());
    // Near-equal cuts would give strips of almost no width.
    cuts.erase(std::unique(cuts.begin(), cuts.end(), [](float a, float b) { return std::fabs(a - b) < 1e-5f; }), cuts.end());

    // A lane whose texture is mirrored (u falling along it) keeps its tiles mirrored.
    const bool mirrored = br.uv.x < bl.uv.x;
    const float vBottom = bl.uv.y;
    const float vTop = tl.uv.y;
    engine::DrawBatch out;
    out.texture = batch.texture;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const float t0 = cuts[i];
        const float t1 = cuts[i + 1];
        // The tile is taken from the strip's middle, since an end can lie exactly on an edge. With
        // repeat 2.5, the strip 0.375 to 0.4 has its middle at 0.97, so tile 0 and u from 0.9375
        // to 1; judged by its right end it would land in tile 1.
        const float tileOf = std::floor(((t0 + t1) * 0.5f) * repeat);
        float u0 = std::clamp(t0 * repeat - tileOf, 0.0f, 1.0f);
        float u1 = std::clamp(t1 * repeat - tileOf, 0.0f, 1.0f);
        if (mirrored) {
            u0 = 1.0f - u0;
            u1 = 1.0f - u1;
        }
        const engine::Vector2 corners[4] = {Lerp(bl.position, br.position, t0), Lerp(tl.position, tr.position, t0),
                                            Lerp(tl.position, tr.position, t1), Lerp(bl.position, br.position, t1)};
        const engine::Color colors[4] = {Shade(from, to, bl.color, t0, phase, strength, band), Shade(from, to, tl.color, t0, phase, strength, band),
                                         Shade(from, to, tr.color, t1, phase, strength, band), Shade(from, to, br.color, t1, phase, strength, band)};
        const int base = static_cast<int>(out.vertices.size());
        out.vertices.push_back({corners[0], colors[0], {u0, vBottom}});
        out.vertices.push_back({corners[1], colors[1], {u0, vTop}});
        out.vertices.push_back({corners[2], colors[2], {u1, vTop}});
        out.vertices.push_back({corners[3], colors[3], {u1, vBottom}});
        // Two triangles per strip; the second strip has base 4 and gives 4, 5, 6 and 4, 6, 7.
        for (int k : {0, 1, 2, 0, 2, 3}) out.indices.push_back(base + k);
    }
    // Replaces the batch only once all strips are built.
    batch = std::move(out);
}

}  // namespace Game::InGame::SoulBoard
