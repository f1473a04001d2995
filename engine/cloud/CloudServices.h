#pragma once
#include <memory>

#include "engine/core/Task.h"

namespace engine::cloud {

class EmbeddedCloud;
class ICloudAuth;
class ICloudDatabase;

// The default instances of the cloud services, obtained on demand. Unless others are
// installed, the first request opens the embedded cloud in the app data folder.
class CloudServices {
public:
    // Null when the cloud cannot be opened.
    static std::shared_ptr<ICloudDatabase> Database();
    static std::shared_ptr<ICloudAuth> Auth();
    // Makes the services ready (opening the embedded cloud when it is the default) and answers
    // whether they are, on the main thread; what start-up waits for before its cloud steps.
    static Task<bool> InitializeAsync();
    // The embedded cloud behind the defaults, or null when other services are installed.
    static std::shared_ptr<EmbeddedCloud> Embedded();
    // Whether the defaults were to be the embedded cloud and its file could not be opened (the
    // game then runs without cloud services).
    static bool EmbeddedOpenFailed();

    // Puts these services behind the defaults (another backend, or a test's own cloud).
    static void Install(std::shared_ptr<ICloudAuth> auth, std::shared_ptr<ICloudDatabase> database);
    static void UseEmbedded(std::shared_ptr<EmbeddedCloud> cloud);
    // Forgets the instances; the next request opens the embedded cloud again (a restart).
    static void Shutdown();
};

}  // namespace engine::cloud
