#include "engine/cloud/EmbeddedCloud.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/cloud/DocumentCodec.h"
#include "engine/cloud/DocumentLimits.h"
#include "engine/cloud/EmbeddedAuth.h"
#include "engine/cloud/EmbeddedDatabase.h"
#include "engine/cloud/SqliteStore.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/LoopbackHttpServer.h"

namespace engine::cloud {
namespace {

std::string Base64Url(const unsigned char* data, size_t size) {
    std::string out(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(out.data(), out.size(), data, size, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    out.resize(std::strlen(out.c_str()));
    return out;
}

std::optional<std::string> FromBase64Url(const std::string& text) {
    std::string out(text.size(), '\0');
    size_t length = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(),
                          nullptr, &length, nullptr, sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0)
        return std::nullopt;
    out.resize(length);
    return out;
}

}  // namespace

std::shared_ptr<EmbeddedCloud> EmbeddedCloud::Open(EmbeddedCloudOptions options) {
    if (sodium_init() < 0) {
        Log::Error("[EmbeddedCloud] libsodium could not be initialised.");
        return nullptr;
    }
    std::shared_ptr<EmbeddedCloud> cloud(new EmbeddedCloud(std::move(options)));
    if (!cloud->Start()) return nullptr;
    return cloud;
}

EmbeddedCloud::EmbeddedCloud(EmbeddedCloudOptions options)
    : options_(std::move(options)), store_(std::make_unique<SqliteStore>()) {
    randombytes_buf(tokenKey_.data(), tokenKey_.size());
}

bool EmbeddedCloud::Start() {
    if (options_.folder.empty()) {
        if (!AppPaths::EnsureDataDir()) return false;
        options_.folder = AppPaths::DataDir();
    } else {
        std::error_code ec;
        std::filesystem::create_directories(options_.folder, ec);
    }
    if (!options_.seedJson) options_.seedJson = Resources::LoadText("CloudSeed");
    if (options_.sessionFile.empty()) options_.sessionFile = options_.folder / (options_.fileName + ".session");
    std::promise<bool> opened;
    std::future<bool> result = opened.get_future();
    worker_ = std::thread([this, &opened] {
        OpenOnWorker(&opened);
        WorkerLoop();
    });
    if (!result.get()) {
        Log::Error("[EmbeddedCloud] The data folder " + options_.folder.string() + " cannot hold the cloud database (" +
                   openError_ + "); the game goes on without the cloud.");
        return false;
    }
    return true;
}

EmbeddedCloud::~EmbeddedCloud() {
    std::deque<Call> leftover;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (auto& c : parked_) queue_.push_back(std::move(c));
        parked_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    {
        std::lock_guard lock(mutex_);
        leftover.swap(queue_);
    }
    // Calls never answered end as cancelled.
    const CallFault cancelled{static_cast<int>(DatabaseError::Cancelled), "cancelled: the cloud was shut down"};
    for (auto& c : leftover) c.job(nullptr, cancelled);
}

void EmbeddedCloud::OpenOnWorker(std::promise<bool>* opened) {
    const bool ok = store_->Open(options_.folder / options_.fileName);
    if (ok) {
        currentUser_ = EmbeddedAuth::ResumeSession(*this, *store_);
        if (!store_->ReadMeta("seeded") && options_.seedJson) Seed(*store_, *options_.seedJson);
    } else {
        openError_ = store_->OpenError();
        store_.reset();
    }
    opened->set_value(ok);
}

std::string EmbeddedCloud::StatusUrl() {
    std::lock_guard lock(statusMutex_);
    if (!statusServer_) statusServer_ = LoopbackHttpServer::Start(200);
    return statusServer_ ? statusServer_->Url() : std::string();
}

void EmbeddedCloud::Seed(SqliteStore& store, const std::string& seedJson) {
    using nlohmann::ordered_json;
    // Collections and ids are two object levels above the documents' own limits.
    if (!JsonNestingWithin(seedJson, DocumentLimits::kMaxDepth + 4)) {
        Log::Error("[EmbeddedCloud] The cloud seed file nests deeper than its documents may; nothing was seeded.");
        return;
    }
    const ordered_json seed = ordered_json::parse(seedJson, nullptr, false);
    if (seed.is_discarded() || !seed.is_object()) {
        Log::Error("[EmbeddedCloud] The cloud seed file is not a JSON object; nothing was seeded.");
        return;
    }
    const int64_t now = Clock::UtcNowSeconds();
    auto result = store.InTransaction([&]() -> Outcome<bool> {
        for (const auto& [collection, docs] : seed.items()) {
            if (!docs.is_object()) continue;
            for (const auto& [id, doc] : docs.items()) {
                auto fields = DocumentCodec::FromPlainJson(doc.dump(), now);
                if (!fields) {
                    Log::Warning("[EmbeddedCloud] Seed document " + collection + "/" + id +
                                 " is not an object within the document limits; skipped.");
                    continue;
                }
                if (!EmbeddedDatabase::IsValidId(collection) || !EmbeddedDatabase::IsValidId(id)) {
                    Log::Warning("[EmbeddedCloud] Seed document " + collection + "/" + id + " has a bad path; skipped.");
                    continue;
                }
                auto put = store.PutDocumentRaw(collection, id, *fields);
                if (!put.Succeeded() && put.code == static_cast<int>(DatabaseError::InvalidArgument)) {
                    Log::Warning("[EmbeddedCloud] Seed document " + collection + "/" + id + " skipped: " + put.message);
                    continue;
                }
                if (!put.Succeeded()) return put;
            }
        }
        return store.WriteMeta("seeded", "1");
    });
    if (!result.Succeeded()) Log::Error("[EmbeddedCloud] Seeding the cloud failed: " + result.message);
}

EmbeddedCloud::CallFault EmbeddedCloud::UnreachableFault(Domain domain) {
    if (domain == Domain::Auth)
        return {static_cast<int>(AuthError::NetworkRequestFailed),
                "network error: the authentication service cannot be reached"};
    return {static_cast<int>(DatabaseError::Unavailable),
            "unavailable: the cloud database cannot be reached (network)"};
}

void EmbeddedCloud::Enqueue(Domain domain, Job job, bool applyKnobs) {
    {
        std::lock_guard lock(mutex_);
        Call call{std::move(job), applyKnobs ? latency_ : std::chrono::milliseconds(0), {}};
        if (applyKnobs && (unavailable_ || failNext_ > 0)) {
            if (!unavailable_) --failNext_;
            call.fault = UnreachableFault(domain);
        }
        if (applyKnobs && hang_) parked_.push_back(std::move(call));
        else queue_.push_back(std::move(call));
    }
    wake_.notify_all();
}

void EmbeddedCloud::WorkerLoop() {
    for (;;) {
        Call call;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping with nothing left
            if (stopping_) return;       // the destructor answers what is left
            call = std::move(queue_.front());
            queue_.pop_front();
            running_ = true;
        }
        if (call.latency.count() > 0) std::this_thread::sleep_for(call.latency);
        try {
            call.job(store_.get(), call.fault);
        } catch (const std::exception& e) {
            Log::Error(std::string("[EmbeddedCloud] A cloud call failed on the worker: ") + e.what());
        } catch (...) {
            Log::Error("[EmbeddedCloud] A cloud call failed on the worker.");
        }
        {
            std::lock_guard lock(mutex_);
            running_ = false;
        }
        idle_.notify_all();
    }
}

void EmbeddedCloud::SetLatency(std::chrono::milliseconds latency) {
    std::lock_guard lock(mutex_);
    latency_ = latency;
}

void EmbeddedCloud::FailNextCalls(int count) {
    std::lock_guard lock(mutex_);
    failNext_ = count > 0 ? count : 0;
}

void EmbeddedCloud::SetHang(bool hang) {
    {
        std::lock_guard lock(mutex_);
        hang_ = hang;
        if (!hang) {
            for (auto& c : parked_) queue_.push_back(std::move(c));
            parked_.clear();
        }
    }
    wake_.notify_all();
}

void EmbeddedCloud::SetUnavailable(bool unavailable) {
    std::lock_guard lock(mutex_);
    unavailable_ = unavailable;
}

int EmbeddedCloud::PendingCalls() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size() + parked_.size()) + (running_ ? 1 : 0);
}

