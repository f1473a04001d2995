/*
 * Holds the document database's dynamic value and its map of named fields, which nest in each
 * other to form a document tree. The map keeps its fields in insertion order in entries_ and, once
 * it is large enough, a second lookup index_ from key to position. Lookup, replacement, removal
 * and map equality all go through IndexOf, so index_ must match entries_ whenever a method
 * returns. Values compare by content, recursing through arrays and maps, but are destroyed with a
 * work list instead of recursion.
 */
#include "engine/cloud/Value.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace engine::cloud {

// Goes through Set, so a key listed twice keeps its first position and takes the last value.
FieldMap::FieldMap(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) Set(e.first, e.second);
}

namespace {
// Up to this many fields a walk is quicker than keeping an index.
constexpr size_t kIndexFrom = 16;
}  // namespace

// Returns entries_.size() when the key is missing; callers test for that. An empty index_ means
// "walk the entries", not "no fields".
size_t FieldMap::IndexOf(std::string_view key) const {
    if (!index_.empty()) {
        const auto it = index_.find(key);
        return it == index_.end() ? entries_.size() : it->second;
    }
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].first == key) return i;
    return entries_.size();
}

// Below 16 entries the index stays empty, so removing one field from a map of 16 returns it to
// walking.
void FieldMap::RebuildIndex() {
    index_.clear();
    if (entries_.size() < kIndexFrom) return;
    index_.reserve(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
}

// The pointer leads into entries_, so adding a new key or removing one can leave it dangling.
const Value* FieldMap::Find(std::string_view key) const {
    const size_t i = IndexOf(key);
    return i < entries_.size() ? &entries_[i].second : nullptr;
}

Value* FieldMap::Find(std::string_view key) {
    const size_t i = IndexOf(key);
    return i < entries_.size() ? &entries_[i].second : nullptr;
}

void FieldMap::Set(std::string key, Value value) {
    const size_t i = IndexOf(key);
    if (i < entries_.size()) {
        entries_[i].second = std::move(value);
        return;
    }
    // Must come before the append: key is moved away there, and entries_.size() is still the
    // position the new field will get.
    if (!index_.empty()) index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
    if (index_.empty() && entries_.size() >= kIndexFrom) RebuildIndex();
}

bool FieldMap::Remove(std::string_view key) {
    const size_t i = IndexOf(key);
    if (i >= entries_.size()) return false;
    // Later fields shift down by one, which makes their indexed positions stale, hence the full
    // rebuild.
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    RebuildIndex();
    return true;
}

// Maps compare as the database compares them: the same keys with equal values; the order of
// the keys is kept for reading but is not part of equality.
bool FieldMap::operator==(const FieldMap& o) const {
    // With equal sizes and unique keys, finding each of our keys in the other map is enough; no
    // reverse check is needed.
    if (entries_.size() != o.entries_.size()) return false;
    for (const auto& e : entries_) {
        const Value* other = o.Find(e.first);
        if (!other || !(*other == e.second)) return false;
    }
    return true;
}

namespace {
bool HoldsContainers(const std::vector<Value>& items) {
    for (const Value& v : items)
        if (v.IsArray() || v.IsMap()) return true;
    return false;
}
}  // namespace

static_assert(std::is_nothrow_move_constructible_v<Value>, "moving a value must never copy its contents");

// Takes nested containers apart in a loop, since destroying them member by member would recurse
// once per level and could exhaust the stack on deep data. For [[[1]]], pending receives [[1]],
// then [1], then nothing, and each shell is already empty when its own destructor runs.
Value::~Value() {
    if (array_.empty() && map_.entries_.empty()) return;
    // Flat values (the common case) go the ordinary way.
    bool nested = HoldsContainers(array_);
    for (const auto& entry : map_.entries_)
        if (!nested && (entry.second.IsArray() || entry.second.IsMap())) nested = true;
    if (!nested) return;
    std::vector<Value> pending;
    auto detach = [&pending](Value& v) {
        for (Value& item : v.array_)
            if (!item.array_.empty() || !item.map_.entries_.empty()) pending.push_back(std::move(item));
        v.array_.clear();
        for (auto& entry : v.map_.entries_)
            if (!entry.second.array_.empty() || !entry.second.map_.entries_.empty())
                pending.push_back(std::move(entry.second));
        v.map_.Clear();
    };
    detach(*this);
    while (!pending.empty()) {
        // Moved out before detach runs, because detach pushes to pending and may reallocate it.
        Value next = std::move(pending.back());
        pending.pop_back();
        detach(next);
    }
}

Value Value::StringArray(const std::vector<std::string>& items) {
    std::vector<Value> values;
    values.reserve(items.size());
    for (const auto& s : items) values.emplace_back(s);
    return Value(std::move(values));
}

std::string Value::ToText() const {
    switch (kind_) {
        case ValueKind::Null: return "";
        case ValueKind::Bool: return bool_ ? "true" : "false";
        case ValueKind::Integer: return std::to_string(int_);
        case ValueKind::Double: {
            char buf[40];
            // Fallback for NaN, which never equals itself in the loop below. Otherwise 0.25 fails
            // at precision 1 and returns "0.25" at precision 2.
            std::snprintf(buf, sizeof buf, "%.17g", double_);
            // Shortest text that reads back as the same double.
            for (int precision = 1; precision <= 17; ++precision) {
                char shorter[40];
                std::snprintf(shorter, sizeof shorter, "%.*g", precision, double_);
                if (std::strtod(shorter, nullptr) == double_) return shorter;
            }
            return buf;
        }
        case ValueKind::String: return string_;
        case ValueKind::Timestamp:
            return "Timestamp(seconds=" + std::to_string(timestamp_.seconds) +
                   ", nanoseconds=" + std::to_string(timestamp_.nanoseconds) + ")";
        case ValueKind::Array: return "[array]";
        case ValueKind::Map: return "[map]";
    }
    return "";
}

bool Value::operator==(const Value& o) const {
    if (IsNumber() && o.IsNumber()) {
        // Two integers compare exactly, as large ones could become equal once rounded to double.
        // Mixed kinds compare as doubles, so integer 1 equals double 1.0.
        if (IsInteger() && o.IsInteger()) return int_ == o.int_;
        const double a = AsDouble(), b = o.AsDouble();
        // NaN counts as equal to NaN here, so a value holding one still equals its copy.
        if (std::isnan(a) && std::isnan(b)) return true;
        return a == b;
    }
    if (kind_ != o.kind_) return false;
    switch (kind_) {
        case ValueKind::Null: return true;
        case ValueKind::Bool: return bool_ == o.bool_;
        case ValueKind::String: return string_ == o.string_;
        case ValueKind::Timestamp: return timestamp_ == o.timestamp_;
        case ValueKind::Array: return array_ == o.array_;
        case ValueKind::Map: return map_ == o.map_;
        default: return false;
    }
}

const char* ValueKindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Null: return "null";
        case ValueKind::Bool: return "boolean";
        case ValueKind::Integer: return "integer";
        case ValueKind::Double: return "double";
        case ValueKind::String: return "string";
        case ValueKind::Timestamp: return "timestamp";
        case ValueKind::Array: return "array";
        case ValueKind::Map: return "map";
    }
    // Reached only by a number outside the enumerators.
    return "unknown";
}

}  // namespace engine::cloud
