/*
 * Reads the text table, alone or as part of the localization asset, in one streaming pass that
 * builds no JSON tree for the texts. The parser sends its events to Reader: key() picks the target
 * of the coming value, Value() stores it or opens a frame, and Close() completes pairs and
 * entries. TakeTable() then hands the table over and lists the ids of malformed entries
 * separately. Syntax errors leave both Read() functions as exceptions.
 */
#include "game/data/LocalizationDataList.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/StringUtil.h"

namespace DRUV_table::Localization {

namespace {

using Json = nlohmann::ordered_json;

// A member looked up by name: the exact name wins, else the last distinct member named so
// ignoring case; a repeated name is reset in place, so the last value counts.
template <class T>
struct Member {
    std::optional<T> exact;
    std::vector<std::pair<std::string, T>> loose;

    void Reset() {
        exact.reset();
        loose.clear();
    }
    // The slot a member named `key` fills; null when the name is another.
    T* Slot(std::string& key, std::string_view name) {
        // emplace() discards an earlier value, so a repeated exact name starts from an empty one.
        if (key == name) return &exact.emplace();
        // The key is still unmoved when null is returned, which lets key() try the same name first
        // as "Key" and then as "Value".
        if (!engine::StringUtil::EqualsOrdinalIgnoreCase(key, name)) return nullptr;
        for (auto& [k, v] : loose) {
            if (k == key) {
                v = T{};
                return &v;
            }
        }
        // Growth may move the other slots, so only the pointer returned last may be used.
        loose.emplace_back(std::move(key), T{});
        return &loose.back().second;
    }
    // For the names "KEY", "key", "KEY" the third resets the first slot in place, and "key" is
    // chosen because it is still last. One exact "Key" would beat both, wherever it stands.
    T* Chosen() { return exact ? &*exact : loose.empty() ? nullptr : &loose.back().second; }
};

// A language pair's "Key" or "Value" read as a text cell: a text, null as empty, a flag as
// "True"/"False", a number as written; anything else makes the entry malformed.
struct Cell {
    std::string text;
    bool malformed = false;
};

// An entry's "Locales" member.
struct Locales {
    enum class Kind : uint8_t { Null, Array, Other } kind = Kind::Null;
    // Kept per spelling, so a bad "locales" does no harm when an exact "Locales" is also present.
    bool malformed = false;  // an element or a cell was not what a text table holds
    std::vector<SerializablePair<std::string, std::string>> pairs;
};

enum class Kind : uint8_t { Null, Flag, Number, String, Object, Array };

// Where the next value goes.
enum class Target : uint8_t {
    AssetRoot,
    TextsRoot,
    AssetField,  // captured whole into `field_`
    DataList,
    Capture,
    EntryValue,
    LocalesMember,
    LocalesElement,
    PairCell,
    Ignore,
};

// The open containers.
enum class Frame : uint8_t { Asset, Texts, Entry, Locales, Pair, Capture, Skip };

bool IsContainer(Kind kind) { return kind == Kind::Object || kind == Kind::Array; }

// A stack machine over parser events. Each container that opens pushes one frame, even when its
// content is ignored, and its end event pops one, so frames_ mirrors the nesting of the input.
class Reader {
public:
    Reader(Target root, LocalizationAssetFields* asset) : root_(root), asset_(asset) {}

    // The table read, the malformed entries left out.
    LocalizationDataList TakeTable() {
        // Moves the table out, so call this once, after parsing has finished.
        LocalizationDataList out = std::move(table_);
        bool anyMalformed = false;
        for (const auto& [id, entry] : out.entries) anyMalformed |= entry.malformed;
        if (anyMalformed) {
            // Sorting by order lists the skipped ids as they first appeared in the input, whatever
            // order the map iterates in.
            std::vector<std::pair<uint32_t, std::string>> skipped;
            for (auto it = out.entries.begin(); it != out.entries.end();) {
                if (!it->second.malformed) {
                    ++it;
                    continue;
                }
                skipped.emplace_back(it->second.order, it->first);
                it = out.entries.erase(it);
            }
            std::sort(skipped.begin(), skipped.end());
            for (auto& [order, id] : skipped) out.skipped.push_back(std::move(id));
        }
        return out;
    }

