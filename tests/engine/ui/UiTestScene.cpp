/*
 * Forms the log entries that the pointer tests compare.
 */
#include "tests/engine/ui/UiTestScene.h"

#include "engine/core/GameObject.h"

// For example, "Target" with tag "#1" gives "Target#1:down".
void EventRecorder::Write(const char* what) { log_->push_back(gameObject()->name + tag_ + ":" + what); }
