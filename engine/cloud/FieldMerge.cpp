/*
 * Merges one field three ways, from the value both sides started with, the local value and the
 * cloud's. MergeField picks a helper by the field's kind; the helpers keep no state and leave
 * their inputs unchanged. A null base means that no common earlier value is known, and where the
 * two sides cannot be combined the local value wins.
 */
#include "engine/cloud/FieldMerge.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine::cloud {
namespace {

// cloud + (local - base) without overflow, saturated to the 32-bit range.
int64_t AddChange(int64_t cloud, int64_t local, int64_t base) {
    // With cloud 10, local 7 and base 5 the result is 12. The difference alone can exceed 64 bits,
    // so the operands are widened before subtracting.
    const __int128 sum = static_cast<__int128>(cloud) + (static_cast<__int128>(local) - base);
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int64_t>(sum);
}

bool Contains(const std::vector<Value>& items, const Value& v) {
    return std::find(items.begin(), items.end(), v) != items.end();
}

int64_t IntOr0(const FieldMap* m, const std::string& key) {
    if (!m) return 0;
    const Value* v = m->Find(key);
    // An entry that is not an integer counts as 0, just like a missing one.
    return v && v->IsInteger() ? v->AsInteger() : 0;
}

Value MergeCounter(const Value* base, const Value& local, const Value& cloud) {
    // Without a base the local change is unknown, and adding the whole local value could count a
    // shared part twice.
    if (!base) return local;
    if (local.IsInteger() && cloud.IsInteger() && base->IsInteger())
        return Value(AddChange(cloud.AsInteger(), local.AsInteger(), base->AsInteger()));
    if (local.IsMap() && cloud.IsMap() && base->IsMap()) {
        FieldMap out;
        const auto add = [&](const std::string& key) {
            if (out.Contains(key)) return;
            out.Set(key, Value(AddChange(IntOr0(&cloud.AsMap(), key), IntOr0(&local.AsMap(), key),
                                         IntOr0(&base->AsMap(), key))));
        };
        // A key missing locally still takes part: base 5, local missing and cloud 8 give 3. A key
        // that only the base holds is dropped.
        for (const auto& [key, v] : cloud.AsMap()) add(key);
        for (const auto& [key, v] : local.AsMap()) add(key);
        return Value(std::move(out));
    }
    return local;
}

Value MergeUnion(const Value* base, const Value& local, const Value& cloud) {
    if (!local.IsArray() || !cloud.IsArray()) return local;
    std::vector<Value> out = cloud.AsArray();
    const std::vector<Value>* seen = base && base->IsArray() ? &base->AsArray() : nullptr;
    for (const Value& v : local.AsArray()) {
        // Base [a, b], local [b, c] and cloud [a, d] give [a, d, c]: b is not brought back after
        // the cloud dropped it, and the local removal of a is not carried over.
        if (seen && Contains(*seen, v)) continue;  // there before: not this side's addition
        if (!Contains(out, v)) out.push_back(v);
    }
    return Value(std::move(out));
}

Value Higher(const Value& a, const Value& b) {
    if (a.IsBool() && b.IsBool()) return Value(a.AsBool() || b.AsBool());
    // Compared as doubles, but the original value is returned, so an integer stays an integer. A
    // tie goes to `a`, the local side.
    if (a.IsNumber() && b.IsNumber()) return a.AsDouble() >= b.AsDouble() ? a : b;
    return a;
}

Value MergeMaximum(const Value* base, const Value& local, const Value& cloud) {
    if (local.IsMap() && cloud.IsMap()) {
        const FieldMap* before = base && base->IsMap() ? &base->AsMap() : nullptr;
        FieldMap out = cloud.AsMap();
        for (const auto& [key, v] : local.AsMap()) {
            const Value* was = before ? before->Find(key) : nullptr;
            // Base {x: 3, y: 5}, local {x: 3, y: 9} and cloud {x: 1, y: 7} give {x: 1, y: 9}. A
            // key unchanged here that the cloud removed stays removed.
            if (before && was && *was == v) continue;  // not changed here: the cloud's stands
            const Value* theirs = out.Find(key);
            out.Set(key, theirs ? Higher(v, *theirs) : v);
        }
        return Value(std::move(out));
    }
    // Two numbers may differ in kind and still be compared. The base plays no part outside maps.
    if (local.Kind() != cloud.Kind() && !(local.IsNumber() && cloud.IsNumber())) return local;
    return Higher(local, cloud);
}

}  // namespace

Value MergeField(FieldKind kind, const Value* base, const Value& local, const Value& cloud, bool localIsLater) {
    switch (kind) {
        case FieldKind::Counter: return MergeCounter(base, local, cloud);
        case FieldKind::Union: return MergeUnion(base, local, cloud);
        case FieldKind::Maximum: return MergeMaximum(base, local, cloud);
        case FieldKind::Latest:
            if (local.Kind() != cloud.Kind()) return local;
            return localIsLater ? local : cloud;
    }
    return local;
}

}  // namespace engine::cloud
