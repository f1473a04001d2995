#pragma once
#include <utility>

namespace DRUV_table::Localization {

// A key and a value, as the localization text stores its language pairs.
template <class K, class V>
struct SerializablePair {
    K Key{};
    V Value{};

    SerializablePair() = default;
    SerializablePair(K key, V value) : Key(std::move(key)), Value(std::move(value)) {}
};

}  // namespace DRUV_table::Localization
