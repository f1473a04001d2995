#include "engine/render/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/AppPaths.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> c;
    return c;
}

std::string LastPart(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool LoadIndex(SpriteAtlas& atlas, const std::filesystem::path& indexFile) {
    std::string text;
    if (!ReadFile(indexFile, text)) return false;
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning("[SpriteAtlas] unreadable index " + indexFile.filename().string());
        return false;
    }
    const std::string textureName = j.value("texture", std::string());
    const std::filesystem::path texFile = indexFile.parent_path() / textureName;
    // The texture must sit next to the index.
    if (textureName.empty() || textureName.find('/') != std::string::npos || textureName.find("..") != std::string::npos) {
        Log::Warning("[SpriteAtlas] index " + indexFile.filename().string() + " names no usable texture");
        return false;
    }
    auto tex = Texture::LoadFile(texFile.string());
    if (!tex) return false;
    if (!j.contains("sprites") || !j["sprites"].is_array()) return true;
    for (const auto& e : j["sprites"]) {
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) continue;
        Rect r{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
        if (e.contains("rect") && e["rect"].is_array() && e["rect"].size() == 4 && e["rect"][0].is_number())
            r = {e["rect"][0].get<float>(), e["rect"][1].get<float>(), e["rect"][2].get<float>(), e["rect"][3].get<float>()};
        Vector2 pivot{0.5f, 0.5f};
        if (e.contains("pivot") && e["pivot"].is_array() && e["pivot"].size() == 2 && e["pivot"][0].is_number())
            pivot = {e["pivot"][0].get<float>(), e["pivot"][1].get<float>()};
        auto s = Sprite::Create(tex, r, pivot);
        s->name = e["name"].get<std::string>();
        atlas.Add(s);
    }
    return true;
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Create(std::string name, bool placeholder) {
    auto a = std::make_shared<SpriteAtlas>();
    a->name_ = std::move(name);
    a->placeholder_ = placeholder;
    return a;
}

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
    if (!sprite) return;
    sprites_[sprite->name] = std::move(sprite);
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view resourcePath) {
    auto& cache = Cache();
    const auto it = cache.find(resourcePath);
    if (it != cache.end() && !it->second->isPlaceholder()) return it->second;
    if (!Resources::IsSafePath(resourcePath)) {
        Log::Error("[SpriteAtlas] refused a path outside the resource root: " + std::string(resourcePath));
        return Create(LastPart(resourcePath));
    }
    // A missing atlas is looked for again on every load; until it is there the same stand-in
    // (with the art it generated) is handed out.
    auto atlas = Create(LastPart(resourcePath));
    if (!ReadFromResources(*atlas, resourcePath)) {
        if (it != cache.end()) return it->second;
        atlas->placeholder_ = true;
        cache.emplace(std::string(resourcePath), atlas);
        return atlas;
    }
    if (it != cache.end()) it->second = atlas;
    else cache.emplace(std::string(resourcePath), atlas);
    return atlas;
}

bool SpriteAtlas::ReadFromResources(SpriteAtlas& atlas, std::string_view resourcePath) {
    const std::filesystem::path base = Resources::Root() / std::string(resourcePath);
    std::error_code ec;
    bool found = false;
    if (auto index = Resources::Resolve(resourcePath, {".json"})) found = LoadIndex(atlas, *index);
    if (!found && std::filesystem::is_directory(base, ec)) {
        found = true;
        for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
            auto tex = Texture::LoadFile(entry.path().string());
            if (!tex) continue;
            auto s = Sprite::Create(tex, {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())});
            s->name = entry.path().stem().string();
            atlas.Add(s);
        }
    }
    return found;
}

void SpriteAtlas::ClearCache() { Cache().clear(); }

std::vector<std::string> SpriteAtlas::SpriteNames() const {
    std::vector<std::string> out;
    for (const auto& [n, s] : sprites_) out.push_back(n);
    return out;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
    if (auto it = sprites_.find(spriteName); it != sprites_.end()) return it->second;
    if (!placeholder_) return nullptr;
    auto& slot = generated_[std::string(spriteName)];
    if (!slot) slot = Sprite::Placeholder(spriteName);
    return slot;
}

}  // namespace engine
