#pragma once
#include <memory>

namespace Tavek_Data {
class GameDatabase;
}

namespace DRUV_SaveSystem::Runtime::Core {

// Where GameDatabaseHelper::SyncToCloudAsync hands a saved database for its background upload.
// The cloud save service's upload is installed from the start; SetInstance replaces it (null: skipped).
// StartUpload is called on the main thread right after the local file was written and must
// not block: it starts the upload (only the changed fields, or the whole document when
// forceFullUpload is set) and returns. The database handed over is the live cached instance.
class ICloudUploadSink {
public:
    virtual ~ICloudUploadSink() = default;
    virtual void StartUpload(std::shared_ptr<Tavek_Data::GameDatabase> db, bool forceFullUpload) = 0;

    static void SetInstance(std::shared_ptr<ICloudUploadSink> sink);
    // Back to the cloud save's upload, as at start (for tests that installed their own).
    static void ResetInstance();
    static std::shared_ptr<ICloudUploadSink> Instance();
};

}  // namespace DRUV_SaveSystem::Runtime::Core
