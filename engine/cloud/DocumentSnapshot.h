#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/cloud/RecordSchema.h"
#include "engine/cloud/Value.h"

namespace engine::cloud {

// One document as read: its collection and id, whether it exists, its fields and, where the
// database keeps it, the time of the write that stored it (the precondition of
// ICloudDatabase::UpdateIfUnchanged).
class DocumentSnapshot {
public:
    DocumentSnapshot() = default;
    DocumentSnapshot(std::string collection, std::string id, bool exists, FieldMap fields,
                     std::optional<Timestamp> updateTime = std::nullopt)
        : collection_(std::move(collection)),
          id_(std::move(id)),
          exists_(exists),
          fields_(std::move(fields)),
          updateTime_(updateTime) {}

    const std::string& Collection() const { return collection_; }
    const std::string& Id() const { return id_; }
    std::string Path() const { return collection_ + "/" + id_; }
    bool Exists() const { return exists_; }
    const FieldMap& Fields() const { return fields_; }
    bool Contains(const std::string& key) const { return fields_.Contains(key); }
    const Value* Find(const std::string& key) const { return fields_.Find(key); }
    // The update time of an existing document; nothing when missing or not kept.
    const std::optional<Timestamp>& UpdateTime() const { return updateTime_; }

    // Typed reads: the field when present with a fitting kind, else nothing.
    std::optional<bool> GetBool(const std::string& key) const;
    std::optional<int64_t> GetInteger(const std::string& key) const;
    std::optional<double> GetDouble(const std::string& key) const;  // integers too
    std::optional<std::string> GetString(const std::string& key) const;
    std::optional<Timestamp> GetTimestamp(const std::string& key) const;
    std::optional<std::vector<std::string>> GetStringArray(const std::string& key) const;

    // The document read into a new record of type T (defaults, then each stored field of T's
    // schema that the document holds). Fields of an unfitting kind keep their defaults and are
    // named in one warning line.
    template <class T>
    T ConvertTo(const RecordSchema<T>& schema) const {
        T record{};
        std::vector<std::string> wrong;
        if (!schema.Read(fields_, record, &wrong)) LogWrongFields(wrong);
        return record;
    }
    template <class T>
    T ConvertTo() const {
        return ConvertTo<T>(T::CloudSchema());
    }

    // Whether the document holds at least one field of T's schema and every one it holds has a
    // fitting kind: only then does it stand for a record of T rather than for its defaults.
    template <class T>
    bool FitsSchema(const RecordSchema<T>& schema) const {
        T record{};
        if (!schema.Read(fields_, record, nullptr)) return false;
        for (const auto& key : schema.Keys())
            if (fields_.Contains(key)) return true;
        return false;
    }

private:
    void LogWrongFields(const std::vector<std::string>& keys) const;

    std::string collection_;
    std::string id_;
    bool exists_ = false;
    FieldMap fields_;
    std::optional<Timestamp> updateTime_;
};

}  // namespace engine::cloud
