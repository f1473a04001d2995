#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/cloud/Outcome.h"
#include "engine/cloud/Value.h"

struct sqlite3;

namespace engine::cloud {

// One stored document.
struct StoredDocument {
    std::string id;
    FieldMap fields;
};

// One account of the embedded authentication service.
struct StoredAccount {
    std::string uid;
    std::string email;         // lower case; empty when none
    std::string passwordHash;  // Argon2id string; empty when none
    std::string displayName;
    std::string photoUrl;
    bool anonymous = false;
    int64_t createdAt = 0;
    std::vector<std::string> providers;  // linked providers other than "password"
};

// What a write does with the document it read: keep it (no write), store new fields, delete
// it, or fail.
struct DocumentChange {
    enum class Kind { Keep, Store, Remove } kind = Kind::Keep;
    FieldMap fields;
};

// The embedded cloud's SQLite file. Used from its worker thread only. Every value goes in as a
// bound parameter; each document write is one transaction.
class SqliteStore {
public:
    SqliteStore() = default;
    ~SqliteStore();
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // Opens (or creates, owner-only) the file, waiting up to kBusyTimeoutMs while another
    // process holds it. A file SQLite finds damaged (corrupt, not a database) is moved aside to
    // "<name>.corrupt" and a new one is started (one log line), unless another process has it
    // open. False when nothing can be opened (busy or locked past the wait, damaged and in use,
    // an I/O failure), the file left as it is; OpenError() then says why, in words, without
    // logging.
    bool Open(const std::filesystem::path& file);
    static constexpr int kBusyTimeoutMs = 10000;
    bool IsOpen() const { return db_ != nullptr; }
    const std::string& OpenError() const { return openError_; }

    // ---- documents ----
    // The document, nothing when missing; fails with DataLoss (one log line) when its stored
    // form cannot be read back. `updateTimeNs`, when given, receives the time of the write that
    // stored it (nanoseconds since 1970; 0 for a document stored before times were kept).
    Outcome<std::optional<FieldMap>> ReadDocument(const std::string& collection, const std::string& id,
                                                  int64_t* updateTimeNs = nullptr);
    // Reads the document (nothing when missing), lets `decide` choose the change and applies it,
    // all in one transaction. A stored document that cannot be read fails the write with
    // DataLoss, unless `replacesWhole` (the change does not build on the old fields): then
    // `decide` sees it as existing with no fields. Stored fields beyond DocumentLimits are refused.
    // Inside `decide`, CurrentUpdateTimeNs() is the stored document's update time; after a
    // stored change, LastWriteTimeNs() is the new one. Every stored write moves the time on.
    Outcome<bool> WriteDocument(const std::string& collection, const std::string& id,
                                const std::function<Outcome<DocumentChange>(const std::optional<FieldMap>&)>& decide,
                                bool replacesWhole = false);
    int64_t CurrentUpdateTimeNs() const { return currentTimeNs_; }
    int64_t LastWriteTimeNs() const { return lastWriteTimeNs_; }
    // With `select`, each document holds only the named fields; the others are not read.
    Outcome<std::vector<StoredDocument>> QueryOrdered(const std::string& collection, const std::string& field,
                                                      bool descending, int limit,
                                                      const std::vector<std::string>* select = nullptr);

    // ---- accounts ----
    Outcome<std::optional<StoredAccount>> FindAccountByUid(const std::string& uid);
    Outcome<std::optional<StoredAccount>> FindAccountByEmail(const std::string& emailLower);
    Outcome<std::optional<std::string>> FindUidByProvider(const std::string& provider, const std::string& subject);
    Outcome<bool> InsertAccount(const StoredAccount& account);
    Outcome<bool> UpdateAccountIdentity(const std::string& uid, const std::string& emailLower,
                                        const std::string& passwordHash, bool anonymous);
    Outcome<bool> LinkProvider(const std::string& provider, const std::string& subject, const std::string& uid);
    // Removes the account, its provider links, its sessions and its document users/{uid}, in one
    // transaction.
    Outcome<bool> DeleteAccount(const std::string& uid);

    // ---- sessions and meta ----
    // A device's sign-in: the hash of its token and the account it opens (never the token).
    Outcome<bool> InsertSession(const std::string& tokenHash, const std::string& uid, int64_t createdAt);
    Outcome<std::optional<std::string>> FindSessionUid(const std::string& tokenHash);
    Outcome<bool> DeleteSession(const std::string& tokenHash);
    // The one signed-in account an older file kept for every process that opened it; read once
    // to carry it over into a device session, then cleared.
    std::optional<std::string> ReadLegacySessionUid();
    Outcome<bool> ClearLegacySession();
    std::optional<std::string> ReadMeta(const std::string& key);
    Outcome<bool> WriteMeta(const std::string& key, const std::string& value);

    // Runs `fn` inside one transaction (used to seed several documents at once).
    Outcome<bool> InTransaction(const std::function<Outcome<bool>()>& fn);
    // Stores fields without rules or transaction of its own (inside InTransaction).
    Outcome<bool> PutDocumentRaw(const std::string& collection, const std::string& id, const FieldMap& fields);

private:
    // False with `why` in words and SQLite's `code` when the file is not a sound database.
    bool CreateSchema(std::string& why, int& code);
    void CloseFile();
    Outcome<bool> Exec(const char* sql);
    Outcome<bool> RemoveDocumentRaw(const std::string& collection, const std::string& id);
    std::string ErrorText() const;

    sqlite3* db_ = nullptr;
    int lockFd_ = -1;  // shared flock on "<file>.lock" while open
    std::filesystem::path file_;
    std::string openError_;
    int64_t currentTimeNs_ = 0;
    int64_t lastWriteTimeNs_ = 0;
};

}  // namespace engine::cloud