    // The parser's events.
    bool null() { return Value(Kind::Null, Json(), nullptr); }
    bool boolean(bool value) { return Value(Kind::Flag, Json(value), nullptr); }
    bool number_integer(Json::number_integer_t value) { return Value(Kind::Number, Json(value), nullptr); }
    bool number_unsigned(Json::number_unsigned_t value) { return Value(Kind::Number, Json(value), nullptr); }
    bool number_float(Json::number_float_t value, const std::string&) {
        return Value(Kind::Number, Json(value), nullptr);
    }
    bool string(std::string& value) { return Value(Kind::String, Json(), &value); }
    bool binary(Json::binary_t&) { return true; }  // never in JSON text
    bool start_object(std::size_t) { return Value(Kind::Object, Json(), nullptr); }
    bool start_array(std::size_t) { return Value(Kind::Array, Json(), nullptr); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(std::string& name) {
        // A key event comes only inside an object, so a frame is open here.
        switch (frames_.back()) {
            case Frame::Asset: Key(name); break;
            case Frame::Texts:
                // Held until the entry closes; keys inside the entry belong to other frames and do
                // not overwrite it.
                entryId_ = std::move(name);
                keyTarget_ = Target::EntryValue;
                break;
            case Frame::Entry:
                locales_ = entry_.Slot(name, "Locales");
                keyTarget_ = locales_ ? Target::LocalesMember : Target::Ignore;
                break;
            case Frame::Pair:
                cell_ = pairKey_.Slot(name, "Key");
                if (!cell_) cell_ = pairValue_.Slot(name, "Value");
                keyTarget_ = cell_ ? Target::PairCell : Target::Ignore;
                break;
            case Frame::Capture:
                // A repeated name returns the existing member, so its last value replaces the
                // earlier one.
                pendingCapture_ = &(*captures_.back())[std::move(name)];
                keyTarget_ = Target::Capture;
                break;
            default: keyTarget_ = Target::Ignore; break;
        }
        return true;
    }
    // Throwing here means that a syntax error cannot pass as a finished, partly filled table.
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        throw error;
    }

private:
    // Asset fields need the exact name, unlike the members of entries and pairs. field_ is read
    // only when the target is AssetField, so the other cases may leave it as it was.
    void Key(const std::string& name) {
        keyTarget_ = Target::AssetField;
        if (name == "LanguagesIsoCode") field_ = &asset_->languages;
        else if (name == "FontAsset") field_ = &asset_->fonts;
        else if (name == "Materials") field_ = &asset_->materials;
        else if (name == "CurrentLanguage") field_ = &asset_->currentLanguage;
        else keyTarget_ = name == "DataListJson" ? Target::DataList : Target::Ignore;
    }

    // Array elements have no key, so the frame alone decides for them; in an object the last key()
    // decides. With no frame open, the value is the root itself.
    Target Next() const {
        if (frames_.empty()) return root_;
        switch (frames_.back()) {
            case Frame::Locales: return Target::LocalesElement;
            case Frame::Skip: return Target::Ignore;
            case Frame::Capture: return captures_.back()->is_array() ? Target::Capture : keyTarget_;
            default: return keyTarget_;
        }
    }

    // text is set only for strings and may be moved from; scalar carries flags and numbers and is
    // null for the other kinds.
    bool Value(Kind kind, Json scalar, std::string* text) {
        switch (Next()) {
            case Target::AssetRoot:
                asset_->isObject = kind == Kind::Object;
                Open(asset_->isObject ? Frame::Asset : Frame::Skip, kind);
                break;
            case Target::DataList:
                // A table given as text is only stored here, not parsed.
                if (kind == Kind::String) {
                    asset_->dataList = LocalizationAssetFields::DataList::Text;
                    asset_->dataListText = std::move(*text);
                    break;
                }
                // Null counts as no table at all. Any other value, even a number, counts as a
                // table, and its shape records what was found.
                asset_->dataList = kind == Kind::Null ? LocalizationAssetFields::DataList::Absent
                                                      : LocalizationAssetFields::DataList::Table;
                [[fallthrough]];
            case Target::TextsRoot:
                // Starting over makes the last of several DataListJson members count, with no
                // entries left from an earlier one.
                table_ = LocalizationDataList{};
                nextOrder_ = 0;
                table_.shape = kind == Kind::Null     ? LocalizationDataList::Shape::Null
                               : kind == Kind::Object ? LocalizationDataList::Shape::Object
                                                      : LocalizationDataList::Shape::Other;
                Open(kind == Kind::Object ? Frame::Texts : Frame::Skip, kind);
                break;
            case Target::AssetField:
                // With the stack empty, the shared code below writes to the asset field itself.
                captures_.clear();
                pendingCapture_ = field_;
                [[fallthrough]];
            case Target::Capture: {
                Json* slot = pendingCapture_;
                // In an array the value gets a new last element; otherwise it goes to the slot set
                // by key() or to the field.
                if (!captures_.empty() && captures_.back()->is_array()) {
                    captures_.back()->emplace_back();
                    slot = &captures_.back()->back();
                }
                // A container is stored empty and filled by the events that follow.
                if (kind == Kind::Object) *slot = Json::object();
                else if (kind == Kind::Array) *slot = Json::array();
                else if (text) *slot = std::move(*text);
                else *slot = std::move(scalar);
                if (IsContainer(kind)) {
                    captures_.push_back(slot);
                    frames_.push_back(Frame::Capture);
                }
                break;
            }
            case Target::EntryValue:
                if (kind == Kind::Object) {
                    entry_.Reset();
                    frames_.push_back(Frame::Entry);
                } else {
                    // A null entry is kept with no texts, while a number, a text or an array makes
                    // the entry malformed.
                    AddEntry({}, /*malformed=*/kind != Kind::Null);
                    Open(Frame::Skip, kind);
                }
                break;
            case Target::LocalesMember:
                locales_->kind = kind == Kind::Null    ? Locales::Kind::Null
                                 : kind == Kind::Array ? Locales::Kind::Array
                                                       : Locales::Kind::Other;
                Open(kind == Kind::Array ? Frame::Locales : Frame::Skip, kind);
                break;
            case Target::LocalesElement:
                if (kind == Kind::Object) {
                    pairKey_.Reset();
                    pairValue_.Reset();
                    frames_.push_back(Frame::Pair);
                } else {
                    // A null element adds no pair and does no harm; any other element that is not
                    // an object spoils the list.
                    if (kind != Kind::Null) locales_->malformed = true;
                    Open(Frame::Skip, kind);
                }
                break;
            case Target::PairCell:
                switch (kind) {
                    case Kind::String: cell_->text = std::move(*text); break;
                    case Kind::Null: break;
                    case Kind::Flag: cell_->text = scalar.get<bool>() ? "True" : "False"; break;
                    // The text comes from the parsed value: 7 gives "7" and 1.50 gives "1.5".
                    case Kind::Number: cell_->text = scalar.dump(); break;
                    default: cell_->malformed = true; break;
                }
                // A container in a cell still needs its frame, so that its end event pops the
                // right one.
                Open(Frame::Skip, kind);
                break;
            case Target::Ignore: Open(Frame::Skip, kind); break;
        }
        return true;
    }

