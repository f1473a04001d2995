/*
 * Declares a database that carries out the ICloudDatabase operations on a shared EmbeddedCloud. It
 * overrides every operation of the interface, including those with a default there, so conditional
 * writes and projected reads do not fall back to the base versions. The private readers take an
 * optional field list, which lets one reader serve both a whole read and a projected one.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/cloud/ICloudDatabase.h"

namespace engine::cloud {

// The forward declaration is enough for the shared_ptr member; code that calls into the cloud
// needs its full definition.
class EmbeddedCloud;

// The document database of the embedded cloud. With rules on, every call is judged for the
// account signed in when it is made (AccessRules).
class EmbeddedDatabase : public ICloudDatabase {
public:
    EmbeddedDatabase(std::shared_ptr<EmbeddedCloud> cloud, bool enforceRules);

    Task<DocumentSnapshot> Get(const std::string& collection, const std::string& id) override;
    Task<Void> Set(const std::string& collection, const std::string& id, FieldMap fields) override;
    Task<Void> Merge(const std::string& collection, const std::string& id, FieldMap fields) override;
    Task<Void> Create(const std::string& collection, const std::string& id, FieldMap fields) override;
    Task<Void> Update(const std::string& collection, const std::string& id, FieldMap fields) override;
    Task<Timestamp> UpdateIfUnchanged(const std::string& collection, const std::string& id, FieldMap fields,
                                      Timestamp lastUpdateTime) override;
    Task<Void> ArrayUnion(const std::string& collection, const std::string& id, const std::string& field,
                          std::vector<Value> elements) override;
    // The base version is not pure: without this override, or the one of UpdateIfUnchanged, the
    // class would still compile and callers would get an Unavailable error at run time.
    Task<bool> ArrayAddIfAbsent(const std::string& collection, const std::string& id, const std::string& field,
                                Value element, FieldMap with) override;
    Task<Void> Delete(const std::string& collection, const std::string& id) override;
    Task<std::vector<DocumentSnapshot>> Query(const std::string& collection, const std::string& orderBy,
                                              QueryDirection direction, int limit) override;
    Task<DocumentSnapshot> GetSelect(const std::string& collection, const std::string& id,
                                     std::vector<std::string> fields) override;
    Task<std::vector<DocumentSnapshot>> QuerySelect(const std::string& collection, const std::string& orderBy,
                                                    QueryDirection direction, int limit,
                                                    std::vector<std::string> fields) override;

    // Field names a query may order by: a letter or '_' first, then letters, digits and '_'.
    static bool IsOrderableFieldName(const std::string& field);
    // Collection and document ids: 1 to 1500 bytes of valid UTF-8, no '/', not "." or "..",
    // no "__" frame.
    static bool IsValidId(const std::string& id);

private:
    std::string Caller() const;
    // An absent `select` and an empty one are different requests: no projection, and a projection
    // that names no field.
    Task<DocumentSnapshot> ReadOne(const std::string& collection, const std::string& id,
                                   std::optional<std::vector<std::string>> select);
    Task<std::vector<DocumentSnapshot>> ReadOrdered(const std::string& collection, const std::string& orderBy,
                                                    QueryDirection direction, int limit,
                                                    std::optional<std::vector<std::string>> select);

    // Shared ownership keeps the cloud alive for as long as this database exists.
    std::shared_ptr<EmbeddedCloud> cloud_;
    // Held per database, so two databases on one cloud can differ in whether rules are enforced.
    bool rules_;
};

}  // namespace engine::cloud
