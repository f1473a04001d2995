#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/cloud/DocumentSnapshot.h"
#include "engine/cloud/Value.h"
#include "engine/core/Task.h"

namespace engine::cloud {

enum class QueryDirection { Ascending, Descending };

// A cloud document database: top-level collections of documents addressed by id. Every
// operation is asynchronous; continuations run on the main thread, and a caller that stops
// waiting leaves the operation running. Failures end the task faulted with a DatabaseError
// code. Access rules apply to the signed-in account at the moment of the call.
class ICloudDatabase {
public:
    virtual ~ICloudDatabase() = default;

    // The document; a missing one answers Exists() false (not an error).
    virtual Task<DocumentSnapshot> Get(const std::string& collection, const std::string& id) = 0;
    // The document afterwards holds exactly `fields`, whether or not it existed.
    virtual Task<Void> Set(const std::string& collection, const std::string& id, FieldMap fields) = 0;
    // Writes the named top-level fields, keeping the others; creates the document when missing.
    virtual Task<Void> Merge(const std::string& collection, const std::string& id, FieldMap fields) = 0;
    // Writes a new document; fails with AlreadyExists when it exists.
    virtual Task<Void> Create(const std::string& collection, const std::string& id, FieldMap fields) = 0;
    // Replaces the named top-level fields whole, keeping the others; fails with NotFound when
    // the document does not exist.
    virtual Task<Void> Update(const std::string& collection, const std::string& id, FieldMap fields) = 0;
    // Update with a precondition, as a hosted document database offers it: replaces the named
    // top-level fields whole, keeping the others, only while the document's update time is
    // still `lastUpdateTime` (DocumentSnapshot::UpdateTime of the read the caller based the
    // change on). Otherwise nothing is written and the task fails with FailedPrecondition (the
    // document changed since that read: read it again, merge, retry), or with NotFound when the
    // document does not exist. Answers the document's new update time. The default answers an
    // Unavailable error: a database must override it to offer conditional updates.
    virtual Task<Timestamp> UpdateIfUnchanged(const std::string& collection, const std::string& id, FieldMap fields,
                                              Timestamp lastUpdateTime);
    // Adds each element that the array field does not hold yet, in order, atomically. A field
    // that is missing or not an array becomes an array of the (de-duplicated) elements. Fails
    // with NotFound when the document does not exist.
    virtual Task<Void> ArrayUnion(const std::string& collection, const std::string& id, const std::string& field,
                                  std::vector<Value> elements) = 0;
    // Appends `element` to the array field unless the array holds it already and, in the same
    // atomic step, merges `with` into the document (created when missing). True when appended;
    // false, with nothing written, when the element was there already. The default answers
    // an Unavailable error: a database must override it to offer conditional records.
    virtual Task<bool> ArrayAddIfAbsent(const std::string& collection, const std::string& id, const std::string& field,
                                        Value element, FieldMap with);
    // Succeeds also when the document does not exist.
    virtual Task<Void> Delete(const std::string& collection, const std::string& id) = 0;
    // Documents of the collection that hold `orderBy`, ordered by it (values of different
    // kinds in the database's kind order), ties by document id in the same direction, at most
    // `limit` (all when limit <= 0).
    virtual Task<std::vector<DocumentSnapshot>> Query(const std::string& collection, const std::string& orderBy,
                                                      QueryDirection direction, int limit) = 0;

    // Field projections: the same reads answering only the named top-level fields (those the
    // document holds), so a caller that needs a few fields of other accounts' documents is
    // sent nothing else. The default reads whole documents and trims them; a database
    // projects where it reads.
    virtual Task<DocumentSnapshot> GetSelect(const std::string& collection, const std::string& id,
                                             std::vector<std::string> fields);
    virtual Task<std::vector<DocumentSnapshot>> QuerySelect(const std::string& collection, const std::string& orderBy,
                                                            QueryDirection direction, int limit,
                                                            std::vector<std::string> fields);

    // The named fields of `fields`, in their stored order.
    static FieldMap Project(const FieldMap& fields, const std::vector<std::string>& names);
};

}  // namespace engine::cloud
