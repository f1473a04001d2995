#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/cloud/Value.h"

namespace engine::cloud {

// How one member type travels to and from a database value. Read answers false when the value
// has a kind that does not fit (the member then keeps what it held).
template <class M, class Enable = void>
struct ValueCodec;

template <>
struct ValueCodec<bool> {
    static bool Read(const Value& v, bool& out) {
        if (!v.IsBool()) return false;
        out = v.AsBool();
        return true;
    }
    static Value Write(bool v) { return Value(v); }
};

template <>
struct ValueCodec<int32_t> {
    static bool Read(const Value& v, int32_t& out) {
        if (!v.IsInteger()) return false;
        const int64_t i = v.AsInteger();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return false;
        out = static_cast<int32_t>(i);
        return true;
    }
    static Value Write(int32_t v) { return Value(static_cast<int64_t>(v)); }
};

template <>
struct ValueCodec<int64_t> {
    static bool Read(const Value& v, int64_t& out) {
        if (!v.IsInteger()) return false;
        out = v.AsInteger();
        return true;
    }
    static Value Write(int64_t v) { return Value(v); }
};

template <>
struct ValueCodec<double> {
    static bool Read(const Value& v, double& out) {
        if (!v.IsNumber()) return false;
        out = v.AsDouble();
        return true;
    }
    static Value Write(double v) { return Value(v); }
};

template <>
struct ValueCodec<std::string> {
    static bool Read(const Value& v, std::string& out) {
        if (!v.IsString()) return false;
        out = v.AsString();
        return true;
    }
    static Value Write(const std::string& v) { return Value(v); }
};

template <>
struct ValueCodec<Timestamp> {
    static bool Read(const Value& v, Timestamp& out) {
        if (!v.IsTimestamp()) return false;
        out = v.AsTimestamp();
        return true;
    }
    static Value Write(Timestamp v) { return Value(v); }
};

template <>
struct ValueCodec<FieldMap> {
    static bool Read(const Value& v, FieldMap& out) {
        if (!v.IsMap()) return false;
        out = v.AsMap();
        return true;
    }
    static Value Write(const FieldMap& v) { return Value(v); }
};

// Arrays: every element must fit, else the whole member keeps what it held.
template <class E>
struct ValueCodec<std::vector<E>> {
    static bool Read(const Value& v, std::vector<E>& out) {
        if (!v.IsArray()) return false;
        std::vector<E> items;
        items.reserve(v.AsArray().size());
        for (const Value& item : v.AsArray()) {
            E e{};
            if (!ValueCodec<E>::Read(item, e)) return false;
            items.push_back(std::move(e));
        }
        out = std::move(items);
        return true;
    }
    static Value Write(const std::vector<E>& v) {
        std::vector<Value> items;
        items.reserve(v.size());
        for (const E& e : v) items.push_back(ValueCodec<E>::Write(e));
        return Value(std::move(items));
    }
};

// Maps from text to a value type, as ordered (key, value) lists.
template <class E>
struct ValueCodec<std::vector<std::pair<std::string, E>>> {
    static bool Read(const Value& v, std::vector<std::pair<std::string, E>>& out) {
        if (!v.IsMap()) return false;
        std::vector<std::pair<std::string, E>> items;
        for (const auto& [key, item] : v.AsMap()) {
            E e{};
            if (!ValueCodec<E>::Read(item, e)) return false;
            items.emplace_back(key, std::move(e));
        }
        out = std::move(items);
        return true;
    }
    static Value Write(const std::vector<std::pair<std::string, E>>& v) {
        FieldMap m;
        for (const auto& [key, e] : v) m.Set(key, ValueCodec<E>::Write(e));
        return Value(std::move(m));
    }
};

template <class T>
class RecordSchema;

// Nested records: a type with `static const RecordSchema<T>& CloudSchema()`.
template <class T>
struct ValueCodec<T, std::void_t<decltype(T::CloudSchema())>> {
    static bool Read(const Value& v, T& out) {
        if (!v.IsMap()) return false;
        T record{};
        T::CloudSchema().Read(v.AsMap(), record, nullptr);
        out = std::move(record);
        return true;
    }
    static Value Write(const T& v) { return Value(T::CloudSchema().Write(v)); }
};

// How two changes of one field made apart (two devices, or a device and the copy it is restoring)
// come together (FieldMerge): a counter adds each side's change since their common base; a
// union keeps every element either side added; a maximum keeps the higher value (a progress
// marker); latest keeps the later change (settings and names). Maps merge key by key.
enum class FieldKind { Latest, Counter, Union, Maximum };

// The stored fields of a record type: stored key to member, in declaration order. Reading
// sets each member whose key is present with a value of a fitting kind; members whose key is
// absent keep their defaults, and keys of an unfitting kind are reported.
template <class T>
class RecordSchema {
public:
    template <class M>
    RecordSchema& Field(std::string key, M T::*member, FieldKind kind = FieldKind::Latest) {
        fields_.push_back(FieldBinding{
            std::move(key),
            [member](const Value& v, T& out) { return ValueCodec<M>::Read(v, out.*member); },
            [member](const T& in) { return ValueCodec<M>::Write(in.*member); },
            kind});
        return *this;
    }

    // The merge kind of a stored field; Latest for a key the schema does not have.
    FieldKind KindOf(const std::string& key) const {
        for (const auto& f : fields_)
            if (f.key == key) return f.kind;
        return FieldKind::Latest;
    }
    bool HasKey(const std::string& key) const {
        for (const auto& f : fields_)
            if (f.key == key) return true;
        return false;
    }

    // False when some present field had an unfitting kind; their keys go to `wrongKeys`.
    bool Read(const FieldMap& fields, T& out, std::vector<std::string>* wrongKeys) const {
        bool ok = true;
        for (const auto& f : fields_) {
            const Value* v = fields.Find(f.key);
            if (!v) continue;
            if (!f.read(*v, out)) {
                ok = false;
                if (wrongKeys) wrongKeys->push_back(f.key);
            }
        }
        return ok;
    }

    FieldMap Write(const T& in) const {
        FieldMap m;
        for (const auto& f : fields_) m.Set(f.key, f.write(in));
        return m;
    }

    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& f : fields_) keys.push_back(f.key);
        return keys;
    }

private:
    struct FieldBinding {
        std::string key;
        std::function<bool(const Value&, T&)> read;
        std::function<Value(const T&)> write;
        FieldKind kind = FieldKind::Latest;
    };
    std::vector<FieldBinding> fields_;
};

}  // namespace engine::cloud
