/*
 * Shared base for the UI tests: a fixture that sets up a driver, an event system and a canvas, and
 * a component that logs the events it receives. SetUp runs before each test body, so tests can use
 * the driver and canvas at once. Tests place boxes by offsets from the screen centre, move the
 * pointer through the driver, then compare the log with an expected list. The centre helper
 * assumes the 1080 × 1920 screen; a test that resizes it must give its own pixel positions.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/app/TestDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/core/TestWorld.h"

// A 1080 × 1920 screen with one unscaled canvas (canvas units = pixels) and an event system.
class UiTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Without this, make_unique would construct the new driver while an existing one was still
        // alive.
        driver.reset();
        driver = std::make_unique<engine::TestDriver>(1080, 1920);
        engine::UiFactory::CreateEventSystem();
        canvas = engine::UiFactory::CreateCanvas("Canvas");
        // Keeps one canvas unit equal to one pixel, which the sizes and offsets in the tests rely
        // on.
        canvas->GetComponent<engine::CanvasScaler>()->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
        // Brings the canvas up to date now, so a test can work with it before stepping any frame.
        engine::Canvas::ForceUpdateCanvases();
    }
    // Undoes SetUp in reverse: the driver goes first, while the world beneath it still stands.
    void TearDown() override {
        driver.reset();
        WorldTest::TearDown();
    }
    // Screen position of a point given relative to the screen centre.
    static engine::Vector2 AtCentre(float dx, float dy) { return {540.0f + dx, 960.0f + dy}; }
    // Makes a white image; a null parent means directly under the fixture's canvas. The position
    // defaults to no offset.
    engine::Image* Box(const std::string& name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 pos = {0, 0}) {
        return engine::UiFactory::CreateImage(name, parent ? parent : canvas->transform(), engine::Color::White(), size, pos);
    }

    std::unique_ptr<engine::TestDriver> driver;
    engine::Canvas* canvas = nullptr;
};

// Writes "<object>:<event>" for every pointer event its object receives.
class EventRecorder : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler,
                      public engine::IDropHandler {
public:
    // The log is borrowed, not owned, and may be shared by several recorders to get one common
    // order. The tag tells apart recorders on the same object.
    explicit EventRecorder(std::vector<std::string>* log, std::string tag = {}) : log_(log), tag_(std::move(tag)) {}
    void OnPointerDown(engine::PointerEventData&) override { Write("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Write("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Write("click"); }
    void OnPointerEnter(engine::PointerEventData&) override { Write("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Write("exit"); }
    void OnBeginDrag(engine::PointerEventData&) override { Write("begin"); }
    void OnDrag(engine::PointerEventData&) override { Write("drag"); }
    void OnEndDrag(engine::PointerEventData&) override { Write("end"); }
    void OnDrop(engine::PointerEventData&) override { Write("drop"); }

private:
    void Write(const char* what);
    std::vector<std::string>* log_;
    std::string tag_;
};
