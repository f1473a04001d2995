#include "engine/render/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/assets/Resources.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/AppPaths.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>>& Atlases() {
    static std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> c;
    return c;
}

// A file's change stamp: its last change in nanoseconds since the epoch, its size and its file
// number (a file rewritten in place, or replaced, gets another).
struct FileStamp {
    int64_t changedNs = -1;  // -1: the file was not there
    int64_t size = -1;
    uint64_t inode = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {};
    return {static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, static_cast<int64_t>(st.st_size),
            static_cast<uint64_t>(st.st_ino)};
}

// A missing atlas and what its last look saw: the resource root, the folder that would hold its
// index or its own folder, and that folder's change stamp (an entry added, removed or renamed in
// it changes the stamp, which is how an atlas arrives); and the atlas's own files that were there
// but would not load (its index, the texture the index names) with their stamps, since a file
// rewritten in place leaves the folder's stamp as it was.
struct MissingLook {
    int frame = -1;  // the frame of the last check; -1: none in this world
    std::string root;
    std::string folder;
    int64_t folderStamp = -1;  // -1: the folder was not there
    std::vector<std::pair<std::string, FileStamp>> ownFiles;
    bool settled = false;      // every stamp is old enough to show a later change
};

bool OwnFilesUnchanged(const MissingLook& look) {
    for (const auto& [file, stamp] : look.ownFiles)
        if (!(StampOf(file) == stamp)) return false;
    return true;
}

std::map<std::string, MissingLook, std::less<>>& MissingLooks() {
    static std::map<std::string, MissingLook, std::less<>> looks;
    return looks;
}

// File systems stamp a change with a coarse clock, so a change made in the same tick as the one
// before a look can leave the stamp as it was: a stamp younger than this at its look is not
// trusted, and the atlas is looked for again on each frame until its folder's stamp is older.
constexpr int64_t kStampMarginNs = 2'000'000'000;

