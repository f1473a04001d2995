#include "engine/cloud/DocumentSnapshot.h"

#include "engine/core/Log.h"

namespace engine::cloud {

std::optional<bool> DocumentSnapshot::GetBool(const std::string& key) const {
    const Value* v = fields_.Find(key);
    if (!v || !v->IsBool()) return std::nullopt;
    return v->AsBool();
}

std::optional<int64_t> DocumentSnapshot::GetInteger(const std::string& key) const {
    const Value* v = fields_.Find(key);
    if (!v || !v->IsInteger()) return std::nullopt;
    return v->AsInteger();
}

std::optional<double> DocumentSnapshot::GetDouble(const std::string& key) const {
    const Value* v = fields_.Find(key);
    if (!v || !v->IsNumber()) return std::nullopt;
    return v->AsDouble();
}

std::optional<std::string> DocumentSnapshot::GetString(const std::string& key) const {
    const Value* v = fields_.Find(key);
    if (!v || !v->IsString()) return std::nullopt;
    return v->AsString();
}

std::optional<Timestamp> DocumentSnapshot::GetTimestamp(const std::string& key) const {
    const Value* v = fields_.Find(key);
    if (!v || !v->IsTimestamp()) return std::nullopt;
    return v->AsTimestamp();
}

std::optional<std::vector<std::string>> DocumentSnapshot::GetStringArray(const std::string& key) const {
    const Value* v = fields_.Find(key);
    if (!v) return std::nullopt;
    std::vector<std::string> out;
    if (!ValueCodec<std::vector<std::string>>::Read(*v, out)) return std::nullopt;
    return out;
}

void DocumentSnapshot::LogWrongFields(const std::vector<std::string>& keys) const {
    std::string list;
    for (const auto& k : keys) list += (list.empty() ? "" : ", ") + k;
    Log::Warning("[CloudDatabase] " + Path() + ": fields of an unexpected type keep their defaults: " + list);
}

}  // namespace engine::cloud
