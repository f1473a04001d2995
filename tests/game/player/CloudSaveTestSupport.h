/*
 * Gives player tests a cloud of their own, a log of the database calls made on it and helpers that
 * wait for its answers. Calls through the installed services pass the recorder on their way to the
 * embedded database, while tests inspect and alter documents through a separate operator handle
 * that leaves no trace in the log. Waiting steps the engine world by zero seconds at a time, so
 * frames run without game time being added. An account has to be signed in before its stored
 * document can be read.
 */
#pragma once
#include <chrono>
#include <fstream>
#include <thread>

#include "PlayerTestSupport.h"
#include "engine/cloud/CloudServices.h"
#include "engine/cloud/EmbeddedCloud.h"
#include "engine/cloud/ICloudAuth.h"
#include "engine/cloud/ICloudDatabase.h"
#include "game/online/LoginManager.h"
#include "game/player/CloudSaveService.h"

namespace player_test {

using engine::cloud::FieldMap;
using engine::cloud::Value;

// The embedded database with a log of the writes it was asked for (operation and field names).
class RecordingDatabase : public engine::cloud::ICloudDatabase {
public:
    // One logged call, reads included. For array and query operations keys holds just the name of
    // the field they work on; for get and delete it stays empty.
    struct Call {
        std::string op;
        std::vector<std::string> keys;
    };
    explicit RecordingDatabase(std::shared_ptr<engine::cloud::ICloudDatabase> inner) : inner_(std::move(inner)) {}
    std::vector<Call> calls;

    engine::Task<engine::cloud::DocumentSnapshot> Get(const std::string& c, const std::string& id) override {
        // Logged before forwarding, so a call that then fails still appears in the log.
        calls.push_back({"get", {}});
        return inner_->Get(c, id);
    }
    engine::Task<engine::Void> Set(const std::string& c, const std::string& id, FieldMap f) override {
        // The names are read before the map is moved into the inner call.
        calls.push_back({"set", Keys(f)});
        return inner_->Set(c, id, std::move(f));
    }
    engine::Task<engine::Void> Merge(const std::string& c, const std::string& id, FieldMap f) override {
        calls.push_back({"merge", Keys(f)});
        return inner_->Merge(c, id, std::move(f));
    }
    engine::Task<engine::Void> Create(const std::string& c, const std::string& id, FieldMap f) override {
        calls.push_back({"create", Keys(f)});
        return inner_->Create(c, id, std::move(f));
    }
    engine::Task<engine::Void> Update(const std::string& c, const std::string& id, FieldMap f) override {
        calls.push_back({"update", Keys(f)});
        return inner_->Update(c, id, std::move(f));
    }
    // Recorded as an update: a conditional one.
    engine::Task<engine::cloud::Timestamp> UpdateIfUnchanged(const std::string& c, const std::string& id, FieldMap f,
                                                             engine::cloud::Timestamp t) override {
        calls.push_back({"update", Keys(f)});
        return inner_->UpdateIfUnchanged(c, id, std::move(f), t);
    }
    engine::Task<engine::Void> ArrayUnion(const std::string& c, const std::string& id, const std::string& field,
                                          std::vector<Value> e) override {
        calls.push_back({"union", {field}});
        return inner_->ArrayUnion(c, id, field, std::move(e));
    }
    engine::Task<bool> ArrayAddIfAbsent(const std::string& c, const std::string& id, const std::string& field, Value e,
                                        FieldMap with) override {
        // The extra fields in with are not logged.
        calls.push_back({"addIfAbsent", {field}});
        return inner_->ArrayAddIfAbsent(c, id, field, std::move(e), std::move(with));
    }
    engine::Task<engine::Void> Delete(const std::string& c, const std::string& id) override {
        calls.push_back({"delete", {}});
        return inner_->Delete(c, id);
    }
    engine::Task<std::vector<engine::cloud::DocumentSnapshot>> Query(const std::string& c, const std::string& f,
                                                                     engine::cloud::QueryDirection d, int l) override {
        calls.push_back({"query", {f}});
        return inner_->Query(c, f, d, l);
    }
    std::vector<std::string> Ops() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.op);
        return out;
    }

private:
    // Names come in the map's iteration order, which tests that compare whole key lists depend on.
    static std::vector<std::string> Keys(const FieldMap& f) {
        std::vector<std::string> k;
        for (const auto& [key, v] : f) k.push_back(key);
        return k;
    }
    std::shared_ptr<engine::cloud::ICloudDatabase> inner_;
};

// A player test with an embedded cloud of its own in the test folder and a login manager; the
// facade's uploads are recorded, not sent, unless a test sends them itself.
class CloudSaveTest : public PlayerTest {
protected:
    void SetUp() override;
    // Opens the embedded cloud in the test's folder and installs it.
    void OpenCloud();

    // The services are shut down before the references to the recorder and the cloud are dropped,
    // and the base fixture goes last because it was set up first.
    void TearDown() override {
        DRUV_Login::Runtime::Core::LoginManager::ResetServices();
        engine::cloud::CloudServices::Shutdown();
        admin_.reset();
        recorder_.reset();
        cloud_.reset();
        DRUV_SaveSystem::Runtime::Core::CloudSaveService::ResetAvailabilityCheck();
        PlayerTest::TearDown();
    }

    // A new anonymous account, signed in on the cloud and in the login manager.
    std::string SignIn() {
        auto t = cloud_->Auth()->SignInAnonymously();
        EXPECT_TRUE(Await(t));
        // A failed sign-in leaves an empty uid here and in the login manager; the test is marked
        // failed but goes on.
        uid_ = t.IsCompletedSuccessfully() ? t.Result().uid : "";
        login_->SetCurrentUid(uid_);
        return uid_;
    }

    // The deadline runs on the steady clock, not the virtual one, so a task that hangs ends in
    // false after real seconds.
    template <class T>
    bool Await(const engine::Task<T>& task, double seconds = 10.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!task.IsCompleted()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            engine::World::Step(0.0);
        }
        // Runs even when the task was complete on entry, so a successful wait includes at least
        // one step.
        engine::World::Step(0.0);
        return true;
    }
    // The result is read only after success. Otherwise the test is marked failed and continues
    // with a default value, such as false for a bool task, so T must be default-constructible.
    template <class T>
    T Ok(const engine::Task<T>& task, double seconds = 10.0) {
        EXPECT_TRUE(Await(task, seconds));
        EXPECT_TRUE(task.IsCompletedSuccessfully()) << task.Error();
        return task.IsCompletedSuccessfully() ? task.Result() : T{};
    }

    engine::cloud::DocumentSnapshot StoredDoc() { return Ok(admin_->Get("users", uid_)); }

    std::shared_ptr<engine::cloud::EmbeddedCloud> cloud_;
    std::shared_ptr<engine::cloud::ICloudDatabase> admin_;
    std::shared_ptr<RecordingDatabase> recorder_;
    DRUV_Login::Runtime::Core::LoginManager* login_ = nullptr;
    // Also the id of the document StoredDoc reads, so a test that switches accounts by hand must
    // update it.
    std::string uid_;
};

}  // namespace player_test