// The folder's last change in nanoseconds since the epoch; -1 when it is not there.
int64_t FolderStamp(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return -1;
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

int64_t WallClockNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

uint64_t& Epoch() {
    static uint64_t epoch = 0;
    return epoch;
}

// Frame numbers start again with a new world: the checks made in the old one are forgotten.
void ForgetChecksOnReset() {
    static const bool hooked = (World::AddResetHook([] {
                                    for (auto& [path, look] : MissingLooks()) look.frame = -1;
                                    ++Epoch();
                                }),
                                true);
    (void)hooked;
}

SpriteAtlas::PlaceholderSource& Source() {
    static SpriteAtlas::PlaceholderSource source;
    return source;
}

// `count` finite numbers of float range from a JSON array of exactly that many.
template <size_t N>
bool ReadFloats(const nlohmann::json& j, std::array<float, N>& out) {
    if (!j.is_array() || j.size() != N) return false;
    for (size_t i = 0; i < N; ++i) {
        if (!j[i].is_number()) return false;
        const double v = j[i].get<double>();
        if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return false;
        out[i] = static_cast<float>(v);
    }
    return true;
}

// The index is an object with "texture" (a file name next to it) and "sprites", a list of
// {"name", optional "rect" [x, y, w, h], optional "pivot" [x, y]}: four levels at most.
constexpr int kIndexMaxDepth = 4;

// `ownFiles` gets the files the index read or named (the index, then its texture).
bool LoadIndex(SpriteAtlas& atlas, const std::filesystem::path& indexFile, std::vector<std::string>& ownFiles) {
    ownFiles.push_back(indexFile.native());
    std::string text;
    if (!ReadFile(indexFile, text)) return false;
    const std::string indexName = indexFile.filename().string();
    if (!JsonNestingWithin(text, kIndexMaxDepth)) {
        Log::Warning("[SpriteAtlas] unreadable index " + indexName + " (nested too deep)");
        return false;
    }
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning("[SpriteAtlas] unreadable index " + indexName);
        return false;
    }
    const auto texture = j.find("texture");
    const std::string textureName = texture != j.end() && texture->is_string() ? texture->get<std::string>() : "";
    const std::filesystem::path texFile = indexFile.parent_path() / textureName;
    // The texture must sit next to the index, also when links are followed.
    if (textureName.empty() || textureName.find('/') != std::string::npos || textureName.find("..") != std::string::npos ||
        textureName.find('\0') != std::string::npos ||
        (std::filesystem::exists(texFile) && !Resources::IsInsideRoot(texFile))) {
        Log::Warning("[SpriteAtlas] index " + indexName + " names no usable texture");
        return false;
    }
    ownFiles.push_back(texFile.native());
    auto tex = Texture::LoadFile(texFile.string());
    if (!tex) return false;
    const auto sprites = j.find("sprites");
    if (sprites == j.end() || !sprites->is_array()) return true;
    int skipped = 0;
    for (const auto& e : *sprites) {
        const auto name = e.is_object() ? e.find("name") : e.end();
        if (!e.is_object() || name == e.end() || !name->is_string()) {
            ++skipped;
            continue;
        }
        std::array<float, 4> rect{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
        std::array<float, 2> pivot{0.5f, 0.5f};
        const auto r = e.find("rect");
        const auto p = e.find("pivot");
        if ((r != e.end() && !ReadFloats(*r, rect)) || (p != e.end() && !ReadFloats(*p, pivot))) {
            ++skipped;
            continue;
        }
        auto s = Sprite::Create(tex, Rect{rect[0], rect[1], rect[2], rect[3]}, Vector2{pivot[0], pivot[1]});
        s->name = name->get<std::string>();
        atlas.Add(s);
    }
    if (skipped > 0)
        Log::Warning("[SpriteAtlas] index " + indexName + ": " + std::to_string(skipped) +
                     " sprite entries of the wrong shape were skipped");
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
    ++version_;
    sprites_[sprite->name] = std::move(sprite);
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view resourcePath) {
    auto& cache = Atlases();
    const auto it = cache.find(resourcePath);
    if (it != cache.end() && !it->second->isPlaceholder()) return it->second;
    if (!Resources::IsSafePath(resourcePath)) {
        Log::Error("[SpriteAtlas] refused a path outside the resource root: " + std::string(resourcePath));
        return Create(PlaceholderArt::NameFor(resourcePath));
    }
    // A missing atlas is looked for again when the folder that would hold it changed, which is
    // checked at most once a frame for all users of its path, or when the resource root moved;
    // until it is there the same stand-in (with the art it generated) is handed out.
    auto look = MissingLooks().find(resourcePath);
    if (it != cache.end() && look != MissingLooks().end() && Resources::RootIs(look->second.root)) {
        MissingLook& last = look->second;
        const int frame = Time::frameCount();
        if (last.frame == frame) return it->second;
        last.frame = frame;
        if (last.settled && FolderStamp(last.folder) == last.folderStamp && OwnFilesUnchanged(last)) return it->second;
    }
    ForgetChecksOnReset();
    ++Epoch();
    MissingLook fresh;
    fresh.frame = Time::frameCount();
    fresh.root = Resources::Root().native();
    fresh.folder = (std::filesystem::path(fresh.root) / std::string(resourcePath)).parent_path().native();
    // Stamped before the look: a change during it is seen at the next check.
    const int64_t now = WallClockNs();
    fresh.folderStamp = FolderStamp(fresh.folder);
    fresh.settled = fresh.folderStamp < 0 || now - fresh.folderStamp > kStampMarginNs;
    auto atlas = Create(PlaceholderArt::NameFor(resourcePath));
    std::vector<std::string> ownFiles;
    if (!ReadFromResources(*atlas, resourcePath, ownFiles)) {
        // Only the files that are there are watched: one that comes later changes the folder.
        for (std::string& file : ownFiles) {
            const FileStamp stamp = StampOf(file);
            if (stamp.changedNs < 0) continue;
            fresh.settled = fresh.settled && now - stamp.changedNs > kStampMarginNs;
            fresh.ownFiles.emplace_back(std::move(file), stamp);
        }
        if (look != MissingLooks().end()) look->second = std::move(fresh);
        else MissingLooks().emplace(std::string(resourcePath), std::move(fresh));
        if (it != cache.end()) return it->second;
        atlas->placeholder_ = true;
        cache.emplace(std::string(resourcePath), atlas);
        return atlas;
    }
    if (look != MissingLooks().end()) MissingLooks().erase(look);
    if (it != cache.end()) it->second = atlas;
    else cache.emplace(std::string(resourcePath), atlas);
    return atlas;
}

bool SpriteAtlas::ReadFromResources(SpriteAtlas& atlas, std::string_view resourcePath, std::vector<std::string>& ownFiles) {
    const std::filesystem::path base = Resources::Root() / std::string(resourcePath);
    std::error_code ec;
    bool found = false;
    if (auto index = Resources::Resolve(resourcePath, {".json"})) found = LoadIndex(atlas, *index, ownFiles);
    if (!found && std::filesystem::is_directory(base, ec)) {
        if (!Resources::IsInsideRoot(base)) {
            Log::Error("[SpriteAtlas] refused a path outside the resource root: " + std::string(resourcePath));
            return false;
        }
        found = true;
        for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
            if (!entry.is_regular_file(ec) || entry.path().extension() != ".png") continue;
            if (!Resources::IsInsideRoot(entry.path())) {
                Log::Error("[SpriteAtlas] refused a path outside the resource root: " + std::string(resourcePath) + "/" +
                           entry.path().filename().string());
                continue;
            }
            auto tex = Texture::LoadFile(entry.path().string());
            if (!tex) continue;
            auto s = Sprite::Create(tex, {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())});
            s->name = entry.path().stem().string();
            atlas.Add(s);
        }
    }
    return found;
}

uint64_t SpriteAtlas::LoadEpoch() { return Epoch(); }

void SpriteAtlas::ClearCache() {
    ++Epoch();
    Atlases().clear();
    MissingLooks().clear();
}

void SpriteAtlas::SetPlaceholderSource(PlaceholderSource source) {
    Source() = std::move(source);
    for (auto& [path, atlas] : Atlases())
        if (atlas->placeholder_) atlas->generated_.clear();
}

std::vector<std::string> SpriteAtlas::SpriteNames() const {
    std::vector<std::string> out;
    for (const auto& [n, s] : sprites_) out.push_back(n);
    return out;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
    if (auto it = sprites_.find(spriteName); it != sprites_.end()) return it->second;
    if (!placeholder_) return nullptr;
    auto& slot = generated_[std::string(spriteName)];
    if (!slot && Source()) slot = Source()(spriteName);
    if (!slot) slot = Sprite::Placeholder(spriteName);
    return slot;
}

}  // namespace engine
