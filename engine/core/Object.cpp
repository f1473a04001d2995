/*
 * Numbers objects from 1 and flags their shared life block dead on destruction.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
uint32_t g_nextId = 0;
}

Object::Object() : life_(std::make_shared<ObjectLife>()) { life_->id = ++g_nextId; }
Object::~Object() { life_->alive = false; }

}  // namespace engine