void EmbeddedCloud::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return queue_.empty() && !running_; });
}

std::optional<int64_t> EmbeddedCloud::PasswordAttemptRefusedUntil(const std::string& emailLower, int64_t nowMs) const {
    std::lock_guard lock(mutex_);
    const auto it = passwordFailures_.find(emailLower);
    if (it == passwordFailures_.end() || nowMs >= it->second.refusedUntilMs) return std::nullopt;
    return it->second.refusedUntilMs;
}

void EmbeddedCloud::RecordPasswordAttempt(const std::string& emailLower, bool right, int64_t nowMs) {
    std::lock_guard lock(mutex_);
    if (right) {
        passwordFailures_.erase(emailLower);
        return;
    }
    PasswordFailures& f = passwordFailures_[emailLower];
    if (f.count < 64) ++f.count;
    if (f.count < kFreePasswordAttempts) return;
    const int doublings = std::min(f.count - kFreePasswordAttempts, 20);
    const int64_t delaySeconds = std::min<int64_t>(int64_t{1} << doublings, kMaxSignInDelaySeconds);
    f.refusedUntilMs = nowMs + delaySeconds * 1000;
}

std::optional<CloudUser> EmbeddedCloud::CurrentUser() const {
    std::lock_guard lock(mutex_);
    return currentUser_;
}

