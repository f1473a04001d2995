/*
 * Reads packaged files below one resource root and keeps a table of factories that build object
 * trees. A file lookup checks the path's text first, then, once something is found on disk,
 * follows links and compares the real location with the root. Templates have nothing to do with
 * the disk: code registers a factory under a path, and the Instantiate overloads run it inside a
 * World::BuildScope. The root override and the table are shared by the whole process, so
 * registration must come before a build by path.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppPaths.h"

#ifndef VARNHOLT_DEFAULT_ASSET_ROOT
// Being relative, this is looked up from the process's working directory.
#define VARNHOLT_DEFAULT_ASSET_ROOT "assets"
#endif

namespace engine {
namespace {

// Empty until SetRoot is called; while set, it wins over the starting root.
std::optional<std::filesystem::path>& RootOverride() {
    static std::optional<std::filesystem::path> root;
    return root;
}

// Map nodes do not move when others are added, which keeps Template pointers valid. The
// transparent comparison allows lookup by string_view without building a string.
std::map<std::string, Template, std::less<>>& Templates() {
    static std::map<std::string, Template, std::less<>> t;
    return t;
}

void LogRefused(std::string_view path) {
    Log::Error("[Resources] refused a path outside the resource root: " + std::string(path));
}

bool CheckPath(std::string_view path) {
    if (Resources::IsSafePath(path)) return true;
    LogRefused(path);
    return false;
}

// The root the process was started with: VARNHOLT_ASSETS when set, else the packaged one. Read
// once, as the root is asked for on every frame that looks for a missing atlas.
const std::string& StartRoot() {
    // A variable that is set but empty counts as unset. Changing it after the first call has no
    // effect.
    static const std::string root = [] {
        const char* env = std::getenv("VARNHOLT_ASSETS");
        return std::string(env && *env ? env : VARNHOLT_DEFAULT_ASSET_ROOT);
    }();
    return root;
}

}  // namespace

std::filesystem::path Resources::Root() {
    if (RootOverride()) return *RootOverride();
    return StartRoot();
}

// Compares spelling only: "assets" and "./assets" name the same folder but do not match.
bool Resources::RootIs(std::string_view root) {
    if (RootOverride()) return RootOverride()->native() == root;
    return root == StartRoot();
}

void Resources::SetRoot(const std::filesystem::path& root) { RootOverride() = root; }

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // The bound includes size() so that a trailing slash is caught: for "a/" the second pass
    // starts at 2, finds an empty part and refuses the path.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (part.size() >= 2 && part[1] == ':') return false;  // drive letters
        start = end + 1;
        if (end == path.size()) break;
    }
    return true;
}

// Canonical paths need an existing target, so a missing file or root gives false rather than an
// exception.
bool Resources::IsInsideRoot(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::canonical(Root(), ec);
    if (ec) return false;
    const std::filesystem::path real = std::filesystem::canonical(file, ec);
    if (ec) return false;
    // Part by part, so that "assets-other" is not taken for inside "assets".
    auto r = root.begin();
    auto f = real.begin();
    // Only the root's parts are compared, so deeper files pass, and so does the root itself.
    for (; r != root.end(); ++r, ++f)
        if (f == real.end() || *f != *r) return false;
    return true;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path,
                                                        const std::vector<std::string>& extensions) {
    if (!CheckPath(path)) return std::nullopt;
    const std::filesystem::path base = Root() / std::filesystem::path(std::string(path));
    std::error_code ec;
    // The order of the extensions decides: when both X.json and X.txt exist, LoadText gets the
    // first. A match that lies outside the root ends the search instead of trying the next
    // extension.
    for (const auto& ext : extensions) {
        std::filesystem::path candidate = base;
        // Appends to the text of the last part, so "v1.2" becomes "v1.2.json"; replacing the
        // extension would lose the ".2".
        candidate += ext;
        if (!std::filesystem::is_regular_file(candidate, ec)) continue;
        if (!IsInsideRoot(candidate)) {
            LogRefused(path);
            return std::nullopt;
        }
        return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Resolve(path, {".json", ".txt", ".bytes"});
    if (!file) return std::nullopt;
    std::string text;
    if (!ReadFile(*file, text)) {
        Log::Error("[Resources] cannot read " + file->string());
        return std::nullopt;
    }
    return text;
}

std::vector<TextAsset> Resources::LoadAllText(std::string_view folder) {
    std::vector<TextAsset> out;
    // An empty folder name is refused as well, so the root itself cannot be listed.
    if (!CheckPath(folder)) return out;
    const std::filesystem::path dir = Root() / std::filesystem::path(std::string(folder));
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return out;
    if (!IsInsideRoot(dir)) {
        LogRefused(folder);
        return out;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        // Checked for each entry, as a link inside the folder may lead elsewhere. Only that entry
        // is skipped; the rest still load.
        if (!IsInsideRoot(entry.path())) {
            LogRefused(std::string(folder) + "/" + entry.path().filename().string());
            continue;
        }
        const auto ext = entry.path().extension().string();
        if (ext == ".json" || ext == ".txt") files.push_back(entry.path());
    }
    // Directory iteration has no set order, so sorting keeps the result the same on every machine.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    for (const auto& f : files) {
        std::string text;
        if (!ReadFile(f, text)) {
            Log::Error("[Resources] cannot read " + f.string());
            continue;
        }
        // "Hero.json" and "Hero.txt" both give an entry named "Hero", with the .json one first.
        out.push_back({f.stem().string(), std::move(text)});
    }
    return out;
}

void Resources::RegisterTemplate(const std::string& path, TemplateFactory factory) {
    Template& t = Templates()[path];  // re-registration keeps the address
    t.path = path;
    const auto slash = path.rfind('/');
    // "Prefabs/Popup" gives "Popup"; a path without a slash is its own name.
    t.name = slash == std::string::npos ? path : path.substr(slash + 1);
    t.factory = std::move(factory);
}

// An unregistered template stays in the table without a factory, so finding the entry is not
// enough.
bool Resources::HasTemplate(std::string_view path) {
    auto it = Templates().find(path);
    return it != Templates().end() && it->second.factory;
}

const Template* Resources::LoadTemplate(std::string_view path) {
    auto it = Templates().find(path);
    return it == Templates().end() || !it->second.factory ? nullptr : &it->second;  // unregistered: absent
}

void Resources::UnregisterTemplate(const std::string& path) {
    // Keep the entry (its address may be held as an identity); drop only the factory.
    auto it = Templates().find(path);
    if (it != Templates().end()) it->second.factory = nullptr;
}

GameObject* Instantiate(std::string_view templatePath, Transform* parent) {
    const Template* tmpl = Resources::LoadTemplate(templatePath);
    if (!tmpl || !tmpl->factory) {
        Log::Error("[Resources] no template at " + std::string(templatePath));
        return nullptr;
    }
    return Instantiate(tmpl, parent);
}

// Unlike the template overload, this leaves the root with whatever name the factory gave it.
GameObject* Instantiate(const TemplateFactory& factory, Transform* parent) {
    if (!factory) return nullptr;
    World::BuildScope scope;
    return factory(parent);
}

}  // namespace engine

namespace engine {
GameObject* Instantiate(const Template* tmpl, Transform* parent) {
    if (!tmpl || !tmpl->factory) return nullptr;
    GameObject* root = nullptr;
    {
        World::BuildScope scope;
        root = tmpl->factory(parent);
        // Renamed while the build scope is still open, so anything that runs when the scope closes
        // already sees the clone's name. A factory may return null, which is passed on to the
        // caller.
        if (root) root->name = tmpl->name + "(Clone)";
    }
    return root;
}
}  // namespace engine
