/*
 * Supplies the default operations of ICloudDatabase. The two conditional writes fail with
 * Unavailable, while the two projected reads run the virtual Get or Query and trim the result
 * through Project once it arrives. An implementation that keeps these read defaults therefore
 * still reads whole documents.
 */
#include "engine/cloud/ICloudDatabase.h"

#include <algorithm>
#include <utility>

#include "engine/cloud/CloudError.h"

namespace engine::cloud {
namespace {

// Each outcome must be passed on, or the returned task would never end: a success goes through
// `map`, a fault keeps its text and code, and the rest becomes a cancellation.
template <class T, class Map>
Task<T> MapTask(const Task<T>& source, Map map) {
    TaskCompletionSource<T> tcs;
    source.ContinueWith([tcs, map = std::move(map)](const Task<T>& done) mutable {
        if (done.IsCompletedSuccessfully()) tcs.TrySetResult(map(done.Result()));
        else if (done.IsFaulted()) tcs.TrySetError(done.Error(), done.ErrorCode());
        else tcs.TrySetCanceled();
    });
    return tcs.GetTask();
}

// Existence and update time are carried over, so a missing document still reads as missing and the
// time can serve as the precondition of UpdateIfUnchanged.
DocumentSnapshot ProjectSnapshot(const DocumentSnapshot& doc, const std::vector<std::string>& names) {
    return DocumentSnapshot(doc.Collection(), doc.Id(), doc.Exists(), ICloudDatabase::Project(doc.Fields(), names),
                            doc.UpdateTime());
}

}  // namespace

Task<bool> ICloudDatabase::ArrayAddIfAbsent(const std::string&, const std::string&, const std::string&, Value,
                                            FieldMap) {
    return Task<bool>::FromError("unavailable: conditional array records are not offered",
                                 static_cast<int>(DatabaseError::Unavailable));
}

Task<Timestamp> ICloudDatabase::UpdateIfUnchanged(const std::string&, const std::string&, FieldMap, Timestamp) {
    return Task<Timestamp>::FromError("unavailable: conditional updates are not offered",
                                      static_cast<int>(DatabaseError::Unavailable));
}

FieldMap ICloudDatabase::Project(const FieldMap& fields, const std::vector<std::string>& names) {
    FieldMap out;
    // Walking the fields and not the names keeps the stored order and ignores repeated or unknown
    // names: fields a, b, c with names [c, a, x] give a, c.
    for (const auto& [key, value] : fields)
        if (std::find(names.begin(), names.end(), key) != names.end()) out.Set(key, value);
    return out;
}

Task<DocumentSnapshot> ICloudDatabase::GetSelect(const std::string& collection, const std::string& id,
                                                 std::vector<std::string> fields) {
    // The names move into the callback because it can run after this call has returned.
    return MapTask(Get(collection, id),
                   [fields = std::move(fields)](const DocumentSnapshot& doc) { return ProjectSnapshot(doc, fields); });
}

Task<std::vector<DocumentSnapshot>> ICloudDatabase::QuerySelect(const std::string& collection,
                                                                const std::string& orderBy, QueryDirection direction,
                                                                int limit, std::vector<std::string> fields) {
    // Ordering and limit are applied before trimming, so `orderBy` need not be among `fields`, and
    // a document left with no fields still keeps its place in the result.
    return MapTask(Query(collection, orderBy, direction, limit),
                   [fields = std::move(fields)](const std::vector<DocumentSnapshot>& docs) {
                       std::vector<DocumentSnapshot> out;
                       out.reserve(docs.size());
                       for (const auto& d : docs) out.push_back(ProjectSnapshot(d, fields));
                       return out;
                   });
}

}  // namespace engine::cloud