void EmbeddedCloud::SetCurrentUser(std::optional<CloudUser> user) {
    std::lock_guard lock(mutex_);
    currentUser_ = std::move(user);
}

std::string EmbeddedCloud::IssueGoogleIdToken(const std::string& subject, const std::string& email,
                                              const std::string& displayName) const {
    const std::string payload = nlohmann::json{{"sub", subject}, {"email", email}, {"name", displayName}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
    unsigned char mac[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256(mac, reinterpret_cast<const unsigned char*>(payload.data()), payload.size(),
                           tokenKey_.data());
    return Base64Url(reinterpret_cast<const unsigned char*>(payload.data()), payload.size()) + "." +
           Base64Url(mac, sizeof mac);
}

std::optional<EmbeddedCloud::GoogleIdentity> EmbeddedCloud::VerifyGoogleIdToken(const std::string& token) const {
    const size_t dot = token.find('.');
    if (dot == std::string::npos) return std::nullopt;
    auto payload = FromBase64Url(token.substr(0, dot));
    auto mac = FromBase64Url(token.substr(dot + 1));
    if (!payload || !mac || mac->size() != crypto_auth_hmacsha256_BYTES) return std::nullopt;
    if (crypto_auth_hmacsha256_verify(reinterpret_cast<const unsigned char*>(mac->data()),
                                      reinterpret_cast<const unsigned char*>(payload->data()), payload->size(),
                                      tokenKey_.data()) != 0)
        return std::nullopt;
    const nlohmann::json j = nlohmann::json::parse(*payload, nullptr, false);
    if (!j.is_object() || !j.contains("sub") || !j["sub"].is_string()) return std::nullopt;
    GoogleIdentity id;
    id.subject = j["sub"].get<std::string>();
    if (j.contains("email") && j["email"].is_string()) id.email = j["email"].get<std::string>();
    if (j.contains("name") && j["name"].is_string()) id.displayName = j["name"].get<std::string>();
    if (id.subject.empty()) return std::nullopt;
    return id;
}

// The handles keep the cloud alive; the cloud keeps no handle, so nothing holds itself.
std::shared_ptr<ICloudDatabase> EmbeddedCloud::Database() {
    return std::make_shared<EmbeddedDatabase>(shared_from_this(), /*enforceRules=*/true);
}
std::shared_ptr<ICloudDatabase> EmbeddedCloud::OperatorDatabase() {
    return std::make_shared<EmbeddedDatabase>(shared_from_this(), /*enforceRules=*/false);
}
std::shared_ptr<ICloudAuth> EmbeddedCloud::Auth() { return std::make_shared<EmbeddedAuth>(shared_from_this()); }

}  // namespace engine::cloud
