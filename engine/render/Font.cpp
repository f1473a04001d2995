#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <set>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

struct FaceSpec {
    const char* name;
    const char* file;
    int index;
};
constexpr FaceSpec kFaces[] = {
    {"NotoSansCJK-KR", "NotoSansCJK-Regular.ttc", 1}, {"NotoSansCJK-JP", "NotoSansCJK-Regular.ttc", 0},
    {"NotoSansCJK-SC", "NotoSansCJK-Regular.ttc", 2}, {"NotoSansCJK-TC", "NotoSansCJK-Regular.ttc", 3},
    {"DejaVuSans", "DejaVuSans.ttf", 0},              {"DejaVuSans-Bold", "DejaVuSans-Bold.ttf", 0},
};

std::map<std::string, std::string>& FoundFiles() {
    static std::map<std::string, std::string> files;
    static bool scanned = false;
    if (!scanned) {
        scanned = true;
        std::set<std::string> wanted;
        for (const auto& f : kFaces) wanted.insert(f.file);
        std::vector<std::filesystem::path> roots = {"/usr/share/fonts", "/usr/local/share/fonts"};
        if (const char* home = std::getenv("HOME")) roots.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
        std::error_code ec;
        for (const auto& root : roots) {
            if (!std::filesystem::is_directory(root, ec)) continue;
            for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
                 !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
                const std::string fileName = it->path().filename().string();
                if (wanted.count(fileName) && !files.count(fileName)) files[fileName] = it->path().string();
            }
        }
    }
    return files;
}

std::map<std::string, std::shared_ptr<Font>>& Fonts() {
    static std::map<std::string, std::shared_ptr<Font>> cache;
    return cache;
}

}  // namespace

// A font file read into memory once (mapped), shared by every face, size and style opened from it.
struct FontFile {
    std::string path;
    void* mapped = nullptr;
    size_t mappedSize = 0;

    explicit FontFile(std::string p) : path(std::move(p)) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_size > 0 && static_cast<uint64_t>(st.st_size) <= INT32_MAX) {
            void* m = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (m != MAP_FAILED) {
                mapped = m;
                mappedSize = static_cast<size_t>(st.st_size);
            }
        }
        ::close(fd);
    }
    ~FontFile() {
        if (mapped) ::munmap(mapped, mappedSize);
    }
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;
};

// One face of a font file: a few SDL_ttf fonts opened over the file's memory, each set to a pixel
// size and style and keeping its own glyph cache, so alternating between sizes (measuring at the
// layout size, drawing at the screen's) reloads no glyphs; and the widths measured at each size
// and style. When every slot is taken, the least recently used one is set to the new size.
struct FontFace {
    static constexpr size_t kMaxWidths = 4096;  // per size and style; dropped when full

    struct Slot {
        TTF_Font* handle = nullptr;
        int size = 0;
        bool bold = false;
        uint64_t used = 0;
    };
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Widths = std::unordered_map<std::string, int, TextHash, std::equal_to<>>;

    std::shared_ptr<FontFile> file;
    int index = 0;
    bool failed = false;
    std::vector<Slot> slots;
    uint64_t uses = 0;
    // Measured text widths, by pixel size × 2 + bold.
    std::unordered_map<int, Widths> widths;

    FontFace(std::shared_ptr<FontFile> f, int faceIndex) : file(std::move(f)), index(faceIndex) {}
    ~FontFace() {
        if (TTF_WasInit())
            for (Slot& slot : slots) TTF_CloseFont(slot.handle);  // before the file they read
    }
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // From the file's memory, or from the file itself when it is not in memory.
    TTF_Font* Open(int pixelSize) const {
        if (file->mapped)
            if (SDL_RWops* rw = SDL_RWFromConstMem(file->mapped, static_cast<int>(file->mappedSize)))
                if (TTF_Font* handle = TTF_OpenFontIndexRW(rw, 1, pixelSize, index)) return handle;
        return TTF_OpenFontIndex(file->path.c_str(), pixelSize, index);
    }

