#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Button;
class Canvas;
class EventSystem;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;

// Small builders for code-made screens and templates. Every object carries a RectTransform;
// sizes are in the 1080 × 1920 reference units of a scaled canvas.
class UiFactory {
public:
    // A screen-overlay canvas with a CanvasScaler at the reference resolution.
    static Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0, Transform* parent = nullptr);
    static EventSystem* CreateEventSystem(Transform* parent = nullptr);
    static RectTransform* CreateRect(const std::string& name, Transform* parent, Vector2 size = {100, 100},
                                     Vector2 anchoredPosition = {0, 0});
    static Image* CreateImage(const std::string& name, Transform* parent, Color color, Vector2 size = {100, 100},
                              Vector2 anchoredPosition = {0, 0});
    static Text* CreateText(const std::string& name, Transform* parent, const std::string& text, int fontSize,
                            Vector2 size = {400, 100}, Vector2 anchoredPosition = {0, 0});
    // An image with a Button and a centred child "Text" label.
    static Button* CreateButton(const std::string& name, Transform* parent, const std::string& label, Vector2 size = {400, 120},
                                Vector2 anchoredPosition = {0, 0}, Color color = {0.25f, 0.45f, 0.85f, 1.0f});
};

}  // namespace engine