    // Opens a container value as `frame`; a scalar opens nothing.
    void Open(Frame frame, Kind kind) {
        if (IsContainer(kind)) frames_.push_back(frame);
    }

    bool Close() {
        const Frame frame = frames_.back();
        frames_.pop_back();
        if (frame == Frame::Capture) {
            captures_.pop_back();
        } else if (frame == Frame::Entry) {
            // Decided only now, because a later member could still have been the exact "Locales".
            // A missing or null member gives an entry without texts, not a malformed one.
            Locales* chosen = entry_.Chosen();
            LocalizationDto dto;
            bool malformed = false;
            if (chosen && chosen->kind == Locales::Kind::Array) {
                malformed = chosen->malformed;
                if (!malformed) dto.Locales = std::move(chosen->pairs);
            } else if (chosen && chosen->kind == Locales::Kind::Other) {
                malformed = true;
            }
            AddEntry(std::move(dto), malformed);
        } else if (frame == Frame::Pair) {
            Cell* key = pairKey_.Chosen();
            Cell* value = pairValue_.Chosen();
            // One bad cell marks the whole list and with it the entry. A missing cell is just
            // empty: {"Key": "KO"} gives the pair "KO" and "".
            if ((key && key->malformed) || (value && value->malformed)) {
                locales_->malformed = true;
            } else {
                locales_->pairs.emplace_back(key ? std::move(key->text) : std::string(),
                                             value ? std::move(value->text) : std::string());
            }
        }
        return true;
    }

    void AddEntry(LocalizationDto dto, bool malformed) {
        // A repeated id keeps its first position but takes the last content and the last malformed
        // flag. For the ids A, B, A the orders are A 0 and B 1, and A holds its second value.
        auto [it, added] = table_.entries.try_emplace(std::move(entryId_));
        if (added) it->second.order = nextOrder_++;
        it->second.dto = std::move(dto);
        it->second.malformed = malformed;
    }

    Target root_;
    // Null when a table is read alone; the targets that use it are reached only from AssetRoot.
    LocalizationAssetFields* asset_;
    std::vector<Frame> frames_;
    Target keyTarget_ = Target::Ignore;

    Json* field_ = nullptr;
    // The captured containers still open, innermost last. A parent receives nothing new while its
    // child is open, so growth cannot move a container that is on this stack.
    std::vector<Json*> captures_;
    Json* pendingCapture_ = nullptr;

    LocalizationDataList table_;
    uint32_t nextOrder_ = 0;
    std::string entryId_;
    Member<Locales> entry_;
    Locales* locales_ = nullptr;
    Member<Cell> pairKey_, pairValue_;
    Cell* cell_ = nullptr;
};

}  // namespace

LocalizationDataList LocalizationDataList::Read(std::string_view json) {
    Reader reader(Target::TextsRoot, nullptr);
    // The result needs no check: the handlers return true and errors are thrown.
    Json::sax_parse(json.begin(), json.end(), &reader);
    return reader.TakeTable();
}

LocalizationAssetFields LocalizationAssetFields::Read(std::string_view text) {
    LocalizationAssetFields fields;
    Reader reader(Target::AssetRoot, &fields);
    Json::sax_parse(text.begin(), text.end(), &reader);
    // The other forms leave fields.table null; texts given as a string travel in dataListText.
    if (fields.dataList == DataList::Table) fields.table = std::make_shared<LocalizationDataList>(reader.TakeTable());
    return fields;
}

}  // namespace DRUV_table::Localization
