/*
 * Keeps documents, accounts, sessions and small key/value entries in one SQLite file, which Open
 * has to prepare before the other calls can work. A document write runs in one transaction:
 * WriteDocument reads the current fields, lets a callback decide, then replaces or removes the
 * body, its index rows and its update time together. QueryOrdered sorts by those index rows, so
 * bodies are decoded only for the rows it returns. Calls that return an Outcome report an SQLite
 * failure as an Internal error, while a lookup that finds no row succeeds with an empty optional.
 */
#include "engine/cloud/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <cstring>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <system_error>

#include "engine/cloud/CloudError.h"
#include "engine/cloud/DocumentCodec.h"
#include "engine/cloud/DocumentLimits.h"
#include "engine/core/Log.h"

namespace engine::cloud {
namespace {

// Run on every open; IF NOT EXISTS leaves existing tables alone, so editing a column here does not
// change a file that already has the table. The columns of field_order follow the ORDER BY of the
// queries below, which lets SQLite read rows in order from the index. UNIQUE on email still admits
// many accounts without one, because SQLite does not treat NULLs as equal there.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS documents(
  collection TEXT NOT NULL, id TEXT NOT NULL, body TEXT NOT NULL,
  PRIMARY KEY(collection, id));
CREATE TABLE IF NOT EXISTS field_index(
  collection TEXT NOT NULL, id TEXT NOT NULL, field TEXT NOT NULL,
  kind_rank INTEGER NOT NULL, num REAL, ord INTEGER, txt TEXT,
  PRIMARY KEY(collection, id, field));
CREATE INDEX IF NOT EXISTS field_order ON field_index(collection, field, kind_rank, num, ord, txt, id);
CREATE TABLE IF NOT EXISTS accounts(
  uid TEXT PRIMARY KEY, email TEXT UNIQUE, password_hash TEXT,
  display_name TEXT NOT NULL DEFAULT '', photo_url TEXT NOT NULL DEFAULT '',
  anonymous INTEGER NOT NULL, created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS account_providers(
  provider TEXT NOT NULL, subject TEXT NOT NULL, uid TEXT NOT NULL,
  PRIMARY KEY(provider, subject));
CREATE TABLE IF NOT EXISTS session(slot INTEGER PRIMARY KEY CHECK(slot = 1), uid TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS sessions(token_hash TEXT PRIMARY KEY, uid TEXT NOT NULL, created_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_by_uid ON sessions(uid);
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS document_times(
  collection TEXT NOT NULL, id TEXT NOT NULL, updated INTEGER NOT NULL,
  PRIMARY KEY(collection, id));
)sql";

// The two orderings are fixed texts; the field name and the limit are bound parameters.
constexpr const char* kQueryAscending =
    "SELECT d.id, d.body FROM field_index f JOIN documents d ON d.collection = f.collection AND d.id = f.id "
    "WHERE f.collection = ?1 AND f.field = ?2 "
    "ORDER BY f.kind_rank ASC, f.num ASC, f.ord ASC, f.txt ASC, f.id ASC LIMIT ?3";
// Every column is reversed, the id included, so this is the exact mirror of the ascending order
// and can walk the same index backwards. In both queries a document that lacks the field has no
// index row and is left out.
constexpr const char* kQueryDescending =
    "SELECT d.id, d.body FROM field_index f JOIN documents d ON d.collection = f.collection AND d.id = f.id "
    "WHERE f.collection = ?1 AND f.field = ?2 "
    "ORDER BY f.kind_rank DESC, f.num DESC, f.ord DESC, f.txt DESC, f.id DESC LIMIT ?3";

// A prepared statement, finalized with its scope.
class Statement {
public:
    // SQLite compiles from its own copy of the text, so `sql` may be a temporary. When preparing
    // fails stmt_ stays null, which sqlite3_finalize accepts.
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    // A copy would finalize the same handle twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Prepared() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
    Statement& Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the argument may go away before Step.
        // Parameters count from 1, while result columns count from 0.
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, int64_t v) {
        sqlite3_bind_int64(stmt_, index, v);
        return *this;
    }
    Statement& BindDouble(int index, double v) {
        sqlite3_bind_double(stmt_, index, v);
        return *this;
    }
    Statement& BindNull(int index) {
        sqlite3_bind_null(stmt_, index);
        return *this;
    }
    // Empty text is stored as NULL. For the email this matters: two accounts with an empty string
    // would collide on the UNIQUE column, two NULLs do not.
    Statement& BindOptional(int index, const std::string& text) {
        return text.empty() ? BindNull(index) : Bind(index, text);
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return rc_ = sqlite3_step(stmt_); }
    // A statement that has been stepped must be reset before it takes new values; clearing the
    // bindings keeps values of the previous row from carrying over.
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    std::string Text(int col) const {
        // The text is fetched before its length because fetching may convert the column, and the
        // length has to be that of the converted text. NULL reads as an empty string.
        const unsigned char* t = sqlite3_column_text(stmt_, col);
        const int n = sqlite3_column_bytes(stmt_, col);
        return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(n)) : std::string();
    }
    // The column's text in place, valid until the next step.
    std::string_view TextView(int col) const {
        const unsigned char* t = sqlite3_column_text(stmt_, col);
        const int n = sqlite3_column_bytes(stmt_, col);
        return t ? std::string_view(reinterpret_cast<const char*>(t), static_cast<size_t>(n)) : std::string_view();
    }
    int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
    int Code() const { return rc_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

// T appears only in the return type, so callers have to name it.
template <class T>
Outcome<T> Internal(const std::string& what) {
    return Outcome<T>::Fail(DatabaseError::Internal, "internal: " + what);
}

// Where a value sorts among values of other kinds, and its sortable parts.
struct IndexKey {
    // A part whose flag is false is stored as NULL. Rows compare by rank first, then num, ord and
    // txt.
    int rank = 0;
    bool hasNum = false;
    double num = 0.0;
    bool hasOrd = false;
    int64_t ord = 0;
    bool hasTxt = false;
    std::string txt;
};

// Builds the sort key that PutDocumentRaw stores for one field. Changing a rank or a part here
// affects only documents written afterwards; rows already stored keep their old key until their
// document is written again.
IndexKey KeyOf(const Value& v) {
    IndexKey k;
    switch (v.Kind()) {
        case ValueKind::Null: k.rank = 0; break;
        case ValueKind::Bool: k.rank = 1; k.hasNum = true; k.num = v.AsBool() ? 1.0 : 0.0; break;
        case ValueKind::Integer:
            // A double cannot hold every 64-bit integer: 9007199254740993 becomes 9007199254740992
            // in num and ties with its neighbour. The exact value in ord then separates the two.
            k.rank = 2; k.hasNum = true; k.num = static_cast<double>(v.AsInteger());
            k.hasOrd = true; k.ord = v.AsInteger();
            break;
        case ValueKind::Double: {
            // Integers and doubles sort together; `ord` keeps the integers' full precision and
            // gives an integral double the same key as the equal integer.
            const double d = v.AsDouble();
            k.rank = 2;
            // False only for NaN, which keeps num and ord NULL and so sorts before the other
            // numbers in ascending order.
            if (d == d) {
                k.hasNum = true;
                k.num = d;
                k.hasOrd = true;
                // Casting a double outside the int64 range is undefined, so large magnitudes are
                // clamped first: 1e19 gets INT64_MAX. For smaller values floor gives the whole
                // part, so 2.5 has num 2.5 and ord 2, and -2.5 has ord -3.
                if (d >= 9.2e18) k.ord = INT64_MAX;
                else if (d <= -9.2e18) k.ord = INT64_MIN;
                else k.ord = static_cast<int64_t>(std::floor(d));
            }
            break;
        }
        case ValueKind::Timestamp:
            // Seconds compare first and nanoseconds break the tie: 10 s + 5 ns comes before 10 s +
            // 7 ns.
            k.rank = 3; k.hasNum = true; k.num = static_cast<double>(v.AsTimestamp().seconds);
            k.hasOrd = true; k.ord = v.AsTimestamp().nanoseconds;
            break;
        case ValueKind::String: k.rank = 4; k.hasTxt = true; k.txt = v.AsString(); break;
        // Arrays and maps carry a rank only, so two arrays tie and are ordered by document id.
        case ValueKind::Array: k.rank = 5; break;
        case ValueKind::Map: k.rank = 6; break;
    }
    return k;
}

}  // namespace

SqliteStore::~SqliteStore() { CloseFile(); }

// SQLite keeps only the latest error of a connection, so this has to be called before another
// statement runs on db_.
std::string SqliteStore::ErrorText() const { return db_ ? sqlite3_errmsg(db_) : "database not open"; }

// The message is allocated by SQLite, so it is copied first and then released with sqlite3_free,
// which accepts null.
Outcome<bool> SqliteStore::Exec(const char* sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    if (rc == SQLITE_OK) return Outcome<bool>::Ok(true);
    std::string text = err ? err : "sqlite error";
    sqlite3_free(err);
    return Internal<bool>(text);
}

// `code` goes back to Open, which uses it to tell a busy file from a damaged one. The integrity
// check runs on each open, so opening takes longer as the file grows.
bool SqliteStore::CreateSchema(std::string& why, int& code) {
    // The first statement that reads the file tells whether it is a database at all.
    for (const char* sql : {"PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=OFF;", kSchema}) {
        char* err = nullptr;
        code = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
        if (code != SQLITE_OK) {
            why = err ? err : sqlite3_errstr(code);
            sqlite3_free(err);
            return false;
        }
    }
    Statement check(db_, "PRAGMA quick_check");
    if (!check.Prepared()) {
        code = sqlite3_errcode(db_);
        why = "the integrity check could not start: " + ErrorText();
        return false;
    }
    code = check.Step();
    // quick_check answers with rows even when it finds problems: a single row "ok", or
    // descriptions of the damage, of which the first is reported.
    if (code != SQLITE_ROW) {
        why = "the integrity check failed: " + ErrorText();
        return false;
    }
    if (check.Text(0) != "ok") {
        // The step itself succeeded with SQLITE_ROW, so the damage code is set by hand; otherwise
        // Open would not recognize this case as damage.
        code = SQLITE_CORRUPT;
        why = "the integrity check found damage: " + check.Text(0);
        return false;
    }
    code = SQLITE_OK;
    return true;
}

namespace {

// Makes the file exist and be readable by its owner only, before SQLite opens it (its journal
// and WAL files take the database file's mode); side files left by an older run are narrowed
// too. Never follows a symbolic link. False with `why` when the folder cannot hold the file.
bool PrepareOwnerOnlyFile(const std::filesystem::path& file, std::string& why) {
    // The mode given here applies only to a file that is created now; an existing one is narrowed
    // by the fchmod below.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Checked on the open descriptor, not the path, so the file tested is the very one whose mode
    // is changed.
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (regular) ::fchmod(fd, 0600);
    ::close(fd);
    if (!regular) {
        why = "it is not a regular file";
        return false;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path side = file;
        side += suffix;
        // Opened without O_CREAT: a side file that does not exist is skipped, not made.
        const int sfd = ::open(side.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (sfd < 0) continue;
        if (::fstat(sfd, &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(sfd, 0600);
        ::close(sfd);
    }
    return true;
}

}  // namespace

namespace {

// Only what SQLite itself calls damage moves a file aside; busy, locked, I/O and every other
// failure leave it as it is.
bool IsDamage(int code) {
    // Extended result codes carry the primary code in their low byte. SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff is 11, which is SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

// Works in stages: prepare the file, take the shared lock, open and check the database, and only
// for damage move the file aside and start an empty one. On false openError_ says why, and neither
// a connection nor a lock remains.
bool SqliteStore::Open(const std::filesystem::path& file) {
    file_ = file;
    openError_.clear();
    std::string reason;
    if (!PrepareOwnerOnlyFile(file_, reason)) {
        openError_ = file_.filename().string() + " cannot be created or opened there: " + reason;
        return false;
    }
    // Every store that has the file open holds a shared lock on its lock file for as long; the
    // file is moved aside only under the exclusive one, so never while another process uses it.
    std::filesystem::path lockPath = file_;
    lockPath += ".lock";
    // A repeated Open gives up the lock of the earlier one; the earlier connection is closed by
    // openOnce.
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // Without LOCK_NB this waits while another process holds the exclusive lock to replace the
    // file.
    if (lockFd_ < 0 || ::flock(lockFd_, LOCK_SH) != 0) {
        openError_ = lockPath.filename().string() + " cannot be created or locked there: " + std::strerror(errno);
        CloseFile();
        return false;
    }
    int code = SQLITE_OK;
    // One complete try: a fresh connection, then the schema and the integrity check. It leaves the
    // cause in `reason` and `code`, which the steps after it read.
    auto openOnce = [&]() {
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
        code = sqlite3_open_v2(file_.string().c_str(), &db_,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
        if (code != SQLITE_OK) {
            reason = std::string("the file could not be opened: ") + sqlite3_errstr(code);
            // sqlite3_open_v2 can hand out a connection even when it fails, and that one has to be
            // closed too.
            if (db_) sqlite3_close_v2(db_);
            db_ = nullptr;
            return false;
        }
        // Another process creating or writing the file makes this one wait, not fail.
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        return CreateSchema(reason, code);
    };
    // SQLite answers busy at once, without its wait, where waiting could deadlock (the switch to
    // WAL while another process creates the file): those tries are repeated within the same limit.
    auto openFile = [&]() {
        // The deadline is looked at only between tries, so the last try may run past it. Each call
        // of openFile starts a new one.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
        for (;;) {
            if (openOnce()) return true;
            const int primary = code & 0xff;
            if ((primary != SQLITE_BUSY && primary != SQLITE_LOCKED) || std::chrono::steady_clock::now() >= deadline)
                return false;
            if (db_) sqlite3_close_v2(db_);
            db_ = nullptr;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    if (openFile()) return true;
    // A failure inside CreateSchema leaves the connection open; it has to be closed before the
    // file is renamed.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;

    if (!IsDamage(code)) {
        openError_ = file_.filename().string() + " could not be opened (" + reason + "); it was left as it is";
        CloseFile();
        return false;
    }
    // Turns the shared lock into an exclusive one without waiting, which fails while any other
    // store has the file open. A refused conversion can lose the shared lock as well, but this
    // path closes the store anyway.
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        openError_ = file_.filename().string() + " could not be read (" + reason +
                     ") and another process has it open; it was left as it is";
        CloseFile();
        return false;
    }
    std::error_code ec;
    std::filesystem::path aside = file_;
    aside += ".corrupt";
    // An older file with the .corrupt name is replaced, so only the latest damaged copy is kept.
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        openError_ = file_.filename().string() + " could not be read (" + reason +
                     ") and could not be moved aside: " + ec.message();
        CloseFile();
        return false;
    }
    // These belong to the file just moved; left in place, SQLite could apply them to the new
    // database. A side file that is missing is no error.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = file_;
        side += suffix;
        std::filesystem::remove(side, ec);
    }
    Log::Error("[EmbeddedCloud] The cloud database file could not be read (" + reason +
               "); it was moved aside and a new one was started.");
    // Done while the exclusive lock is still held, so other processes wait in Open until the new
    // file is ready. The lock then goes back to shared, which lets them in.
    const bool started = PrepareOwnerOnlyFile(file_, reason) && openFile();
    ::flock(lockFd_, LOCK_SH);
    if (started) return true;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    openError_ = "a new " + file_.filename().string() + " could not be started: " + reason;
    CloseFile();
    return false;
}

// The connection closes before the lock is released, so no process can win the exclusive lock
// while this one still uses the file. Safe to repeat, and it leaves openError_ alone, so Open can
// set its message first.
void SqliteStore::CloseFile() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

// Tells three cases apart: no such document is a success with nullopt, a body that cannot be
// decoded is DataLoss, and an SQLite failure is Internal. WriteDocument depends on the difference.
// A document without a time row reports time 0.
Outcome<std::optional<FieldMap>> SqliteStore::ReadDocument(const std::string& collection, const std::string& id,
                                                           int64_t* updateTimeNs) {
    using R = Outcome<std::optional<FieldMap>>;
    // One statement: the body and its update time are of the same write.
    Statement st(db_,
                 "SELECT d.body, COALESCE(t.updated, 0) FROM documents d LEFT JOIN document_times t "
                 "ON t.collection = d.collection AND t.id = d.id WHERE d.collection = ?1 AND d.id = ?2");
    if (!st.Prepared()) return Internal<std::optional<FieldMap>>(ErrorText());
    st.Bind(1, collection).Bind(2, id);
    const int rc = st.Step();
    if (updateTimeNs) *updateTimeNs = 0;
    if (rc == SQLITE_DONE) return R::Ok(std::nullopt);
    if (rc != SQLITE_ROW) return Internal<std::optional<FieldMap>>(ErrorText());
    if (updateTimeNs) *updateTimeNs = st.Int(1);
    auto fields = DocumentCodec::Decode(st.Text(0));
    if (!fields) {
        Log::Warning("[EmbeddedCloud] Stored document " + collection + "/" + id + " could not be read back.");
        return R::Fail(DatabaseError::DataLoss, "data loss: stored document " + collection + "/" + id +
                                                    " could not be read");
    }
    return R::Ok(std::move(*fields));
}

// Opens no transaction itself, so callers run it inside one; otherwise a failure halfway would
// leave index or time rows without their document. Removing a document that does not exist
// succeeds.
Outcome<bool> SqliteStore::RemoveDocumentRaw(const std::string& collection, const std::string& id) {
    for (const char* sql : {"DELETE FROM documents WHERE collection = ?1 AND id = ?2",
                            "DELETE FROM field_index WHERE collection = ?1 AND id = ?2",
                            "DELETE FROM document_times WHERE collection = ?1 AND id = ?2"}) {
        Statement st(db_, sql);
        if (!st.Prepared()) return Internal<bool>(ErrorText());
        st.Bind(1, collection).Bind(2, id);
        if (st.Step() != SQLITE_DONE) return Internal<bool>(ErrorText());
    }
    return Outcome<bool>::Ok(true);
}

// Replaces the whole document: a field missing from `fields` is gone afterwards. Like
// RemoveDocumentRaw it relies on the caller's transaction, and it checks both limits before
// touching a row.
Outcome<bool> SqliteStore::PutDocumentRaw(const std::string& collection, const std::string& id,
                                          const FieldMap& fields) {
    if (auto refused = DocumentLimits::Check(fields)) return Outcome<bool>::Fail(DatabaseError::InvalidArgument, *refused);
    const std::string body = DocumentCodec::Encode(fields);
    if (auto refused = DocumentLimits::CheckEncodedSize(body.size()))
        return Outcome<bool>::Fail(DatabaseError::InvalidArgument, *refused);
    // The new update time: the wall clock, but always later than the one it replaces.
    int64_t previous = 0;
    {
        // Has to be read before RemoveDocumentRaw, which deletes this row.
        Statement t(db_, "SELECT updated FROM document_times WHERE collection = ?1 AND id = ?2");
        if (!t.Prepared()) return Internal<bool>(ErrorText());
        t.Bind(1, collection).Bind(2, id);
        if (t.Step() == SQLITE_ROW) previous = t.Int(0);
    }
    const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count();
    // With a previous time of 1000, a clock set back to 900 gives 1001, and a clock at 2000 gives
    // 2000.
    const int64_t updated = std::max(now, previous + 1);
    // Clearing first removes the index rows of fields the new version no longer has, and lets the
    // plain INSERTs below run without key conflicts.
    auto removed = RemoveDocumentRaw(collection, id);
    if (!removed.Succeeded()) return removed;
    {
        Statement st(db_, "INSERT INTO documents(collection, id, body) VALUES(?1, ?2, ?3)");
        if (!st.Prepared()) return Internal<bool>(ErrorText());
        st.Bind(1, collection).Bind(2, id).Bind(3, body);
        if (st.Step() != SQLITE_DONE) return Internal<bool>(ErrorText());
    }
    Statement one(db_,
                  "INSERT INTO field_index(collection, id, field, kind_rank, num, ord, txt) "
                  "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    if (!one.Prepared()) return Internal<bool>(ErrorText());
    // Only top-level fields are indexed; the content of a nested map cannot be used for ordering.
    // The statement is compiled once and reset for each field.
    for (const auto& [key, value] : fields) {
        const IndexKey k = KeyOf(value);
        one.Reset();
        one.Bind(1, collection).Bind(2, id).Bind(3, key).Bind(4, static_cast<int64_t>(k.rank));
        if (k.hasNum) one.BindDouble(5, k.num); else one.BindNull(5);
        if (k.hasOrd) one.Bind(6, k.ord); else one.BindNull(6);
        if (k.hasTxt) one.Bind(7, k.txt); else one.BindNull(7);
        if (one.Step() != SQLITE_DONE) return Internal<bool>(ErrorText());
    }
    {
        Statement t(db_, "INSERT INTO document_times(collection, id, updated) VALUES(?1, ?2, ?3)");
        if (!t.Prepared()) return Internal<bool>(ErrorText());
        t.Bind(1, collection).Bind(2, id).Bind(3, updated);
        if (t.Step() != SQLITE_DONE) return Internal<bool>(ErrorText());
    }
    // Set while the transaction is still open, so it describes a stored write only when the
    // surrounding call succeeds.
    lastWriteTimeNs_ = updated;
    return Outcome<bool>::Ok(true);
}

// IMMEDIATE takes the write lock at the start, so nothing `fn` reads can be changed by another
// connection before the commit. `fn` must not call a method that opens a transaction, because
// SQLite refuses a BEGIN inside another. Its failure rolls everything back and is returned
// unchanged.
Outcome<bool> SqliteStore::InTransaction(const std::function<Outcome<bool>()>& fn) {
    auto begun = Exec("BEGIN IMMEDIATE");
    if (!begun.Succeeded()) return begun;
    auto result = fn();
    if (!result.Succeeded()) {
        Exec("ROLLBACK");
        return result;
    }
    auto committed = Exec("COMMIT");
    if (!committed.Succeeded()) {
        // A COMMIT that fails, for instance as busy, can leave the transaction open, and the next
        // BEGIN would then be refused.
        Exec("ROLLBACK");
        return committed;
    }
    return result;
}

// The value is true when the document was stored or removed and false when `decide` chose Keep.
// `decide` gets nullopt for a document that does not exist and runs inside the transaction, so it
// should be quick and must not start another write here.
Outcome<bool> SqliteStore::WriteDocument(
    const std::string& collection, const std::string& id,
    const std::function<Outcome<DocumentChange>(const std::optional<FieldMap>&)>& decide, bool replacesWhole) {
    return InTransaction([&]() -> Outcome<bool> {
        int64_t time = 0;
        auto current = ReadDocument(collection, id, &time);
        // Set before `decide` runs, so during the callback it is the time of the version being
        // judged, or 0 when there is none.
        currentTimeNs_ = time;
        // A caller that replaces everything does not need the old content, so an unreadable
        // document counts as an existing, empty one. Without the flag the write stops with
        // DataLoss and the stored body stays untouched.
        if (!current.Succeeded() && replacesWhole && current.code == static_cast<int>(DatabaseError::DataLoss))
            current = Outcome<std::optional<FieldMap>>::Ok(FieldMap{});
        if (!current.Succeeded()) return Outcome<bool>::FailFrom(current);
        auto change = decide(*current.value);
        if (!change.Succeeded()) return Outcome<bool>::FailFrom(change);
        switch (change.value->kind) {
            case DocumentChange::Kind::Keep: return Outcome<bool>::Ok(false);
            case DocumentChange::Kind::Store: return PutDocumentRaw(collection, id, change.value->fields);
            case DocumentChange::Kind::Remove: return RemoveDocumentRaw(collection, id);
        }
        return Outcome<bool>::Ok(false);
    });
}

Outcome<std::vector<StoredDocument>> SqliteStore::QueryOrdered(const std::string& collection,
                                                              const std::string& field, bool descending,
                                                              int limit, const std::vector<std::string>* select) {
    using R = Outcome<std::vector<StoredDocument>>;
    Statement st(db_, descending ? kQueryDescending : kQueryAscending);
    if (!st.Prepared()) return Internal<std::vector<StoredDocument>>(ErrorText());
    // In SQLite a negative LIMIT means no limit, so 0 and negative arguments return every match.
    st.Bind(1, collection).Bind(2, field).Bind(3, static_cast<int64_t>(limit > 0 ? limit : -1));
    std::vector<StoredDocument> docs;
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW) {
        StoredDocument d;
        d.id = st.Text(0);
        // With `select` the body is decoded in place, without a copy; the view is valid here
        // because the next Step comes only after decoding.
        auto fields = select ? DocumentCodec::DecodeSelected(st.TextView(1), *select) : DocumentCodec::Decode(st.Text(1));
        if (!fields) {
            Log::Warning("[EmbeddedCloud] Stored document " + collection + "/" + d.id +
                         " could not be read back; the query leaves it out.");
            // The limit was already applied by SQLite, so a skipped document is not made up for:
            // limit 10 with one unreadable body returns 9.
            continue;
        }
        d.fields = std::move(*fields);
        docs.push_back(std::move(d));
    }
    // The loop also ends on an error; the rows collected so far are then discarded, not returned
    // as a complete result.
    if (rc != SQLITE_DONE) return Internal<std::vector<StoredDocument>>(ErrorText());
    return R::Ok(std::move(docs));
}

// ---- accounts ----

namespace {
// ReadAccountRow reads these columns by position, 0 to 6, so both have to change together. The
// trailing space lets a WHERE clause be appended.
constexpr const char* kAccountColumns =
    "SELECT uid, COALESCE(email, ''), COALESCE(password_hash, ''), display_name, photo_url, anonymous, created_at "
    "FROM accounts ";
}

// Steps once, which is enough because both callers search a unique column, uid or email. The
// providers come from a second statement, sorted by name so that their order is stable.
static Outcome<std::optional<StoredAccount>> ReadAccountRow(sqlite3* db, Statement& st) {
    using R = Outcome<std::optional<StoredAccount>>;
    const int rc = st.Step();
    if (rc == SQLITE_DONE) return R::Ok(std::nullopt);
    if (rc != SQLITE_ROW) return Internal<std::optional<StoredAccount>>(sqlite3_errmsg(db));
    StoredAccount a;
    a.uid = st.Text(0);
    a.email = st.Text(1);
    a.passwordHash = st.Text(2);
    a.displayName = st.Text(3);
    a.photoUrl = st.Text(4);
    a.anonymous = st.Int(5) != 0;
    a.createdAt = st.Int(6);
    Statement p(db, "SELECT provider FROM account_providers WHERE uid = ?1 ORDER BY provider");
    if (!p.Prepared()) return Internal<std::optional<StoredAccount>>(sqlite3_errmsg(db));
    p.Bind(1, a.uid);
    while (p.Step() == SQLITE_ROW) a.providers.push_back(p.Text(0));
    return R::Ok(std::move(a));
}

Outcome<std::optional<StoredAccount>> SqliteStore::FindAccountByUid(const std::string& uid) {
    Statement st(db_, (std::string(kAccountColumns) + "WHERE uid = ?1").c_str());
    if (!st.Prepared()) return Internal<std::optional<StoredAccount>>(ErrorText());
    st.Bind(1, uid);
    return ReadAccountRow(db_, st);
}

// The comparison is case-sensitive and nothing is converted here, so the caller has to pass the
// address in the same lower-case form in which it was stored.
Outcome<std::optional<StoredAccount>> SqliteStore::FindAccountByEmail(const std::string& emailLower) {
    Statement st(db_, (std::string(kAccountColumns) + "WHERE email = ?1").c_str());
    if (!st.Prepared()) return Internal<std::optional<StoredAccount>>(ErrorText());
    st.Bind(1, emailLower);
    return ReadAccountRow(db_, st);
}

Outcome<std::optional<std::string>> SqliteStore::FindUidByProvider(const std::string& provider,
                                                                  const std::string& subject) {
    using R = Outcome<std::optional<std::string>>;
    Statement st(db_, "SELECT uid FROM account_providers WHERE provider = ?1 AND subject = ?2");
    if (!st.Prepared()) return Internal<std::optional<std::string>>(ErrorText());
    st.Bind(1, provider).Bind(2, subject);
    const int rc = st.Step();
    if (rc == SQLITE_DONE) return R::Ok(std::nullopt);
    if (rc != SQLITE_ROW) return Internal<std::optional<std::string>>(ErrorText());
    return R::Ok(st.Text(0));
}

// Does not write a.providers; those rows come from LinkProvider. A uid or email already in use
// breaks a constraint and comes back as an Internal error.
Outcome<bool> SqliteStore::InsertAccount(const StoredAccount& a) {
    Statement st(db_,
                 "INSERT INTO accounts(uid, email, password_hash, display_name, photo_url, anonymous, created_at) "
                 "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    if (!st.Prepared()) return Internal<bool>(ErrorText());
    st.Bind(1, a.uid).BindOptional(2, a.email).BindOptional(3, a.passwordHash).Bind(4, a.displayName)
        .Bind(5, a.photoUrl).Bind(6, static_cast<int64_t>(a.anonymous ? 1 : 0)).Bind(7, a.createdAt);
    if (st.Step() != SQLITE_DONE) return Internal<bool>(ErrorText());
    return Outcome<bool>::Ok(true);
}

// Overwrites all three values, so an empty email or hash clears the stored one. A uid that does
// not exist changes no row and still succeeds.
Outcome<bool> SqliteStore::UpdateAccountIdentity(const std::string& uid, const std::string& emailLower,
                                                 const std::string& passwordHash, bool anonymous) {
    Statement st(db_, "UPDATE accounts SET email = ?2, password_hash = ?3, anonymous = ?4 WHERE uid = ?1");
    if (!st.Prepared()) return Internal<bool>(ErrorText());
    st.Bind(1, uid).BindOptional(2, emailLower).BindOptional(3, passwordHash)
        .Bind(4, static_cast<int64_t>(anonymous ? 1 : 0));
    if (st.Step() != SQLITE_DONE) return Internal<bool>(ErrorText());
    return Outcome<bool>::Ok(true);
}

// Fails when the pair of provider and subject is already linked, even to the same uid, because the
// pair is the primary key.
Outcome<bool> SqliteStore::LinkProvider(const std::string& provider, const std::string& subject,
                                        const std::string& uid) {
    Statement st(db_, "INSERT INTO account_providers(provider, subject, uid) VALUES(?1, ?2, ?3)");
    if (!st.Prepared()) return Internal<bool>(ErrorText());
    st.Bind(1, provider).Bind(2, subject).Bind(3, uid);
    if (st.Step() != SQLITE_DONE) return Internal<bool>(ErrorText());
    return Outcome<bool>::Ok(true);
}

// The account, its provider links, its sessions and its document in "users" go together or not at
// all. It calls RemoveDocumentRaw because WriteDocument would open a second transaction. Documents
// in other collections stay.
Outcome<bool> SqliteStore::DeleteAccount(const std::string& uid) {
    return InTransaction([&]() -> Outcome<bool> {
        for (const char* sql : {"DELETE FROM accounts WHERE uid = ?1", "DELETE FROM account_providers WHERE uid = ?1",
                                "DELETE FROM session WHERE uid = ?1", "DELETE FROM sessions WHERE uid = ?1"}) {
            Statement st(db_, sql);
            if (!st.Prepared()) return Internal<bool>(ErrorText());
            st.Bind(1, uid);
            if (st.Step() != SQLITE_DONE) return Internal<bool>(ErrorText());
        }
        return RemoveDocumentRaw("users", uid);
    });
}

// The hash is stored as given; no hashing happens here. A hash that is already present fails on
// the primary key.
Outcome<bool> SqliteStore::InsertSession(const std::string& tokenHash, const std::string& uid, int64_t createdAt) {
    Statement st(db_, "INSERT INTO sessions(token_hash, uid, created_at) VALUES(?1, ?2, ?3)");
    if (!st.Prepared()) return Internal<bool>(ErrorText());
    st.Bind(1, tokenHash).Bind(2, uid).Bind(3, createdAt);
    if (st.Step() != SQLITE_DONE) return Internal<bool>(ErrorText());
    return Outcome<bool>::Ok(true);
}

Outcome<std::optional<std::string>> SqliteStore::FindSessionUid(const std::string& tokenHash) {
    using R = Outcome<std::optional<std::string>>;
    Statement st(db_, "SELECT uid FROM sessions WHERE token_hash = ?1");
    if (!st.Prepared()) return Internal<std::optional<std::string>>(ErrorText());
    st.Bind(1, tokenHash);
    const int rc = st.Step();
    if (rc == SQLITE_DONE) return R::Ok(std::nullopt);
    if (rc != SQLITE_ROW) return Internal<std::optional<std::string>>(ErrorText());
    return R::Ok(st.Text(0));
}

// Deleting a session that does not exist succeeds as well, so the call can be repeated.
Outcome<bool> SqliteStore::DeleteSession(const std::string& tokenHash) {
    Statement st(db_, "DELETE FROM sessions WHERE token_hash = ?1");
    if (!st.Prepared()) return Internal<bool>(ErrorText());
    st.Bind(1, tokenHash);
    if (st.Step() != SQLITE_DONE) return Internal<bool>(ErrorText());
    return Outcome<bool>::Ok(true);
}

// No stored row and a failed query both give nullopt. The table holds one row at most, through the
// CHECK on slot.
std::optional<std::string> SqliteStore::ReadLegacySessionUid() {
    Statement st(db_, "SELECT uid FROM session WHERE slot = 1");
    if (!st.Prepared() || st.Step() != SQLITE_ROW) return std::nullopt;
    return st.Text(0);
}

Outcome<bool> SqliteStore::ClearLegacySession() { return Exec("DELETE FROM session"); }

// A missing key and an SQLite failure look the same to the caller; a key stored with empty text
// gives an empty string instead.
std::optional<std::string> SqliteStore::ReadMeta(const std::string& key) {
    Statement st(db_, "SELECT value FROM meta WHERE key = ?1");
    if (!st.Prepared()) return std::nullopt;
    st.Bind(1, key);
    if (st.Step() != SQLITE_ROW) return std::nullopt;
    return st.Text(0);
}

// Inserts or overwrites in a single statement, so no transaction is needed; `excluded` is the row
// that could not be inserted.
Outcome<bool> SqliteStore::WriteMeta(const std::string& key, const std::string& value) {
    Statement st(db_, "INSERT INTO meta(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (!st.Prepared()) return Internal<bool>(ErrorText());
    st.Bind(1, key).Bind(2, value);
    if (st.Step() != SQLITE_DONE) return Internal<bool>(ErrorText());
    return Outcome<bool>::Ok(true);
}

}  // namespace engine::cloud
