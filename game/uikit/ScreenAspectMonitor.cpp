/*
 * Holds the last sampled screen ratio and the change event in one function-local state that the
 * static methods share. EnsureInitialized creates a runner object, whose Update calls
 * TickFromRunner to compare a fresh sample with the stored one.
 */
#include "game/uikit/ScreenAspectMonitor.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/uikit/ScreenAspectUtil.h"

namespace DRUV_UI {
namespace {
struct MonitorState {
    engine::Ref<ScreenAspectMonitorRunner> runner;
    float current = -1.0f;
    engine::Event<float, float> changed;
};
MonitorState& State() {
    static MonitorState s;
    return s;
}
}  // namespace

void ScreenAspectMonitor::EnsureInitialized() {
    MonitorState& s = State();
    if (s.runner) return;
    engine::GameObject* go = engine::GameObject::Create("ScreenAspectMonitor");
    engine::DontDestroyOnLoad(go);
    s.runner = go->AddComponent<ScreenAspectMonitorRunner>();
    s.current = ScreenAspectUtil::GetWidthOverHeight();
}

float ScreenAspectMonitor::CurrentWidthOverHeight() {
    MonitorState& s = State();
    // A negative ratio marks "no sample yet". Filling it here gives the next tick a baseline to
    // compare with.
    if (s.current < 0.0f) s.current = ScreenAspectUtil::GetWidthOverHeight();
    return s.current;
}

engine::Event<float, float>& ScreenAspectMonitor::OnAspectChanged() { return State().changed; }

void ScreenAspectMonitor::TickFromRunner() {
    MonitorState& s = State();
    const float sample = ScreenAspectUtil::GetWidthOverHeight();
    if (s.current < 0.0f) {
        s.current = sample;
        return;
    }
    // The baseline is kept below the epsilon, so slow drift adds up until it counts: 0.5625 to
    // 0.56255 is ignored, 0.5625 to 0.5627 is announced.
    if (std::fabs(sample - s.current) < AspectChangeEpsilon) return;
    const float previous = s.current;
    // Stored before the event, so a listener that calls CurrentWidthOverHeight gets the new ratio.
    s.current = sample;
    s.changed.Invoke(previous, sample);
}

void ScreenAspectMonitor::ResetForTests() {
    State().runner.reset();
    State().current = -1.0f;
}

}  // namespace DRUV_UI
