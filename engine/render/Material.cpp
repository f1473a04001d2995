/*
 * Implements the typed reads of a material's parameters and the lookup of property ids. A read
 * never fails: a missing id or a value of another type yields a neutral default.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

int Material::Id(std::string_view property) { return Shader::PropertyToID(property); }
int Material::ColorId() {
    // Looked up on the first call and kept, so later calls skip the search by name.
    static const int id = Shader::PropertyToID("_Color");
    return id;
}
int Material::MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

float Material::GetFloat(int id) const {
    auto it = values_.find(id);
    if (it == values_.end()) return 0.0f;
    if (const float* f = std::get_if<float>(&it->second)) return *f;
    return 0.0f;
}

Color Material::GetColor(int id) const {
    auto it = values_.find(id);
    if (it == values_.end()) return Color::Clear();
    if (const Color* c = std::get_if<Color>(&it->second)) return *c;
    // Colours and vectors stand in for each other, r, g, b, a matching x, y, z, w, so a value set
    // as one can be read as the other.
    if (const Vector4* v = std::get_if<Vector4>(&it->second)) return {v->x, v->y, v->z, v->w};
    return Color::Clear();
}

Vector4 Material::GetVector(int id) const {
    auto it = values_.find(id);
    if (it == values_.end()) return {};
    if (const Vector4* v = std::get_if<Vector4>(&it->second)) return *v;
    if (const Color* c = std::get_if<Color>(&it->second)) return {c->r, c->g, c->b, c->a};
    return {};
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
    auto it = values_.find(id);
    if (it == values_.end()) return nullptr;
    if (const auto* t = std::get_if<std::shared_ptr<Texture>>(&it->second)) return *t;
    return nullptr;
}

}  // namespace engine
