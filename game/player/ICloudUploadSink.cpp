#include "game/player/ICloudUploadSink.h"

#include <utility>

namespace DRUV_SaveSystem::Runtime::Core {
namespace {
std::shared_ptr<ICloudUploadSink>& Slot() {
    static std::shared_ptr<ICloudUploadSink> sink;
    return sink;
}
}  // namespace

void ICloudUploadSink::SetInstance(std::shared_ptr<ICloudUploadSink> sink) { Slot() = std::move(sink); }
std::shared_ptr<ICloudUploadSink> ICloudUploadSink::Instance() { return Slot(); }

}  // namespace DRUV_SaveSystem::Runtime::Core
