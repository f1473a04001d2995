/*
 * Builds ready-made UI objects in code, from bare rectangles up to labelled buttons. The larger
 * builders stack on the smaller ones: a button starts as an image, which starts as a rectangle,
 * and gains a text child. Each call returns the component it was asked for, through which the
 * caller can adjust the rest.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

Canvas* UiFactory::CreateCanvas(const std::string& name, int sortingOrder, Transform* parent) {
    GameObject* go = RectTransform::CreateObject(name, parent);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    go->AddComponent<CanvasScaler>();
    return canvas;
}

EventSystem* UiFactory::CreateEventSystem(Transform* parent) {
    return GameObject::Create("EventSystem", parent)->AddComponent<EventSystem>();
}

RectTransform* UiFactory::CreateRect(const std::string& name, Transform* parent, Vector2 size, Vector2 pos) {
    GameObject* go = RectTransform::CreateObject(name, parent);
    // Relies on RectTransform::CreateObject giving the object a RectTransform as its transform;
    // the cast itself checks nothing.
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

Image* UiFactory::CreateImage(const std::string& name, Transform* parent, Color color, Vector2 size, Vector2 pos) {
    RectTransform* rt = CreateRect(name, parent, size, pos);
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->color = color;
    return image;
}

Text* UiFactory::CreateText(const std::string& name, Transform* parent, const std::string& text, int fontSize, Vector2 size,
                            Vector2 pos) {
    RectTransform* rt = CreateRect(name, parent, size, pos);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->alignment = TextAnchor::MiddleCenter;
    // Undoes the true set by Text's constructor, so a label is not itself a pointer target and
    // does not get in the way of the button it sits on.
    t->raycastTarget = false;
    return t;
}

Button* UiFactory::CreateButton(const std::string& name, Transform* parent, const std::string& label, Vector2 size,
                                Vector2 pos, Color color) {
    Image* image = CreateImage(name, parent, color, size, pos);
    auto* button = image->gameObject()->AddComponent<Button>();
    // The button's state tint is shown on this background image, not on the label.
    button->targetGraphic = image;
    // The font size is 40% of the button's height, cut to a whole number: height 50 gives 20,
    // height 32 gives 12.
    Text* text = CreateText("Text", image->transform(), label, static_cast<int>(size.y * 0.4f), size);
    // Replaces the fixed size passed above, so the label follows the button when it is resized.
    static_cast<RectTransform*>(text->transform())->StretchToParent();
    return button;
}

}  // namespace engine
