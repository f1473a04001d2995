#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace DRUV_UI {

// Watches the screen's width-to-height ratio once per frame and announces each change.
class ScreenAspectMonitor {
public:
    static constexpr float AspectChangeEpsilon = 0.0001f;

    // Creates the hidden per-frame runner (kept across scenes) when none is alive.
    static void EnsureInitialized();
    // Start-up hook: runs once after the first scene has loaded.
    static void AutoInitialize() { EnsureInitialized(); }
    static float CurrentWidthOverHeight();
    // (previousWidthOverHeight, nextWidthOverHeight)
    static engine::Event<float, float>& OnAspectChanged();
    static void TickFromRunner();
    // Forgets the sample and the runner (tests).
    static void ResetForTests();
};

// The hidden component whose only job is to tick the monitor.
class ScreenAspectMonitorRunner : public engine::Component {
public:
    void Update() override { ScreenAspectMonitor::TickFromRunner(); }
};

}  // namespace DRUV_UI