    // A font set to this size and style. With `anyStyle`, one of either style at this size will do
    // (line metrics do not depend on the style).
    TTF_Font* Acquire(int pixelSize, bool bold, bool anyStyle = false) {
        if (failed) return nullptr;
        Slot* pick = nullptr;
        for (Slot& slot : slots)
            if (slot.size == pixelSize && (slot.bold == bold || anyStyle) && (!pick || slot.bold == bold)) pick = &slot;
        if (!pick && slots.size() < static_cast<size_t>(Font::kFontsPerFace)) {
            if (TTF_Font* handle = Open(pixelSize)) {
                slots.push_back({handle, pixelSize, false, 0});
                pick = &slots.back();
            } else if (slots.empty()) {
                failed = true;
                return nullptr;
            }
        }
        if (!pick) {
            pick = &*std::min_element(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) { return a.used < b.used; });
            // Size and style changes drop SDL_ttf's glyph cache of that font; only make them when they differ.
            if (pick->size != pixelSize && TTF_SetFontSize(pick->handle, pixelSize) == 0) pick->size = pixelSize;
            if (pick->size != pixelSize) return nullptr;
        }
        if (pick->bold != bold && !anyStyle) {
            TTF_SetFontStyle(pick->handle, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
            pick->bold = bold;
        }
        pick->used = ++uses;
        return pick->handle;
    }

    Widths& WidthsAt(int pixelSize, bool bold) { return widths[pixelSize * 2 + (bold ? 1 : 0)]; }
};

namespace {

// Font files in memory, by path; kept while a face reads them.
std::map<std::string, std::weak_ptr<FontFile>>& Files() {
    static std::map<std::string, std::weak_ptr<FontFile>> files;
    return files;
}

// The faces in use, by file and face index.
std::map<std::pair<std::string, int>, std::weak_ptr<FontFace>>& Faces() {
    static std::map<std::pair<std::string, int>, std::weak_ptr<FontFace>> faces;
    return faces;
}

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    return TTF_Init() == 0;
}

uint32_t DecodeUtf8(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
    uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    ++i;
    for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

// Hangul is written with spaces between words and wraps at them, like Latin text.
bool IsHangul(uint32_t cp) { return (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0x3130 && cp <= 0x318F) || (cp >= 0xA960 && cp <= 0xA97F); }

// Characters that may break a line on either side: Chinese and Japanese scripts and their marks.
bool IsCjk(uint32_t cp) { return cp >= 0x2E80 && cp < 0xFFEF && !IsHangul(cp); }

// Characters a line must not start with: closing brackets, stops and commas, small kana and the
// prolonged sound mark, in their Japanese and Chinese forms.
bool MustNotStartLine(uint32_t cp) {
    static constexpr char32_t kChars[] = U"、。，．・：；？！）］｝〕〉》」』】〙〗〟’”ー～ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ‼⁇⁈⁉・";
    for (char32_t c : kChars)
        if (c != 0 && c == cp) return true;
    return false;
}

// Characters a line must not end with: opening brackets.
bool MustNotEndLine(uint32_t cp) {
    static constexpr char32_t kChars[] = U"（［｛〔〈《「『【〘〖〝‘“";
    for (char32_t c : kChars)
        if (c != 0 && c == cp) return true;
    return false;
}

}  // namespace

Font::Font(std::string name, std::string file, int faceIndex)
    : name_(std::move(name)), file_(std::move(file)), faceIndex_(faceIndex), material_(std::make_shared<Material>()) {
    material_->name = name_ + " Material";
}

Font::~Font() = default;

