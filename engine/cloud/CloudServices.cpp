/*
 * Holds one process-wide set of cloud services behind a mutex and opens the embedded cloud on the
 * first request for any of them. Install and UseEmbedded replace the set, and Shutdown empties it
 * so that the next request opens again. Callers get shared pointers, so a service they hold
 * outlives a replacement.
 */
#include "engine/cloud/CloudServices.h"

#include <mutex>

#include "engine/cloud/EmbeddedCloud.h"
#include "engine/cloud/ICloudAuth.h"
#include "engine/cloud/ICloudDatabase.h"

namespace engine::cloud {
namespace {

struct Slots {
    std::mutex mutex;
    bool opened = false;  // the defaults were chosen (opened, installed, or failed to open)
    bool embeddedFailed = false;
    std::shared_ptr<EmbeddedCloud> embedded;
    std::shared_ptr<ICloudAuth> auth;
    std::shared_ptr<ICloudDatabase> database;
};

Slots& ServiceSlots() {
    static Slots slots;
    return slots;
}

// The caller must hold the mutex of `s`.
void EnsureOpen(Slots& s) {
    if (s.opened) return;
    // Set before the attempt, so a failed opening is not repeated on each request; the services
    // stay null until Install, UseEmbedded or Shutdown.
    s.opened = true;
    s.embedded = EmbeddedCloud::Open();
    s.embeddedFailed = !s.embedded;
    if (s.embedded) {
        s.auth = s.embedded->Auth();
        s.database = s.embedded->Database();
    }
}

}  // namespace

std::shared_ptr<ICloudDatabase> CloudServices::Database() {
    Slots& s = ServiceSlots();
    std::lock_guard lock(s.mutex);
    EnsureOpen(s);
    return s.database;
}

std::shared_ptr<ICloudAuth> CloudServices::Auth() {
    Slots& s = ServiceSlots();
    std::lock_guard lock(s.mutex);
    EnsureOpen(s);
    return s.auth;
}

std::shared_ptr<EmbeddedCloud> CloudServices::Embedded() {
    Slots& s = ServiceSlots();
    std::lock_guard lock(s.mutex);
    EnsureOpen(s);
    return s.embedded;
}

bool CloudServices::EmbeddedOpenFailed() {
    Slots& s = ServiceSlots();
    std::lock_guard lock(s.mutex);
    EnsureOpen(s);
    return s.embeddedFailed;
}

Task<bool> CloudServices::InitializeAsync() {
    // Auth and Database each take the mutex themselves, so it must not be held here: std::mutex is
    // not recursive.
    const bool ready = Auth() != nullptr && Database() != nullptr;
    TaskCompletionSource<bool> answer;
    MainThreadDispatcher::Post([answer, ready]() mutable { answer.TrySetResult(ready); });
    return answer.GetTask();
}

void CloudServices::Install(std::shared_ptr<ICloudAuth> auth, std::shared_ptr<ICloudDatabase> database) {
    Slots& s = ServiceSlots();
    std::lock_guard lock(s.mutex);
    // Marks the choice as made even when null services are passed, so EnsureOpen does not put the
    // embedded cloud in their place.
    s.opened = true;
    s.embeddedFailed = false;
    s.embedded.reset();
    s.auth = std::move(auth);
    s.database = std::move(database);
}

void CloudServices::UseEmbedded(std::shared_ptr<EmbeddedCloud> cloud) {
    Slots& s = ServiceSlots();
    std::lock_guard lock(s.mutex);
    s.opened = true;
    s.embeddedFailed = false;
    s.embedded = std::move(cloud);
    // A null cloud leaves all the services null, yet EmbeddedOpenFailed answers false because no
    // opening was tried.
    s.auth = s.embedded ? s.embedded->Auth() : nullptr;
    s.database = s.embedded ? s.embedded->Database() : nullptr;
}

void CloudServices::Shutdown() {
    // Locals are destroyed in reverse order, so the database and auth references go before the one
    // to the cloud.
    std::shared_ptr<EmbeddedCloud> embedded;
    std::shared_ptr<ICloudAuth> auth;
    std::shared_ptr<ICloudDatabase> database;
    {
        Slots& s = ServiceSlots();
        std::lock_guard lock(s.mutex);
        s.opened = false;
        s.embeddedFailed = false;
        embedded.swap(s.embedded);
        auth.swap(s.auth);
        database.swap(s.database);
    }
    // Released outside the lock: closing the cloud joins its worker.
}

}  // namespace engine::cloud
