#pragma once
#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/cloud/CloudError.h"
#include "engine/cloud/CloudUser.h"
#include "engine/cloud/Outcome.h"
#include "engine/core/Task.h"

namespace engine::cloud {

class ICloudAuth;
class ICloudDatabase;
class SqliteStore;
}  // namespace engine::cloud
namespace engine {
class LoopbackHttpServer;
}
namespace engine::cloud {

// Cost of the Argon2id password hash: Interactive for players, Minimum for tests.
enum class PasswordHashCost { Interactive, Minimum };

struct EmbeddedCloudOptions {
    std::filesystem::path folder;            // empty: the app data folder
    std::string fileName = "cloud.sqlite3";
    // This device's kept sign-in (a token, owner-only); empty: "<fileName>.session" beside it.
    std::filesystem::path sessionFile;
    std::optional<std::string> seedJson;     // empty: the resource "CloudSeed"
    PasswordHashCost passwordHashCost = PasswordHashCost::Interactive;
};

// The cloud the game runs against when there is no network: an authentication service and a
// document database in one SQLite file, served by one worker thread. Test knobs shape how the
// calls behave: latency, failures, hangs, an unreachable service.
class EmbeddedCloud : public std::enable_shared_from_this<EmbeddedCloud> {
public:
    // Null (with a log line) when the file cannot be opened at all.
    static std::shared_ptr<EmbeddedCloud> Open(EmbeddedCloudOptions options = {});
    ~EmbeddedCloud();
    EmbeddedCloud(const EmbeddedCloud&) = delete;
    EmbeddedCloud& operator=(const EmbeddedCloud&) = delete;

    // The database as the game sees it (access rules of the signed-in account).
    std::shared_ptr<ICloudDatabase> Database();
    // The operators' access: no rules (seeding, tools, tests).
    std::shared_ptr<ICloudDatabase> OperatorDatabase();
    std::shared_ptr<ICloudAuth> Auth();
    // The address that answers a reachability probe when the services run embedded: a loopback
    // HTTP endpoint opened on first use ("" when no loopback port can be opened).
    std::string StatusUrl();

    // ---- test knobs (thread-safe) ----
    // Real time each call waits on the worker before it runs.
    void SetLatency(std::chrono::milliseconds latency);
    // The next `count` calls fail as an unreachable service would.
    void FailNextCalls(int count);
    // While set, calls wait unanswered; clearing it lets them run in order.
    void SetHang(bool hang);
    // While set, every call fails as an unreachable service would.
    void SetUnavailable(bool unavailable);
    // Calls started and not yet answered.
    int PendingCalls() const;
    // Blocks until every call made so far has been answered by the worker (tests and
    // benchmarks; continuations still wait for the main thread).
    void WaitIdle();

    // The local stand-in of Google's sign-in signs its ID tokens with a key of this process.
    std::string IssueGoogleIdToken(const std::string& subject, const std::string& email,
                                   const std::string& displayName) const;
    struct GoogleIdentity {
        std::string subject;
        std::string email;
        std::string displayName;
    };
    std::optional<GoogleIdentity> VerifyGoogleIdToken(const std::string& token) const;

    // ---- used by the database and auth of this cloud ----
    enum class Domain { Database, Auth };
    struct CallFault {
        int code = 0;
        std::string message;
    };
    template <class T>
    Task<T> Submit(Domain domain, std::function<Outcome<T>(SqliteStore&)> job, bool applyKnobs = true);

    // Password sign-in slows down per address: after kFreePasswordAttempts wrong passwords in a
    // row, the address is refused for 1 s, then 2 s, 4 s, ... (at most kMaxSignInDelaySeconds),
    // each wrong password doubling the wait; a right one ends it. Times are the caller's clock
    // (Clock::UtcNowMilliseconds at the call). Kept for the life of the cloud object.
    static constexpr int kFreePasswordAttempts = 5;
    static constexpr int64_t kMaxSignInDelaySeconds = 900;
    // Until when (Unix ms) the address is refused; nothing when it may try now.
    std::optional<int64_t> PasswordAttemptRefusedUntil(const std::string& emailLower, int64_t nowMs) const;
    void RecordPasswordAttempt(const std::string& emailLower, bool right, int64_t nowMs);

    std::optional<CloudUser> CurrentUser() const;
    void SetCurrentUser(std::optional<CloudUser> user);
    // The device's session (EmbeddedAuth): its file, and the hash of the token it holds, which
    // only the worker reads or changes.
    const std::filesystem::path& SessionFile() const { return options_.sessionFile; }
    std::string& SessionTokenHash() { return sessionTokenHash_; }
    PasswordHashCost HashCost() const { return options_.passwordHashCost; }

private:
    using Job = std::function<void(SqliteStore*, const CallFault&)>;
    struct Call {
        Job job;
        std::chrono::milliseconds latency{0};
        CallFault fault;
    };

    explicit EmbeddedCloud(EmbeddedCloudOptions options);
    bool Start();
    void Enqueue(Domain domain, Job job, bool applyKnobs);
    void WorkerLoop();
    void OpenOnWorker(std::promise<bool>* opened);
    void Seed(SqliteStore& store, const std::string& seedJson);
    static CallFault UnreachableFault(Domain domain);

    EmbeddedCloudOptions options_;
    std::unique_ptr<SqliteStore> store_;
    std::string openError_;  // why the file could not be opened (set before `Start` reads it)
    std::thread worker_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Call> queue_;
    std::vector<Call> parked_;
    bool stopping_ = false;
    bool running_ = false;  // the worker is inside a call
    std::chrono::milliseconds latency_{0};
    int failNext_ = 0;
    bool hang_ = false;
    bool unavailable_ = false;
    std::optional<CloudUser> currentUser_;
    std::string sessionTokenHash_;  // worker only
    struct PasswordFailures {
        int count = 0;
        int64_t refusedUntilMs = 0;
    };
    std::map<std::string, PasswordFailures> passwordFailures_;  // under mutex_
    std::array<unsigned char, 32> tokenKey_{};
    std::mutex statusMutex_;
    std::unique_ptr<LoopbackHttpServer> statusServer_;
};

template <class T>
Task<T> EmbeddedCloud::Submit(Domain domain, std::function<Outcome<T>(SqliteStore&)> job, bool applyKnobs) {
    TaskCompletionSource<T> tcs;
    Task<T> task = tcs.GetTask();
    Enqueue(
        domain,
        [tcs, job = std::move(job), domain](SqliteStore* store, const CallFault& fault) mutable {
            if (fault.code != 0) {
                tcs.TrySetError(fault.message, fault.code);
                return;
            }
            if (!store) {
                const CallFault f = UnreachableFault(domain);
                tcs.TrySetError(f.message, f.code);
                return;
            }
            // Nothing thrown by a job leaves the worker: it ends the call as an internal error.
            Outcome<T> o;
            try {
                o = job(*store);
            } catch (const std::exception& e) {
                o = Outcome<T>::Fail(DatabaseError::Internal, std::string("internal: ") + e.what());
            } catch (...) {
                o = Outcome<T>::Fail(DatabaseError::Internal, "internal: the call failed");
            }
            if (o.Succeeded()) tcs.TrySetResult(std::move(*o.value));
            else tcs.TrySetError(o.message, o.code);
        },
        applyKnobs);
    return task;
}

}  // namespace engine::cloud