std::shared_ptr<Font> Font::Get(std::string_view name) {
    auto& cache = Fonts();
    if (auto it = cache.find(std::string(name)); it != cache.end()) return it->second;
    const FaceSpec* spec = nullptr;
    for (const auto& f : kFaces)
        if (name == f.name) spec = &f;
    if (!spec) {
        Log::Warning("[Font] unknown font '" + std::string(name) + "', using the default font");
        auto def = Default();
        cache[std::string(name)] = def;
        return def;
    }
    const auto& found = FoundFiles();
    std::string file;
    int index = spec->index;
    if (auto it = found.find(spec->file); it != found.end()) {
        file = it->second;
    } else {
        // Fall back to any face that is present, once, with a warning.
        for (const auto& f : kFaces) {
            if (auto alt = found.find(f.file); alt != found.end()) {
                file = alt->second;
                index = f.index;
                break;
            }
        }
        Log::Warning("[Font] font file " + std::string(spec->file) + " not found" +
                     (file.empty() ? std::string(", texts will not be drawn") : ", using " + file));
    }
    std::shared_ptr<Font> font(new Font(std::string(name), file, index));
    cache[std::string(name)] = font;
    return font;
}

std::shared_ptr<Font> Font::ForLanguage(std::string_view isoCode) {
    std::string code;
    for (char c : isoCode) code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::replace(code.begin(), code.end(), '_', '-');
    if (code == "ko") return Get("NotoSansCJK-KR");
    if (code == "ja") return Get("NotoSansCJK-JP");
    if (code == "zh-cn" || code == "zh-hans" || code == "zh") return Get("NotoSansCJK-SC");
    if (code == "zh-tw" || code == "zh-hant" || code == "zh-hk") return Get("NotoSansCJK-TC");
    if (code == "en" || code == "es" || code == "pt") return Get("DejaVuSans");
    return Default();
}

const std::shared_ptr<Font>& Font::Default() {
    static const std::shared_ptr<Font> font = Get("NotoSansCJK-KR");  // fonts are never dropped
    return font;
}

void Font::ReleaseAll() {
    for (auto& [name, font] : Fonts()) {
        font->face_.reset();
        font->lineHeights_.clear();
        font->ascents_.clear();
    }
    Faces().clear();
}

int Font::OpenFaceCount() {
    int count = 0;
    for (const auto& [key, weak] : Faces())
        if (auto face = weak.lock()) count += static_cast<int>(face->slots.size());
    return count;
}

int Font::LoadedFileCount() {
    int count = 0;
    for (const auto& [path, weak] : Files())
        if (!weak.expired()) ++count;
    return count;
}

int Font::MeasuredTextCount() {
    size_t count = 0;
    for (const auto& [key, weak] : Faces())
        if (auto face = weak.lock())
            for (const auto& [size, widths] : face->widths) count += widths.size();
    return static_cast<int>(count);
}

FontFace* Font::Face() {
    if (file_.empty() || !EnsureTtf()) return nullptr;
    if (!face_) {
        auto& weak = Faces()[{file_, faceIndex_}];
        face_ = weak.lock();
        if (!face_) {
            auto& weakFile = Files()[file_];
            auto file = weakFile.lock();
            if (!file) {
                file = std::make_shared<FontFile>(file_);
                weakFile = file;
            }
            face_ = std::make_shared<FontFace>(std::move(file), faceIndex_);
            weak = face_;
        }
    }
    return face_->failed ? nullptr : face_.get();
}

_TTF_Font* Font::Handle(int pixelSize, bool bold) {
    FontFace* face = Face();
    return face ? face->Acquire(std::clamp(pixelSize, 1, 512), bold) : nullptr;
}

int Font::LineHeight(int pixelSize) {
    if (auto it = lineHeights_.find(pixelSize); it != lineHeights_.end()) return it->second;
    FontFace* face = Face();
    TTF_Font* f = face ? face->Acquire(std::clamp(pixelSize, 1, 512), false, true) : nullptr;
    if (!f) return pixelSize;
    return lineHeights_[pixelSize] = TTF_FontLineSkip(f);
}

int Font::Ascent(int pixelSize) {
    if (auto it = ascents_.find(pixelSize); it != ascents_.end()) return it->second;
    FontFace* face = Face();
    TTF_Font* f = face ? face->Acquire(std::clamp(pixelSize, 1, 512), false, true) : nullptr;
    if (!f) return pixelSize;
    return ascents_[pixelSize] = TTF_FontAscent(f);
}

