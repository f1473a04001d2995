#include "engine/cloud/EmbeddedDatabase.h"

#include "engine/cloud/AccessRules.h"
#include "engine/cloud/CloudError.h"
#include "engine/cloud/DocumentLimits.h"
#include "engine/cloud/EmbeddedCloud.h"
#include "engine/cloud/SqliteStore.h"
#include "engine/core/StringUtil.h"

namespace engine::cloud {
namespace {

using Domain = EmbeddedCloud::Domain;

template <class T>
Outcome<T> Denied(const std::string& what) {
    return Outcome<T>::Fail(DatabaseError::PermissionDenied, "permission denied: missing or insufficient permissions for " + what);
}

template <class T>
Outcome<T> BadPath(const std::string& collection, const std::string& id) {
    return Outcome<T>::Fail(DatabaseError::InvalidArgument, "invalid argument: bad document path '" + collection + "/" + id + "'");
}

// Why the fields of a write are refused: an empty field name, or beyond DocumentLimits
// (checked before any merge walks them).
template <class T>
std::optional<Outcome<T>> CheckFields(const FieldMap& fields) {
    for (const auto& [key, value] : fields)
        if (key.empty()) return Outcome<T>::Fail(DatabaseError::InvalidArgument, "invalid argument: empty field name");
    if (auto refused = DocumentLimits::Check(fields)) return Outcome<T>::Fail(DatabaseError::InvalidArgument, *refused);
    return std::nullopt;
}

// Why a write of collection/id is refused: a bad path, or (with rules on) no write access.
std::optional<Outcome<Void>> RefuseWrite(const std::string& caller, bool rules, const std::string& collection,
                                         const std::string& id) {
    if (!EmbeddedDatabase::IsValidId(collection) || !EmbeddedDatabase::IsValidId(id)) return BadPath<Void>(collection, id);
    if (rules && !AccessRules::CanWrite(caller, collection, id)) return Denied<Void>(collection + "/" + id);
    return std::nullopt;
}

Outcome<DocumentChange> NothingToUpdate(const std::string& collection, const std::string& id) {
    return Outcome<DocumentChange>::Fail(DatabaseError::NotFound, "not found: no document to update: " + collection + "/" + id);
}

// Merges `incoming` into `target`: maps merge key by key, everything else is replaced.
void DeepMerge(FieldMap& target, const FieldMap& incoming) {
    for (const auto& [key, value] : incoming) {
        Value* existing = target.Find(key);
        if (existing && existing->IsMap() && value.IsMap()) DeepMerge(existing->AsMap(), value.AsMap());
        else target.Set(key, value);
    }
}

// With rules on, a stored change must keep AccessRules' bounds on what other players read.
Outcome<DocumentChange> Judged(bool rules, const std::string& collection, const std::optional<FieldMap>& current,
                               Outcome<DocumentChange> change) {
    if (!rules || !change.Succeeded() || change.value->kind != DocumentChange::Kind::Store) return change;
    if (auto refused = AccessRules::RefuseUserDocumentChange(collection, current, change.value->fields))
        return Outcome<DocumentChange>::Fail(DatabaseError::PermissionDenied, *refused);
    return change;
}

Timestamp TimeOf(int64_t ns) {
    Timestamp t;
    t.seconds = ns / 1000000000;
    t.nanoseconds = static_cast<int32_t>(ns % 1000000000);
    if (t.nanoseconds < 0) {
        t.nanoseconds += 1000000000;
        --t.seconds;
    }
    return t;
}

Outcome<DocumentChange> Store(FieldMap fields) {
    return Outcome<DocumentChange>::Ok(DocumentChange{DocumentChange::Kind::Store, std::move(fields)});
}

Outcome<Void> Done(const Outcome<bool>& written) {
    if (!written.Succeeded()) return Outcome<Void>::FailFrom(written);
    return Outcome<Void>::Ok(Void{});
}

// Set, Merge, Create and Update: the checks they share, then `decide(current, fields)` on the
// stored document; `replacesWhole` when the result does not build on the stored fields.
// The fields are judged before anything copies them (a map nested past the limits is refused
// without walking it whole) and then shared, not copied, with the worker's job.
template <class Decide>
Task<Void> WriteFields(EmbeddedCloud& cloud, const std::string& caller, bool rules, const std::string& collection,
                       const std::string& id, FieldMap fields, bool replacesWhole, Decide decide) {
    std::optional<Outcome<Void>> bad = CheckFields<Void>(fields);
    if (bad) {
        return cloud.Submit<Void>(Domain::Database, [=](SqliteStore&) {
            if (auto denied = RefuseWrite(caller, rules, collection, id)) return *denied;
            return *bad;
        });
    }
    auto shared = std::make_shared<const FieldMap>(std::move(fields));
    return cloud.Submit<Void>(Domain::Database, [=](SqliteStore& store) {
        if (auto refused = RefuseWrite(caller, rules, collection, id)) return *refused;
        return Done(store.WriteDocument(
            collection, id,
            [&](const std::optional<FieldMap>& current) { return Judged(rules, collection, current, decide(current, *shared)); },
            replacesWhole));
    });
}

}  // namespace

EmbeddedDatabase::EmbeddedDatabase(std::shared_ptr<EmbeddedCloud> cloud, bool enforceRules)
    : cloud_(std::move(cloud)), rules_(enforceRules) {}

bool EmbeddedDatabase::IsOrderableFieldName(const std::string& field) {
    if (field.empty() || field.size() > 128) return false;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!letter(field[0])) return false;
    for (char c : field)
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

bool EmbeddedDatabase::IsValidId(const std::string& id) {
    if (id.empty() || id.size() > 1500 || id == "." || id == "..") return false;
    if (id.find('/') != std::string::npos || !StringUtil::IsValidUtf8(id)) return false;
    if (id.size() >= 4 && id.rfind("__", 0) == 0 && id.compare(id.size() - 2, 2, "__") == 0) return false;
    return true;
}

std::string EmbeddedDatabase::Caller() const { return rules_ ? cloud_->CurrentUser().value_or(CloudUser{}).uid : ""; }

Task<DocumentSnapshot> EmbeddedDatabase::Get(const std::string& collection, const std::string& id) {
    return ReadOne(collection, id, std::nullopt);
}

Task<DocumentSnapshot> EmbeddedDatabase::GetSelect(const std::string& collection, const std::string& id,
                                                   std::vector<std::string> fields) {
    return ReadOne(collection, id, std::move(fields));
}

Task<DocumentSnapshot> EmbeddedDatabase::ReadOne(const std::string& collection, const std::string& id,
                                                 std::optional<std::vector<std::string>> select) {
    const std::string caller = Caller();
    const bool rules = rules_;
    return cloud_->Submit<DocumentSnapshot>(Domain::Database, [=](SqliteStore& store) {
        using R = Outcome<DocumentSnapshot>;
        if (!IsValidId(collection) || !IsValidId(id)) return BadPath<DocumentSnapshot>(collection, id);
        if (rules && !AccessRules::CanRead(caller, collection)) return Denied<DocumentSnapshot>(collection + "/" + id);
        int64_t updated = 0;
        auto read = store.ReadDocument(collection, id, &updated);
        if (!read.Succeeded()) return R::FailFrom(read);
        if (!*read.value) return R::Ok(DocumentSnapshot(collection, id, false, {}));
        FieldMap fields = rules ? AccessRules::VisibleFields(caller, collection, id, **read.value) : **read.value;
        if (select) fields = Project(fields, *select);
        return R::Ok(DocumentSnapshot(collection, id, true, std::move(fields), TimeOf(updated)));
    });
}

Task<Void> EmbeddedDatabase::Set(const std::string& collection, const std::string& id, FieldMap fields) {
    return WriteFields(*cloud_, Caller(), rules_, collection, id, std::move(fields), true,
                       [](const std::optional<FieldMap>&, const FieldMap& fields) { return Store(fields); });
}

Task<Void> EmbeddedDatabase::Merge(const std::string& collection, const std::string& id, FieldMap fields) {
    return WriteFields(*cloud_, Caller(), rules_, collection, id, std::move(fields), false,
                       [](const std::optional<FieldMap>& current, const FieldMap& fields) {
                           FieldMap merged = current.value_or(FieldMap{});
                           DeepMerge(merged, fields);
                           return Store(std::move(merged));
                       });
}

Task<Void> EmbeddedDatabase::Create(const std::string& collection, const std::string& id, FieldMap fields) {
    return WriteFields(*cloud_, Caller(), rules_, collection, id, std::move(fields), true,
                       [collection, id](const std::optional<FieldMap>& current, const FieldMap& fields) {
                           if (current)
                               return Outcome<DocumentChange>::Fail(DatabaseError::AlreadyExists,
                                                                    "already exists: document " + collection + "/" + id);
                           return Store(fields);
                       });
}

Task<Void> EmbeddedDatabase::Update(const std::string& collection, const std::string& id, FieldMap fields) {
    return WriteFields(*cloud_, Caller(), rules_, collection, id, std::move(fields), false,
                       [collection, id](const std::optional<FieldMap>& current, const FieldMap& fields) {
                           if (!current) return NothingToUpdate(collection, id);
                           FieldMap updated = *current;
                           for (const auto& [key, value] : fields) updated.Set(key, value);
                           return Store(std::move(updated));
                       });
}

Task<Timestamp> EmbeddedDatabase::UpdateIfUnchanged(const std::string& collection, const std::string& id,
                                                    FieldMap fields, Timestamp lastUpdateTime) {
    const std::string caller = Caller();
    const bool rules = rules_;
    std::optional<Outcome<Timestamp>> bad = CheckFields<Timestamp>(fields);
    if (bad) {
        return cloud_->Submit<Timestamp>(Domain::Database, [=](SqliteStore&) {
            if (auto refused = RefuseWrite(caller, rules, collection, id)) return Outcome<Timestamp>::FailFrom(*refused);
            return *bad;
        });
    }
    auto shared = std::make_shared<const FieldMap>(std::move(fields));
    return cloud_->Submit<Timestamp>(Domain::Database, [=](SqliteStore& store) {
        if (auto refused = RefuseWrite(caller, rules, collection, id)) return Outcome<Timestamp>::FailFrom(*refused);
        auto written = store.WriteDocument(collection, id, [&](const std::optional<FieldMap>& current) {
            if (!current) return NothingToUpdate(collection, id);
            if (TimeOf(store.CurrentUpdateTimeNs()) != lastUpdateTime)
                return Outcome<DocumentChange>::Fail(DatabaseError::FailedPrecondition,
                                                     "failed precondition: " + collection + "/" + id +
                                                         " changed since it was read");
            FieldMap updated = *current;
            for (const auto& [key, value] : *shared) updated.Set(key, value);
            return Judged(rules, collection, current, Store(std::move(updated)));
        });
        if (!written.Succeeded()) return Outcome<Timestamp>::FailFrom(written);
        return Outcome<Timestamp>::Ok(TimeOf(store.LastWriteTimeNs()));
    });
}

Task<Void> EmbeddedDatabase::ArrayUnion(const std::string& collection, const std::string& id,
                                        const std::string& field, std::vector<Value> elements) {
    const std::string caller = Caller();
    const bool rules = rules_;
    // Judged before the job copies anything, as in WriteFields.
    std::optional<Outcome<Void>> bad;
    if (field.empty()) bad = Outcome<Void>::Fail(DatabaseError::InvalidArgument, "invalid argument: empty field name");
    FieldMap checked;
    checked.Set(field, Value(std::move(elements)));
    if (!bad) bad = CheckFields<Void>(checked);
    if (bad) {
        return cloud_->Submit<Void>(Domain::Database, [=](SqliteStore&) {
            if (auto refused = RefuseWrite(caller, rules, collection, id)) return *refused;
            return *bad;
        });
    }
    auto shared = std::make_shared<const std::vector<Value>>(std::move(checked.Find(field)->AsArray()));
    return cloud_->Submit<Void>(Domain::Database, [=](SqliteStore& store) {
        if (auto refused = RefuseWrite(caller, rules, collection, id)) return *refused;
        const std::vector<Value>& incoming = *shared;
        return Done(store.WriteDocument(collection, id, [&](const std::optional<FieldMap>& current) {
            if (!current) return NothingToUpdate(collection, id);
            FieldMap updated = *current;
            const Value* existing = updated.Find(field);
            std::vector<Value> items = existing && existing->IsArray() ? existing->AsArray() : std::vector<Value>{};
            for (const Value& e : incoming) {
                bool present = false;
                for (const Value& item : items)
                    if (item == e) {
                        present = true;
                        break;
                    }
                if (!present) items.push_back(e);
            }
            updated.Set(field, Value(std::move(items)));
            return Judged(rules, collection, current, Store(std::move(updated)));
        }));
    });
}

Task<bool> EmbeddedDatabase::ArrayAddIfAbsent(const std::string& collection, const std::string& id,
                                              const std::string& field, Value element, FieldMap with) {
    const std::string caller = Caller();
    const bool rules = rules_;
    // Judged before the job copies anything, as in WriteFields; the job then shares the fields.
    std::optional<Outcome<bool>> bad;
    if (field.empty()) bad = Outcome<bool>::Fail(DatabaseError::InvalidArgument, "invalid argument: empty field name");
    if (!bad) bad = CheckFields<bool>(with);
    if (!bad) {
        std::vector<Value> one;
        one.push_back(std::move(element));
        FieldMap stored;
        stored.Set(field, Value(std::move(one)));
        bad = CheckFields<bool>(stored);
        element = std::move(stored.Find(field)->AsArray().front());
    }
    if (bad) {
        return cloud_->Submit<bool>(Domain::Database, [=](SqliteStore&) {
            if (auto refused = RefuseWrite(caller, rules, collection, id)) return Outcome<bool>::FailFrom(*refused);
            return *bad;
        });
    }
    auto shared = std::make_shared<const std::pair<Value, FieldMap>>(std::move(element), std::move(with));
    return cloud_->Submit<bool>(Domain::Database, [=](SqliteStore& store) {
        if (auto refused = RefuseWrite(caller, rules, collection, id)) return Outcome<bool>::FailFrom(*refused);
        const Value& added_element = shared->first;
        const FieldMap& merged = shared->second;
        bool added = false;
        auto written = store.WriteDocument(collection, id, [&](const std::optional<FieldMap>& current) {
            FieldMap updated = current.value_or(FieldMap{});
            const Value* existing = updated.Find(field);
            std::vector<Value> items = existing && existing->IsArray() ? existing->AsArray() : std::vector<Value>{};
            for (const Value& item : items)
                if (item == added_element)
                    return Outcome<DocumentChange>::Ok(DocumentChange{DocumentChange::Kind::Keep, {}});
            items.push_back(added_element);
            updated.Set(field, Value(std::move(items)));
            DeepMerge(updated, merged);
            added = true;
            return Judged(rules, collection, current, Store(std::move(updated)));
        });
        if (!written.Succeeded()) return Outcome<bool>::FailFrom(written);
        return Outcome<bool>::Ok(added);
    });
}

Task<Void> EmbeddedDatabase::Delete(const std::string& collection, const std::string& id) {
    const std::string caller = Caller();
    const bool rules = rules_;
    return cloud_->Submit<Void>(Domain::Database, [=](SqliteStore& store) {
        if (auto refused = RefuseWrite(caller, rules, collection, id)) return *refused;
        return Done(store.WriteDocument(collection, id, [&](const std::optional<FieldMap>& current) {
            return Outcome<DocumentChange>::Ok(
                DocumentChange{current ? DocumentChange::Kind::Remove : DocumentChange::Kind::Keep, {}});
        }, true));
    });
}

Task<std::vector<DocumentSnapshot>> EmbeddedDatabase::Query(const std::string& collection, const std::string& orderBy,
                                                            QueryDirection direction, int limit) {
    return ReadOrdered(collection, orderBy, direction, limit, std::nullopt);
}

Task<std::vector<DocumentSnapshot>> EmbeddedDatabase::QuerySelect(const std::string& collection,
                                                                  const std::string& orderBy, QueryDirection direction,
                                                                  int limit, std::vector<std::string> fields) {
    return ReadOrdered(collection, orderBy, direction, limit, std::move(fields));
}

Task<std::vector<DocumentSnapshot>> EmbeddedDatabase::ReadOrdered(const std::string& collection,
                                                                  const std::string& orderBy, QueryDirection direction,
                                                                  int limit,
                                                                  std::optional<std::vector<std::string>> select) {
    const std::string caller = Caller();
    const bool rules = rules_;
    return cloud_->Submit<std::vector<DocumentSnapshot>>(Domain::Database, [=](SqliteStore& store) {
        using R = Outcome<std::vector<DocumentSnapshot>>;
        if (!IsValidId(collection))
            return R::Fail(DatabaseError::InvalidArgument, "invalid argument: bad collection '" + collection + "'");
        if (!IsOrderableFieldName(orderBy))
            return R::Fail(DatabaseError::InvalidArgument, "invalid argument: bad order field '" + orderBy + "'");
        if (rules && !AccessRules::CanOrderBy(caller, collection, orderBy))
            return Denied<std::vector<DocumentSnapshot>>("a query of " + collection + " by " + orderBy);
        // A projection is read from the stored text as such: the other fields are never decoded.
        auto rows = store.QueryOrdered(collection, orderBy, direction == QueryDirection::Descending, limit,
                                       select ? &*select : nullptr);
        if (!rows.Succeeded()) return R::FailFrom(rows);
        std::vector<DocumentSnapshot> docs;
        docs.reserve(rows.value->size());
        for (auto& row : *rows.value) {
            FieldMap fields = rules ? AccessRules::VisibleFields(caller, collection, row.id, row.fields) : std::move(row.fields);
            if (select) fields = Project(fields, *select);
            docs.emplace_back(collection, row.id, true, std::move(fields));
        }
        return R::Ok(std::move(docs));
    });
}

}  // namespace engine::cloud
