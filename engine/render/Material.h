/*
 * Holds a shader pointer and a map from property id to a value that is a float, colour, vector or
 * texture. The overloads taking a name turn it into an id and forward to the id versions, so both
 * reach the same entry. Code that touches a property often can keep the id and skip the name
 * lookup.
 */
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Math.h"

namespace engine {

class Shader;
class Texture;

// A shader plus named parameters. Copying a material copies its parameters (an instance of a
// template); materials are shared through std::shared_ptr.
class Material {
public:
    Material() = default;
    // The shader is a plain pointer that the material does not own, so it must outlive the
    // material and its copies.
    explicit Material(const Shader* shader) : shader(shader) {}
    // Copies get their own map, but a texture entry copies the shared pointer, so both materials
    // refer to the same texture.
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;
    const Shader* shader = nullptr;

    void SetFloat(std::string_view property, float value) { SetFloat(Id(property), value); }
    // Setting replaces the entry whatever type it held before: a colour stored under this id is
    // gone after this call.
    void SetFloat(int id, float value) { values_[id] = value; }
    // Integers are stored as floats, so they are exact only up to 16777216 in magnitude.
    void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
    void SetColor(std::string_view property, Color value) { SetColor(Id(property), value); }
    void SetColor(int id, Color value) { values_[id] = value; }
    void SetVector(std::string_view property, Vector4 value) { SetVector(Id(property), value); }
    void SetVector(int id, Vector4 value) { values_[id] = value; }
    void SetTexture(std::string_view property, std::shared_ptr<Texture> t) { SetTexture(Id(property), std::move(t)); }
    // A null texture is still stored, so HasProperty then reports true while GetTexture returns
    // null.
    void SetTexture(int id, std::shared_ptr<Texture> t) { values_[id] = std::move(t); }

    float GetFloat(std::string_view property) const { return GetFloat(Id(property)); }
    float GetFloat(int id) const;
    // The cast drops the fraction: a stored 2.9 reads as 2.
    int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }
    Color GetColor(std::string_view property) const { return GetColor(Id(property)); }
    Color GetColor(int id) const;
    Vector4 GetVector(std::string_view property) const { return GetVector(Id(property)); }
    Vector4 GetVector(int id) const;
    std::shared_ptr<Texture> GetTexture(std::string_view property) const { return GetTexture(Id(property)); }
    std::shared_ptr<Texture> GetTexture(int id) const;
    bool HasProperty(std::string_view property) const { return HasProperty(Id(property)); }
    bool HasProperty(int id) const { return values_.count(id) != 0; }

    // "_Color" and "_MainTex".
    Color color() const { return HasProperty(ColorId()) ? GetColor(ColorId()) : Color::White(); }
    void SetColor(Color c) { SetColor(ColorId(), c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture(MainTexId()); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(MainTexId(), std::move(t)); }

private:
    using Value = std::variant<float, Color, Vector4, std::shared_ptr<Texture>>;
    static int Id(std::string_view property);
    static int ColorId();
    static int MainTexId();
    std::map<int, Value> values_;
};

}  // namespace engine
