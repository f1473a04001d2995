#include "game/player/ICloudUploadSink.h"

#include "game/player/CloudSaveService.h"

#include <utility>

namespace DRUV_SaveSystem::Runtime::Core {
namespace {
std::shared_ptr<ICloudUploadSink>& Slot() {
    // Until someone installs another, saved changes go to the cloud save.
    static std::shared_ptr<ICloudUploadSink> sink = CloudSaveService::DefaultUploadSink();
    return sink;
}
}  // namespace

void ICloudUploadSink::SetInstance(std::shared_ptr<ICloudUploadSink> sink) { Slot() = std::move(sink); }
void ICloudUploadSink::ResetInstance() { Slot() = CloudSaveService::DefaultUploadSink(); }
std::shared_ptr<ICloudUploadSink> ICloudUploadSink::Instance() { return Slot(); }

}  // namespace DRUV_SaveSystem::Runtime::Core
