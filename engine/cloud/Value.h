#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/cloud/Timestamp.h"

namespace engine::cloud {

class Value;

// The fields of a document or of a map value: keys keep the order in which they were first
// set; setting an existing key replaces its value in place. Larger maps keep a key index, so
// reading or setting a key does not walk the fields.
class FieldMap {
public:
    using Entry = std::pair<std::string, Value>;
    using const_iterator = std::vector<Entry>::const_iterator;

    FieldMap() = default;
    FieldMap(std::initializer_list<Entry> entries);

    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    void Set(std::string key, Value value);
    bool Remove(std::string_view key);
    void Clear();

    size_t Size() const;
    bool Empty() const;
    const_iterator begin() const;
    const_iterator end() const;

    bool operator==(const FieldMap& o) const;

private:
    friend class Value;
    // The index of the entry with `key`, or Size().
    size_t IndexOf(std::string_view key) const;
    void RebuildIndex();

    std::vector<Entry> entries_;
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    // Kept once the map is larger than a few keys.
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> index_;
};

enum class ValueKind { Null, Bool, Integer, Double, String, Timestamp, Array, Map };

// One value of the document database: null, boolean, 64-bit integer, double, text,
// timestamp, array of values or map of fields.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : kind_(ValueKind::Bool), bool_(v) {}
    Value(int v) : kind_(ValueKind::Integer), int_(v) {}
    Value(int64_t v) : kind_(ValueKind::Integer), int_(v) {}
    Value(double v) : kind_(ValueKind::Double), double_(v) {}
    Value(const char* v) : kind_(ValueKind::String), string_(v) {}
    Value(std::string v) : kind_(ValueKind::String), string_(std::move(v)) {}
    Value(std::string_view v) : kind_(ValueKind::String), string_(v) {}
    Value(Timestamp v) : kind_(ValueKind::Timestamp), timestamp_(v) {}
    Value(std::vector<Value> v) : kind_(ValueKind::Array), array_(std::move(v)) {}
    Value(FieldMap v) : kind_(ValueKind::Map), map_(std::move(v)) {}

    // Destroying a value takes its nested arrays and maps apart without recursing, so a value
    // nested arbitrarily deep (refused by every write) cannot exhaust the stack on its way out.
    ~Value();
    Value(const Value&) = default;
    Value(Value&&) noexcept = default;
    Value& operator=(const Value&) = default;
    Value& operator=(Value&&) noexcept = default;

    static Value Array(std::vector<Value> items = {}) { return Value(std::move(items)); }
    static Value StringArray(const std::vector<std::string>& items);

    ValueKind Kind() const { return kind_; }
    bool IsNull() const { return kind_ == ValueKind::Null; }
    bool IsBool() const { return kind_ == ValueKind::Bool; }
    bool IsInteger() const { return kind_ == ValueKind::Integer; }
    bool IsDouble() const { return kind_ == ValueKind::Double; }
    bool IsNumber() const { return IsInteger() || IsDouble(); }
    bool IsString() const { return kind_ == ValueKind::String; }
    bool IsTimestamp() const { return kind_ == ValueKind::Timestamp; }
    bool IsArray() const { return kind_ == ValueKind::Array; }
    bool IsMap() const { return kind_ == ValueKind::Map; }

    // Raw reads; valid only for the matching kind.
    bool AsBool() const { return bool_; }
    int64_t AsInteger() const { return int_; }
    double AsDouble() const { return kind_ == ValueKind::Integer ? static_cast<double>(int_) : double_; }
    const std::string& AsString() const { return string_; }
    Timestamp AsTimestamp() const { return timestamp_; }
    const std::vector<Value>& AsArray() const { return array_; }
    std::vector<Value>& AsArray() { return array_; }
    const FieldMap& AsMap() const { return map_; }
    FieldMap& AsMap() { return map_; }

    // The value as text the way a cloud SDK prints it ("12", "true", "1.5"); "" for null.
    std::string ToText() const;

    // Equal kinds and equal contents; an integer and a double of the same number are equal
    // (as the database compares numbers), NaN equals NaN.
    bool operator==(const Value& o) const;

private:
    ValueKind kind_ = ValueKind::Null;
    bool bool_ = false;
    int64_t int_ = 0;
    double double_ = 0.0;
    std::string string_;
    Timestamp timestamp_;
    std::vector<Value> array_;
    FieldMap map_;
};

inline void FieldMap::Clear() {
    entries_.clear();
    index_.clear();
}
inline size_t FieldMap::Size() const { return entries_.size(); }
inline bool FieldMap::Empty() const { return entries_.empty(); }
inline FieldMap::const_iterator FieldMap::begin() const { return entries_.begin(); }
inline FieldMap::const_iterator FieldMap::end() const { return entries_.end(); }

const char* ValueKindName(ValueKind kind);

}  // namespace engine::cloud
