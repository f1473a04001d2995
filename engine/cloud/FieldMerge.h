#pragma once
#include "engine/cloud/RecordSchema.h"
#include "engine/cloud/Value.h"

namespace engine::cloud {

// The value of one field after this side changed it from `base` to `local` while the other
// side (the cloud copy) holds `cloud`, by the field's kind:
// - Counter: cloud + (local - base), saturated to 32 bits; a map adds key by key (a missing key
//   counts as 0). Without a base, local.
// - Union: cloud's elements, then those local added since base (all of local's without a base).
// - Maximum: the higher number, true over false; a map key by key, where only the keys that
//   local changed since base take the maximum and the others take cloud's.
// - Latest: local when `localIsLater`, else cloud.
// A cloud value of another kind than local's is no merge partner: local stands.
Value MergeField(FieldKind kind, const Value* base, const Value& local, const Value& cloud, bool localIsLater);

}  // namespace engine::cloud
