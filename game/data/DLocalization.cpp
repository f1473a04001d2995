/*
 * Looks up translated texts and language fonts in the localization asset and carries out language
 * changes. Lookups go through one shared cache of parsed records, which EnsureCache rebuilds when
 * the asset's revision number differs from the one last read. A failed lookup logs a warning or
 * falls back to the string id, so the screen shows a key and not a blank. ChangeLanguage updates
 * the asset first, then refreshes the registered components, and raises its event last.
 */
#include "game/data/DLocalization.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/render/Font.h"
#include "game/data/BaseTextFont.h"
#include "game/data/LocalizationData.h"
#include "game/data/LocalizationDataList.h"
#include "game/data/LocalizationText.h"

namespace DRUV_table::Locale {

namespace {

using Localization::LocalizationData;
using Localization::LocalizationDataList;

// An empty revision means nothing was read yet; a revision with a null map means that reading it
// failed.
struct TextCache {
    // The records of the asset's texts (shared with the asset when it read them itself).
    std::shared_ptr<const LocalizationDataList> map;
    std::optional<uint64_t> revision;  // revision of the text the map was built from
};

// The one cache behind all lookups. It has no lock, so lookups and invalidation belong on one
// thread.
TextCache& Cache() {
    static TextCache cache;
    return cache;
}

// Turns a backslash followed by "n" into a real line break: the four characters a, \, n, b become
// three. Other backslashes are copied as they are, including one at the very end.
std::string ReplaceEscapedNewlines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::string DLocalization::NormalizeLanguageCode(std::string_view code) {
    return code.empty() ? std::string("EN") : engine::StringUtil::ToUpperInvariant(code);
}

// The result is never empty, so it cannot tell whether a language has been set; IsInitialized
// answers that from the raw field.
std::string DLocalization::CurrentLanguage() {
    LocalizationData* asset = LocalizationData::Instance();
    return asset ? NormalizeLanguageCode(asset->CurrentLanguage) : std::string("EN");
}

bool DLocalization::IsInitialized() {
    LocalizationData* asset = LocalizationData::Instance();
    return asset && !asset->CurrentLanguage.empty();
}

Localization::LocalizationData* DLocalization::GetLocalizationData() { return LocalizationData::Instance(); }

// An empty id gives an empty string. Any other failure gives back the id itself: no language code,
// no cache, an unknown key, or a language that is absent or blank.
std::string DLocalization::GetLanguageString(std::string_view stringId, std::string_view isoCode) {
    if (stringId.empty()) {
        engine::Log::Warning("[DLocalization] GetLanguageString: stringId가 null이거나 비어있습니다.");
        return {};
    }
    const std::string id(stringId);
    if (isoCode.empty()) {
        engine::Log::Warning("[DLocalization] GetLanguageString: isoCode가 null이거나 비어있습니다.");
        return id;
    }
    const std::string wanted = NormalizeLanguageCode(isoCode);
    if (!EnsureCache()) {
        engine::Log::Warning("[DLocalization] 캐시 생성 실패 - stringId: " + id + ", isoCode: " + std::string(isoCode));
        return id;
    }
    // Refers into the cached records, which stay in place for the rest of this call because
    // nothing below rebuilds the cache.
    const auto& map = Cache().map->entries;
    const auto it = map.find(id);
    if (it == map.end()) {
        engine::Log::Warning("[DLocalization] 번역 키를 찾을 수 없음 - stringId: " + id +
                             ", isoCode: " + std::string(isoCode));
        return id;
    }
    for (const auto& pair : it->second.dto.Locales) {
        // Both sides are upper-cased, so "ko" in the data matches a request for "KO". The first
        // matching entry decides, even when its text is blank.
        if (engine::StringUtil::ToUpperInvariant(pair.Key) != wanted) continue;
        if (pair.Value.empty()) return id;
        return ReplaceEscapedNewlines(pair.Value);
    }
    return id;
}

std::string DLocalization::GetCurrentLanguageString(std::string_view stringId) {
    return GetLanguageString(stringId, CurrentLanguage());
}

std::string DLocalization::GetFontAsset(std::string_view isoCode) {
    if (isoCode.empty()) return {};
    const std::string code(isoCode);
    LocalizationData* asset = LocalizationData::Instance();
    // Empty lists are walked: a listed language without a font logs both lines below.
    if (!asset) {
        engine::Log::Warning("[DLocalization] GetFontAsset - LocalizationData 또는 FontAsset이 null - isoCode: " + code);
        return {};
    }
    const std::string wanted = NormalizeLanguageCode(isoCode);
    for (size_t i = 0; i < asset->LanguagesIsoCode.size(); ++i) {
        // The two lists are parallel: the font of language i is at index i, and the font list may
        // be shorter. After a match without a font the walk goes on, so a later duplicate of the
        // code can still supply one.
        if (NormalizeLanguageCode(asset->LanguagesIsoCode[i]) != wanted) continue;
        if (i < asset->FontAsset.size() && !asset->FontAsset[i].empty()) return asset->FontAsset[i];
        engine::Log::Warning("[DLocalization] GetFontAsset - 폰트 에셋이 null - isoCode: " + code +
                             ", index: " + std::to_string(i));
    }
    engine::Log::Warning("[DLocalization] GetFontAsset - 언어를 찾을 수 없음 - isoCode: " + code);
    return {};
}

std::string DLocalization::GetFontAsset() { return GetFontAsset(CurrentLanguage()); }

std::shared_ptr<engine::Font> DLocalization::ResolveFont(const std::string& fontName) {
    // An empty name, as GetFontAsset returns on failure, leads to the default font here.
    return fontName.empty() ? engine::Font::Default() : engine::Font::Get(fontName);
}

void DLocalization::ChangeLanguage(std::string_view isoCode) {
    if (isoCode.empty()) {
        engine::Log::Warning("[DLocalization] ChangeLanguage: isoCode가 null이거나 비어있습니다.");
        return;
    }
    const std::string code = NormalizeLanguageCode(isoCode);
    LocalizationData* asset = LocalizationData::Instance();
    if (!asset) {
        engine::Log::Warning("[DLocalization] LocalizationData가 null입니다.");
        return;
    }
    // Must come before the refresh, because RefreshComponent reads the language back from the
    // asset.
    asset->ChangeLanguage(code);
    RefreshComponent();
    Localization::BaseTextFont::ForceRefreshAllFonts();
    // Raised after the font event on purpose of order: HandleFontChanged re-applies each
    // component's stored language, and HandleLanguageChanged then moves that to the new code.
    OnLanguageChanged.Invoke(code);
}

void DLocalization::RefreshComponent() {
    const std::string language = CurrentLanguage();
    if (language.empty()) {
        engine::Log::Warning("[DLocalization] RefreshComponent: CurrentLanguage가 null이거나 비어있습니다.");
        return;
    }
    for (Localization::BaseTextFont* text : Localization::BaseTextFont::AllInstances()) {
        // Texts that are inactive are passed over; BaseTextFont compares languages in OnEnable and
        // catches up there.
        if (!text->IsAlive() || !text->gameObject()->activeInHierarchy()) continue;
        text->SetFont(language);
        text->SetMaterial(language);
        text->RefreshDynamicText(language);
    }
    for (Localization::LocalizationText* text : Localization::LocalizationText::AllInstances()) {
        if (!text->IsAlive()) continue;
        text->SetFont(language);
        text->SetMaterial(language);
        text->RefreshText(language);
    }
}

namespace {
constexpr int kMaxTextDepth = 8;
}  // namespace

// Returns true only when a readable map is in place, which is what lets GetLanguageString
// dereference it without a further check.
bool DLocalization::EnsureCache() {
    LocalizationData* asset = LocalizationData::Instance();
    if (!asset) {
        engine::Log::Warning("[DLocalization] LocalizationData가 null입니다.");
        return false;
    }
    if (!asset->HasDataList()) {
        engine::Log::Warning("[DLocalization] LocalizationData.DataListJson이 비어있습니다.");
        return false;
    }
    TextCache& cache = Cache();
    // A text that could not be read stays unread until it changes: one log line, not one per lookup.
    if (cache.revision == asset->DataListRevision()) return cache.map != nullptr;

    cache.map.reset();
    // Recorded before the read, so a failure below is remembered too and the same text is not
    // parsed again at the next lookup.
    cache.revision = asset->DataListRevision();
    try {
        // The asset's own records when it read the texts itself (the asset checked its nesting);
        // text given as text is read here. Entry, "Locales", language pair: a text table needs
        // three levels; a malformed entry a few more (it is left out alone), nothing near this deep.
        std::shared_ptr<const LocalizationDataList> table = asset->ParsedDataList();
        if (!table) {
            // Checked ahead of the read, so text that nests too deeply is refused before
            // LocalizationDataList::Read sees it.
            if (!engine::JsonNestingWithin(asset->DataListJson(), kMaxTextDepth))
                throw std::runtime_error("the texts nest deeper than a text table");
            table = std::make_shared<const LocalizationDataList>(LocalizationDataList::Read(asset->DataListJson()));
        }
        // A JSON null is logged and refused here; any other shape that is not an object throws to
        // the handler below. Both leave the map null.
        if (table->shape == LocalizationDataList::Shape::Null) {
            engine::Log::Error("[DLocalization] JSON 파싱 결과가 null입니다.");
            return false;
        }
        if (table->shape != LocalizationDataList::Shape::Object)
            throw std::runtime_error("the texts are not a JSON object");
        // One malformed entry is left out; the others stay.
        const std::vector<std::string>& skipped = table->skipped;
        if (!skipped.empty()) {
            std::string keys;
            // Names at most five entries: with seven skipped, the line gives the count 7, five
            // keys and then ", ...".
            for (size_t i = 0; i < skipped.size() && i < 5; ++i) keys += (i ? ", " : "") + skipped[i];
            if (skipped.size() > 5) keys += ", ...";
            engine::Log::Error("[DLocalization] 형식이 잘못된 텍스트 " + std::to_string(skipped.size()) +
                               "개를 건너뜁니다: " + keys);
        }
        cache.map = std::move(table);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[DLocalization] LocalizationData JSON 파싱 오류: ") + e.what());
        return false;
    }
}

// Clears the revision along with the map. With the map alone cleared, EnsureCache would take the
// unchanged revision for a failed read and keep refusing.
void DLocalization::InvalidateCache() {
    Cache().map.reset();
    Cache().revision.reset();
}

void DLocalization::ForceRefreshCache() {
    InvalidateCache();
    EnsureCache();
}

}  // namespace DRUV_table::Locale
