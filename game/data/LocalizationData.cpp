/*
 * Loads the localization asset, keeps the one shared copy and picks the language at start-up.
 * FromText() turns the asset text into fields and, when the texts are given as JSON, into ready
 * records; Instance() stores the result for later calls. The texts live either as JSON text or as
 * parsed records, and a revision number tells readers when they were replaced. Language choice
 * changes the shared asset first and then schedules a refresh of the text components.
 */
#include "game/data/LocalizationData.h"

#include <atomic>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/DelayedCall.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StringUtil.h"
#include "engine/platform/Prefs.h"
#include "game/data/DLocalization.h"
#include "game/data/LocaleProvider.h"
#include "game/data/LocalizationDataList.h"
#include "game/data/MaterialPresetData.h"

namespace DRUV_table::Localization {

namespace {

// Owns the shared asset. Pointers handed out by Instance() end with the next SetInstance(), which
// destroys the asset held here.
std::unique_ptr<LocalizationData>& Loaded() {
    static std::unique_ptr<LocalizationData> asset;
    return asset;
}

// The first value is 1, so 0 stays the mark of an asset that never received texts.
uint64_t NextRevision() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

bool ListsIgnoringCase(const std::vector<std::string>& codes, const std::string& code) {
    const std::string wanted = engine::StringUtil::ToUpperInvariant(code);
    for (const auto& c : codes)
        if (engine::StringUtil::ToUpperInvariant(c) == wanted) return true;
    return false;
}

std::vector<std::string> ReadTextList(const nlohmann::ordered_json& value) {
    std::vector<std::string> out;
    if (!value.is_array()) return out;
    // An element that is not text becomes an empty one instead of being dropped, because fonts are
    // matched to languages by index: ["a", null, "b"] gives "a", "", "b".
    for (const auto& v : value) out.push_back(v.is_string() ? v.get<std::string>() : std::string());
    return out;
}

}  // namespace

LocalizationData* LocalizationData::Instance() {
    if (Loaded()) return Loaded().get();
    const auto text = engine::Resources::LoadText(ResourceName);
    if (!text) {
        engine::Log::Error("LocalizationData를 Resources 폴더에서 찾을 수 없습니다.");
        return nullptr;
    }
    std::string error;
    Loaded() = FromText(*text, &error);
    if (!Loaded()) {
        engine::Log::Error("LocalizationData를 읽을 수 없습니다: " + error);
        return nullptr;
    }
    return Loaded().get();
}

void LocalizationData::SetInstance(std::unique_ptr<LocalizationData> asset) { Loaded() = std::move(asset); }

std::unique_ptr<LocalizationData> LocalizationData::FromText(std::string_view text, std::string* error) {
    // Malformed JSON and the checks below both report by throwing; the outer catch turns that into
    // null plus a message.
    try {
        // The asset object holds the text table one level down (see DLocalization's limit).
        if (!engine::JsonNestingWithin(text, 9)) throw std::runtime_error("the asset nests deeper than a text table");
        // One pass: the texts go straight into their records, the other fields are kept as read.
        LocalizationAssetFields fields = LocalizationAssetFields::Read(text);
        if (!fields.isObject) throw std::runtime_error("the asset is not a JSON object");
        auto asset = std::make_unique<LocalizationData>();
        asset->LanguagesIsoCode = ReadTextList(fields.languages);
        asset->FontAsset = ReadTextList(fields.fonts);
        if (!fields.materials.is_null()) {
            // The game never reads the materials for its texts: a malformed field stays empty.
            try {
                // The captured field is written back to text because the preset reader takes text.
                // Its own try keeps a bad Materials field from rejecting the whole asset.
                asset->Materials = MaterialPresetData::ReadLanguageMaterials(fields.materials.dump());
            } catch (const std::exception& e) {
                asset->Materials.clear();
                engine::Log::Warning(std::string("[LocalizationData] Materials 필드를 읽을 수 없어 기본값으로 둡니다: ") + e.what());
            }
        }
        if (fields.currentLanguage.is_string()) asset->CurrentLanguage = fields.currentLanguage.get<std::string>();
        // With neither form present, or a null DataListJson, nothing is stored and HasDataList()
        // stays false.
        if (fields.dataList == LocalizationAssetFields::DataList::Text) {
            asset->SetDataListJson(std::move(fields.dataListText));
        } else if (fields.dataList == LocalizationAssetFields::DataList::Table) {
            // Kept as read: the text cache uses these records without parsing again; the JSON
            // text is written out from the asset text on demand.
            asset->dataListJson_.clear();
            asset->parsed_ = std::move(fields.table);
            asset->assetText_.assign(text.begin(), text.end());
            asset->revision_ = NextRevision();
        }
        return asset;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

const std::string& LocalizationData::DataListJson() const {
    // Only records read from the asset lead here, so the asset text is known to hold a
    // DataListJson member and find() succeeds. The result is cached for later calls.
    if (dataListJson_.empty() && parsed_) {
        const auto doc = nlohmann::ordered_json::parse(assetText_);
        dataListJson_ = doc.find("DataListJson")->dump();
    }
    return dataListJson_;
}

void LocalizationData::SetDataListJson(std::string json) {
    dataListJson_ = std::move(json);
    // The old records and their source text must go with the old JSON, or ParsedDataList() would
    // still return the previous texts.
    parsed_.reset();
    assetText_.clear();
    revision_ = NextRevision();
}

void LocalizationData::ChangeLanguage(const std::string& isoCode) {
    for (const auto& code : LanguagesIsoCode) {
        // The match is exact, so "ko" is refused when the list holds "KO", and a refused code
        // leaves the current language as it was. Saving the choice and refreshing the texts are
        // left to the caller.
        if (code == isoCode) {
            CurrentLanguage = isoCode;
            return;
        }
    }
    engine::Log::Error("언어 '" + isoCode + "'가 LanguagesIsoCode에 존재하지 않습니다.");
}

void LocalizationData::AutoInitializeLanguage() {
    LocalizationData* asset = Instance();
    if (!asset || asset->LanguagesIsoCode.empty()) return;

    std::string chosen;
    const std::string saved = engine::Prefs::GetString(SelectedLanguagePref, "");
    // A saved code that is no longer listed is passed over in favour of the device language.
    if (!saved.empty() && ListsIgnoringCase(asset->LanguagesIsoCode, saved)) {
        chosen = saved;
    } else {
        const std::string device = Locale::LocaleProvider::SharedInstance().GetLanguageCode();
        if (!ListsIgnoringCase(asset->LanguagesIsoCode, device)) {
            // This last resort is set without looking it up in the list.
            asset->CurrentLanguage = "EN";
            DelayedRefreshComponent();
            return;
        }
        chosen = device;
    }
    // The lookup ignored case, so the code is stored in upper case whatever its source: a saved
    // "ko" becomes "KO".
    asset->CurrentLanguage = engine::StringUtil::ToUpperInvariant(chosen);
    DelayedRefreshComponent();
}

void LocalizationData::RegisterStartupHook() {
    engine::SceneManager::AddStartupHook(engine::StartupPhase::AfterFirstSceneLoad, &AutoInitializeLanguage);
}

void LocalizationData::DelayedRefreshComponent() {
    engine::DelayedCalls::Schedule([] { Locale::DLocalization::RefreshComponent(); }, 0.0, 0.0, nullptr,
                                   /*realtime=*/true);
}

}  // namespace DRUV_table::Localization
