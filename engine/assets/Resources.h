#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

struct TextAsset {
    std::string name;  // file name without extension
    std::string text;
};

// Builds a template's object tree under `parent` and returns its root.
using TemplateFactory = std::function<GameObject*(Transform* parent)>;

// A registered template: its resource path, its name (the last path part) and its factory.
// The registry keeps it at a stable address, so a pointer to it is the template's identity.
struct Template {
    std::string path;
    std::string name;
    TemplateFactory factory;
};

// Packaged resources under the resource root, addressed by relative paths without extension
// ("TableDatas/HeroData"). Paths that would leave the root are refused with a log line.
class Resources {
public:
    static std::filesystem::path Root();
    static void SetRoot(const std::filesystem::path& root);
    // Whether Root() is `root` as text, without building a path.
    static bool RootIs(std::string_view root);

    // "a/b/c": no empty part, no "." or "..", no backslash, not absolute.
    static bool IsSafePath(std::string_view path);

    // Text of "<path>.json", "<path>.txt" or "<path>.bytes" (first found); nullopt when missing.
    static std::optional<std::string> LoadText(std::string_view path);
    // Whether an existing file or folder lies inside the resource root once symbolic links are
    // followed (the root itself may be a link).
    static bool IsInsideRoot(const std::filesystem::path& file);
    // Full file path of an existing resource with one of `extensions` (with dots), or nullopt;
    // a file that a link takes outside the root is refused with the path's log line.
    static std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                        const std::vector<std::string>& extensions);
    // The text files (.json, .txt) directly in `folder`, by file name in ordinal order.
    static std::vector<TextAsset> LoadAllText(std::string_view folder);

    // Templates are C++ factories registered under their resource path ("Prefabs/01_UI/Popup/X").
    static void RegisterTemplate(const std::string& path, TemplateFactory factory);
    static bool HasTemplate(std::string_view path);
    // The registered template at `path`, or null (no log line; callers report their own).
    static const Template* LoadTemplate(std::string_view path);
    static void UnregisterTemplate(const std::string& path);
};

// Builds a registered template under `parent` as Instantiate(const Template*) does.
// Null, with a log line, when no template has this path.
GameObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr);
// Builds from a factory directly.
GameObject* Instantiate(const TemplateFactory& factory, Transform* parent = nullptr);
// Builds a clone of a registered template; its root is named "<name>(Clone)".
GameObject* Instantiate(const Template* tmpl, Transform* parent = nullptr);

}  // namespace engine
