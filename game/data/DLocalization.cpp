#include "game/data/DLocalization.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/render/Font.h"
#include "game/data/BaseTextFont.h"
#include "game/data/LocalizationData.h"
#include "game/data/LocalizationDataList.h"
#include "game/data/LocalizationDto.h"
#include "game/data/LocalizationText.h"
#include "game/data/TableRowBinder.h"

namespace DRUV_table::Locale {

namespace {

using Json = nlohmann::ordered_json;
using Localization::LocalizationData;
using Localization::LocalizationDto;

struct TextCache {
    std::optional<std::unordered_map<std::string, LocalizationDto>> map;
    std::optional<uint64_t> revision;  // revision of the text the map was built from
};

TextCache& Cache() {
    static TextCache cache;
    return cache;
}

// Member of `obj` named `name`: exact case first, else ignoring case; the last such member counts.
const Json* FindMember(const Json& obj, std::string_view name) {
    const Json* exact = nullptr;
    const Json* loose = nullptr;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (it.key() == name) {
            exact = &it.value();
        } else if (engine::StringUtil::EqualsOrdinalIgnoreCase(it.key(), name)) {
            loose = &it.value();
        }
    }
    return exact ? exact : loose;
}

LocalizationDto ReadDto(const Json& value) {
    LocalizationDto dto;
    if (value.is_null()) return dto;
    if (!value.is_object()) throw std::runtime_error("an entry is not a JSON object");
    const Json* locales = FindMember(value, "Locales");
    if (!locales || locales->is_null()) return dto;
    if (!locales->is_array()) throw std::runtime_error("\"Locales\" is not a JSON array");
    dto.Locales.reserve(locales->size());
    for (const Json& pair : *locales) {
        if (pair.is_null()) continue;
        if (!pair.is_object()) throw std::runtime_error("a language pair is not a JSON object");
        std::string key, text;
        if (const Json* k = FindMember(pair, "Key")) key = DataTable::TableRowBinder::ReadText(*k);
        if (const Json* v = FindMember(pair, "Value")) text = DataTable::TableRowBinder::ReadText(*v);
        dto.Locales.emplace_back(std::move(key), std::move(text));
    }
    return dto;
}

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

std::string DLocalization::CurrentLanguage() {
    LocalizationData* asset = LocalizationData::Instance();
    return asset ? NormalizeLanguageCode(asset->CurrentLanguage) : std::string("EN");
}

bool DLocalization::IsInitialized() {
    LocalizationData* asset = LocalizationData::Instance();
    return asset && !asset->CurrentLanguage.empty();
}

Localization::LocalizationData* DLocalization::GetLocalizationData() { return LocalizationData::Instance(); }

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
    const auto& map = *Cache().map;
    const auto it = map.find(id);
    if (it == map.end()) {
        engine::Log::Warning("[DLocalization] 번역 키를 찾을 수 없음 - stringId: " + id +
                             ", isoCode: " + std::string(isoCode));
        return id;
    }
    for (const auto& pair : it->second.Locales) {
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
    asset->ChangeLanguage(code);
    RefreshComponent();
    Localization::BaseTextFont::ForceRefreshAllFonts();
    OnLanguageChanged.Invoke(code);
}

void DLocalization::RefreshComponent() {
    const std::string language = CurrentLanguage();
    if (language.empty()) {
        engine::Log::Warning("[DLocalization] RefreshComponent: CurrentLanguage가 null이거나 비어있습니다.");
        return;
    }
    for (Localization::BaseTextFont* text : Localization::BaseTextFont::AllInstances()) {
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
    if (cache.revision == asset->DataListRevision()) return cache.map.has_value();

    if (cache.map) cache.map->clear();
    cache.map.reset();
    cache.revision = asset->DataListRevision();
    try {
        // The asset's own parse when it has one (the asset checked its nesting); text given as
        // text is parsed here. Entry, "Locales", language pair: a text table needs three levels;
        // a malformed entry a few more (it is left out alone), nothing near this deep.
        const auto parsed = asset->ParsedDataList();
        if (!parsed && !engine::JsonNestingWithin(asset->DataListJson(), kMaxTextDepth))
            throw std::runtime_error("the texts nest deeper than a text table");
        const Json text = parsed ? Json() : Json::parse(asset->DataListJson());
        const Json& doc = parsed ? parsed->doc : text;
        if (doc.is_null()) {
            engine::Log::Error("[DLocalization] JSON 파싱 결과가 null입니다.");
            return false;
        }
        if (!doc.is_object()) throw std::runtime_error("the texts are not a JSON object");
        std::unordered_map<std::string, LocalizationDto> map;
        map.reserve(doc.size());
        // One malformed entry is left out; the others stay.
        std::vector<std::string> skipped;
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            try {
                map[it.key()] = ReadDto(it.value());
            } catch (const std::exception&) {
                skipped.push_back(it.key());
            }
        }
        if (!skipped.empty()) {
            std::string keys;
            for (size_t i = 0; i < skipped.size() && i < 5; ++i) keys += (i ? ", " : "") + skipped[i];
            if (skipped.size() > 5) keys += ", ...";
            engine::Log::Error("[DLocalization] 형식이 잘못된 텍스트 " + std::to_string(skipped.size()) +
                               "개를 건너뜁니다: " + keys);
        }
        cache.map = std::move(map);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[DLocalization] LocalizationData JSON 파싱 오류: ") + e.what());
        return false;
    }
}

void DLocalization::InvalidateCache() {
    Cache().map.reset();
    Cache().revision.reset();
}

void DLocalization::ForceRefreshCache() {
    InvalidateCache();
    EnsureCache();
}

}  // namespace DRUV_table::Locale