int Font::MeasureWidth(std::string_view utf8, int pixelSize, bool bold) {
    FontFace* face = Face();
    if (!face || utf8.empty()) return 0;
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto& widths = face->WidthsAt(pixelSize, bold);
    if (auto it = widths.find(utf8); it != widths.end()) return it->second;
    TTF_Font* f = face->Acquire(pixelSize, bold);
    if (!f) return 0;
    int w = 0, h = 0;
    std::string s(utf8);
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
    if (widths.size() >= FontFace::kMaxWidths) widths.clear();
    widths.emplace(std::move(s), w);
    return w;
}

bool Font::HasGlyphs(std::string_view utf8) {
    TTF_Font* f = Handle(16);
    if (!f) return false;
    for (size_t i = 0; i < utf8.size();) {
        const uint32_t cp = DecodeUtf8(utf8, i);
        if (cp == ' ' || cp == '\n') continue;
        if (!TTF_GlyphIsProvided32(f, cp)) return false;
    }
    return true;
}

std::vector<Font::Line> Font::Wrap(std::string_view utf8, int pixelSize, int maxWidth, bool bold) {
    std::vector<Line> lines;
    size_t start = 0;
    while (true) {
        const size_t nl = utf8.find('\n', start);
        const std::string_view para = utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (maxWidth <= 0) {
            lines.push_back({std::string(para), MeasureWidth(para, pixelSize, bold)});
        } else {
            // Tokens: runs of non-space Latin characters, single CJK characters, single spaces. A
            // closing mark joins the token before it and an opening one the token after it, so
            // neither is left alone at the edge of a line.
            std::vector<std::string> tokens;
            bool lastStandsAlone = true;
            bool lastOpens = false;
            for (size_t i = 0; i < para.size();) {
                const size_t at = i;
                const uint32_t cp = DecodeUtf8(para, i);
                const bool alone = cp == ' ' || IsCjk(cp);
                const bool joinsPrevious = !tokens.empty() && (lastOpens || (MustNotStartLine(cp) && tokens.back() != " "));
                if (!joinsPrevious && (alone || lastStandsAlone)) tokens.emplace_back();
                tokens.back() += para.substr(at, i - at);
                lastStandsAlone = alone;
                lastOpens = MustNotEndLine(cp);
            }
            std::string current;
            auto flush = [&] {
                while (!current.empty() && current.back() == ' ') current.pop_back();
                lines.push_back({current, MeasureWidth(current, pixelSize, bold)});
                current.clear();
            };
            for (const std::string& tok : tokens) {
                if (current.empty() && tok == " ") continue;
                const std::string trial = current + tok;
                if (MeasureWidth(trial, pixelSize, bold) <= maxWidth) {
                    current = trial;
                    continue;
                }
                if (!current.empty()) flush();
                if (tok == " ") continue;
                if (MeasureWidth(tok, pixelSize, bold) <= maxWidth) {
                    current = tok;
                    continue;
                }
                // Split an over-long word between characters.
                for (size_t i = 0; i < tok.size();) {
                    const size_t at = i;
                    const uint32_t cp = DecodeUtf8(tok, i);
                    const std::string ch = tok.substr(at, i - at);
                    if (!current.empty() && MeasureWidth(current + ch, pixelSize, bold) > maxWidth) {
                        // A closing mark takes the character before it along to the new line.
                        std::string carried;
                        if (MustNotStartLine(cp)) {
                            size_t last = current.size() - 1;
                            while (last > 0 && (static_cast<unsigned char>(current[last]) & 0xC0) == 0x80) --last;
                            if (last > 0) {
                                carried = current.substr(last);
                                current.resize(last);
                            }
                        }
                        flush();
                        current = carried;
                    }
                    current += ch;
                }
            }
            flush();
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

std::shared_ptr<Texture> Font::RenderLine(std::string_view utf8, int pixelSize, bool bold) {
    TTF_Font* f = Handle(pixelSize, bold);
    if (!f || utf8.empty()) return nullptr;
    const std::string s(utf8);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    return Texture::FromSurface(surface, s);
}

}  // namespace engine
