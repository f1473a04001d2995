/*
 * Inspects the live UI in the world and returns one readable line per fault, so an empty list
 * means nothing was found. ScreenFaults runs the four checks: texts larger than their boxes,
 * pressable elements partly covered, elements cut off or hidden, and row ids shown to the player.
 * The position checks turn rectangles into screen boxes through BoxOnScreen and compare them with
 * the width and height passed in, which must therefore be those of the rendered screen. Layout is
 * forced up to date before any box is read, since stale sizes would give wrong faults.
 */
#include "tools/screens/ScreenChecks.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/data/AbilitySoulData.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/ItemData.h"
#include "game/data/MonsterData.h"
#include "game/data/PurchaseTable.h"
#include "game/data/RelicData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"

namespace tools::screens {

// Builds the path from the object upwards by putting each parent's name in front, as in
// "Panel/Row/Button". It stops after six names, so a deeper object loses the root end of its path.
// Null gives an empty string.
std::string PathOf(const engine::GameObject* go) {
    std::string path;
    for (int depth = 0; go && depth < 6; go = go->ParentObject(), ++depth) path = go->name + (path.empty() ? "" : "/" + path);
    return path;
}

// Returns an empty string when the text fits, with one unit of slack: in a box 40 high, a
// preferred height of 40.8 passes and 42 reads "is too tall for 40 (needs 42)". Height is tested
// first, so a text that fails both ways is reported for height only. Width counts only for
// overflowing text, because wrapped text grows in height instead.
std::string TextOutsideItsBox(const engine::Text& text) {
    const engine::Vector2 size = text.rectTransform()->size();
    char what[96];
    if (text.preferredHeight() > size.y + 1.0f) {
        std::snprintf(what, sizeof what, "is too tall for %.0f (needs %.0f)", size.y, text.preferredHeight());
    } else if (text.horizontalOverflow() == engine::HorizontalWrapMode::Overflow && text.preferredWidth() > size.x + 1.0f) {
        std::snprintf(what, sizeof what, "is too wide for %.0f (needs %.0f)", size.x, text.preferredWidth());
    } else {
        return {};
    }
    return text.gameObject()->name + " \"" + text.DisplayText() + "\" " + what;
}

// Null, empty and inactive texts are skipped. Fading by canvas groups is not looked at here;
// ScreenFaults filters those texts out beforehand.
std::vector<std::string> TextsOutsideTheirBoxes(const std::vector<engine::Text*>& texts) {
    std::vector<std::string> faults;
    for (const engine::Text* text : texts) {
        if (!text || text->DisplayText().empty() || !text->isActiveAndEnabled()) continue;
        if (std::string fault = TextOutsideItsBox(*text); !fault.empty()) faults.push_back(std::move(fault));
    }
    return faults;
}

namespace {

struct ScreenBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Each side is clamped on its own; otherwise a box inverted both ways would multiply two
    // negatives into a positive area.
    float Area() const { return std::max(0.0f, x1 - x0) * std::max(0.0f, y1 - y0); }
};

// Takes the smallest and largest of the four projected corners, so a rotated element yields its
// upright bounding box. Without a canvas above it, the world x and y are used as they are.
ScreenBox BoxOnScreen(const engine::RectTransform* rt) {
    engine::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    const engine::Canvas* canvas = rt->gameObject()->GetComponentInParent<engine::Canvas>(true);
    // Starts inside out, so that the first corner replaces all four limits.
    ScreenBox box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const engine::Vector3& corner : corners) {
        const engine::Vector2 p = canvas ? canvas->WorldToScreen(corner) : corner.xy();
        box.x0 = std::min(box.x0, p.x);
        box.y0 = std::min(box.y0, p.y);
        box.x1 = std::max(box.x1, p.x);
        box.y1 = std::max(box.y1, p.y);
    }
    return box;
}

bool IsSelfOrBelow(const engine::GameObject* ancestor, const engine::GameObject* go) {
    for (; go; go = go->ParentObject())
        if (go == ancestor) return true;
    return false;
}

// Seen at all: no canvas group above it fades it out completely.
bool IsVisible(const engine::GameObject* go) {
    // The limit of 0.01 rather than zero treats a fade that has all but finished as gone.
    for (; go; go = go->ParentObject())
        for (const engine::CanvasGroup* group : go->GetComponents<engine::CanvasGroup>())
            if (group->isActiveAndEnabled() && group->alpha <= 0.01f) return false;
    return true;
}

// What a press reaches: an active component that takes clicks or presses.
bool TakesPresses(engine::GameObject* go) {
    for (engine::Component* c : go->GetComponents<engine::Component>()) {
        if (!c->isActiveAndEnabled()) continue;
        // The test goes by handler interface, not by widget class, so a new kind of button is
        // picked up without a change here.
        if (dynamic_cast<engine::IPointerClickHandler*>(c) || dynamic_cast<engine::IPointerDownHandler*>(c)) return true;
    }
    return false;
}

// The rectangle that clips the object: its nearest masking parent's, or the screen's.
ScreenBox ClipBoxOf(const engine::GameObject* go, float screenWidth, float screenHeight, bool& masked) {
    // The search starts at the parent, so an object's own mask does not count as clipping it. The
    // flag tells the caller whether the box came from a mask or from the screen, which decides the
    // wording of the fault.
    masked = false;
    for (const engine::GameObject* p = go->ParentObject(); p; p = p->ParentObject()) {
        const bool clips = !p->GetComponents<engine::Mask>().empty() || !p->GetComponents<engine::RectMask2D>().empty();
        const auto* rt = dynamic_cast<const engine::RectTransform*>(p->transform());
        if (clips && rt) {
            masked = true;
            return BoxOnScreen(rt);
        }
    }
    return {0, 0, screenWidth, screenHeight};
}

bool IsClipped(const engine::GameObject* go) {
    for (const engine::GameObject* p = go->ParentObject(); p; p = p->ParentObject())
        if (!p->GetComponents<engine::Mask>().empty() || !p->GetComponents<engine::RectMask2D>().empty()) return true;
    return false;
}

// Part of the box lies outside the clip, and part inside (two pixels of slack).
bool PartlyOutside(const ScreenBox& box, const ScreenBox& clip) {
    // With a clip from 0 to 1080 across, and the height fitting, a box from 1000 to 1081 passes
    // within the slack and one from 1000 to 1100 is reported. One from 1100 to 1200 is not inside
    // at all and gives false, so a row scrolled fully out of its list is no fault.
    const bool inside = box.x1 > clip.x0 && box.x0 < clip.x1 && box.y1 > clip.y0 && box.y0 < clip.y1;
    const bool beyond = box.x0 < clip.x0 - 2 || box.x1 > clip.x1 + 2 || box.y0 < clip.y0 - 2 || box.y1 > clip.y1 + 2;
    return inside && beyond;
}

// Drawn after (over) the other object: on a canvas sorted later, or later in the same canvas's
// hierarchy.
bool DrawnAfter(const engine::GameObject* over, const engine::GameObject* under) {
    // Each canvas found on the way up replaces the one before, so the outermost is returned.
    auto rootCanvasOf = [](const engine::GameObject* go) {
        const engine::Canvas* root = nullptr;
        for (; go; go = go->ParentObject())
            for (const engine::Canvas* c : go->GetComponents<engine::Canvas>()) root = c;
        return root;
    };
    const engine::Canvas* a = rootCanvasOf(over);
    const engine::Canvas* b = rootCanvasOf(under);
    if (a && b && a != b) {
        const bool overlayA = a->renderMode == engine::RenderMode::ScreenSpaceOverlay;
        const bool overlayB = b->renderMode == engine::RenderMode::ScreenSpaceOverlay;
        // An overlay canvas is drawn over the other kinds whatever their sorting orders are, so
        // the orders are compared only when both or neither are overlays.
        if (overlayA != overlayB) return overlayA;
        return a->sortingOrder > b->sortingOrder;
    }
    // The chains from the root down; the first differing sibling decides.
    auto chain = [](const engine::GameObject* go) {
        std::vector<const engine::GameObject*> up;
        for (; go; go = go->ParentObject()) up.push_back(go);
        return std::vector<const engine::GameObject*>(up.rbegin(), up.rend());
    };
    const auto ca = chain(over), cb = chain(under);
    // Equal entries are shared parents. A difference at the very first entry means two separate
    // roots, for which there is no sibling order to compare, so the answer is false.
    for (size_t i = 0; i < ca.size() && i < cb.size(); ++i) {
        if (ca[i] == cb[i]) continue;
        if (i == 0) return false;
        return ca[i]->transform()->GetSiblingIndex() > cb[i]->transform()->GetSiblingIndex();
    }
    // One chain is the start of the other, so the longer one belongs to a descendant, which is
    // drawn after its parent. An object compared with itself gives false.
    return ca.size() > cb.size();
}

// Recognises a tooltip purely by "Tooltip" in its own or a parent's name, case-sensitively, so
// renaming such an object changes what CutOrHiddenElements reports.
bool InTooltip(const engine::GameObject* go) {
    for (; go; go = go->ParentObject())
        if (go->name.find("Tooltip") != std::string::npos) return true;
    return false;
}

// The first hit is taken as the topmost one; null means that nothing at this point takes raycasts.
engine::GameObject* TopHitAt(engine::Vector2 screen) {
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::RaycastAllAt(screen, hits);
    return hits.empty() ? nullptr : hits.front().gameObject.get();
}

}  // namespace

// Asks the event system what a press would reach at nine points of each pressable element. A fault
// needs both a point that reaches the element and a point that something else takes.
std::vector<std::string> CoveredInteractiveElements(float screenWidth, float screenHeight) {
    engine::Canvas::ForceUpdateCanvases();
    const float screenArea = screenWidth * screenHeight;
    // On a 1080 by 1920 screen the limit is 1,244,160 square pixels: a 1080 by 1200 panel counts
    // as a backdrop, a 1080 by 1100 one does not.
    auto isBackdrop = [&](const engine::GameObject* go) {
        const auto* rt = dynamic_cast<const engine::RectTransform*>(go->transform());
        return rt && BoxOnScreen(rt).Area() >= 0.6f * screenArea;
    };
    std::vector<std::string> faults;
    for (engine::GameObject* go : engine::World::AllObjects()) {
        if (!go || !go->activeInHierarchy() || !TakesPresses(go) || !IsVisible(go)) continue;
        const auto* rt = dynamic_cast<const engine::RectTransform*>(go->transform());
        if (!rt || isBackdrop(go)) continue;
        const ScreenBox box = BoxOnScreen(rt);
        // Leaves out boxes of almost no size and those wholly off the screen.
        if (box.Area() < 4.0f || box.x1 <= 0 || box.y1 <= 0 || box.x0 >= screenWidth || box.y0 >= screenHeight) continue;
        bool reached = false;
        engine::GameObject* cover = nullptr;
        // The points lie at the quarters, away from the edges where neighbours may touch: a box
        // from 100 to 300 across is probed at 150, 200 and 250.
        for (const float fy : {0.25f, 0.5f, 0.75f}) {
            for (const float fx : {0.25f, 0.5f, 0.75f}) {
                const engine::Vector2 p{box.x0 + fx * (box.x1 - box.x0), box.y0 + fy * (box.y1 - box.y0)};
                if (p.x < 0 || p.y < 0 || p.x >= screenWidth || p.y >= screenHeight) continue;
                engine::GameObject* top = TopHitAt(p);
                if (!top) continue;
                // A hit on a child, such as a button's label, counts as reaching the element. A
                // hit on one of its parents or on a backdrop counts neither way. Only the first
                // cover is kept for the message.
                if (IsSelfOrBelow(go, top)) {
                    reached = true;
                } else if (!IsSelfOrBelow(top, go) && !isBackdrop(top) && !cover) {
                    cover = top;
                }
            }
        }
        // An element with no reachable point is left out, since that is the normal state of a
        // screen behind an open popup.
        if (reached && cover) faults.push_back(PathOf(go) + " is partly under " + PathOf(cover));
    }
    return faults;
}

// Looks at texts, pressable objects and list rows, and reports each at most once: first for being
// cut by its list or the screen, then, for texts only, for lying under a picture.
std::vector<std::string> CutOrHiddenElements(float screenWidth, float screenHeight) {
    engine::Canvas::ForceUpdateCanvases();
    const float screenArea = screenWidth * screenHeight;
    auto isBackdrop = [&](const engine::GameObject* go) {
        const auto* rt = dynamic_cast<const engine::RectTransform*>(go->transform());
        return rt && BoxOnScreen(rt).Area() >= 0.6f * screenArea;
    };
    // Every picture on the screen, with where it is drawn.
    std::vector<std::pair<const engine::Image*, ScreenBox>> pictures;
    // Gathered once, so that the cover test below need not work out every picture's box again for
    // each text. Nearly transparent pictures are dropped here.
    for (const engine::Image* image : engine::World::FindObjectsByType<engine::Image>()) {
        if (!image->isActiveAndEnabled() || image->color.a <= 0.02f || !IsVisible(image->gameObject())) continue;
        if (const auto* rt = dynamic_cast<const engine::RectTransform*>(image->transform())) pictures.emplace_back(image, BoxOnScreen(rt));
    }
    std::vector<std::string> faults;
    for (engine::GameObject* go : engine::World::AllObjects()) {
        if (!go || !go->activeInHierarchy() || !IsVisible(go)) continue;
        const auto* rt = dynamic_cast<const engine::RectTransform*>(go->transform());
        if (!rt) continue;
        const engine::Text* text = nullptr;
        for (const engine::Text* t : go->GetComponents<engine::Text>())
            if (t->isActiveAndEnabled() && !t->DisplayText().empty()) text = t;
        // A row of a list: laid out by its parent, under a clipping parent.
        const engine::GameObject* parent = go->ParentObject();
        // Lets a row made only of pictures be checked for cutting too, even when it takes no
        // presses.
        const bool listRow = parent && !parent->GetComponents<engine::LayoutGroup>().empty() && IsClipped(go);
        if (!text && !TakesPresses(go) && !listRow) continue;
        if (isBackdrop(go)) continue;
        const ScreenBox box = BoxOnScreen(rt);
        if (box.Area() < 4.0f) continue;
        bool masked = false;
        const ScreenBox clip = ClipBoxOf(go, screenWidth, screenHeight, masked);
        if (PartlyOutside(box, clip)) {
            faults.push_back(PathOf(go) + (masked ? " is cut by the edge of its list" : " runs off the screen"));
            continue;
        }
        if (!text) continue;
        // Cover is judged at this one point, so a picture over just the end of a text is not
        // reported.
        const engine::Vector2 centre{(box.x0 + box.x1) * 0.5f, (box.y0 + box.y1) * 0.5f};
        if (centre.x < 0 || centre.y < 0 || centre.x >= screenWidth || centre.y >= screenHeight) continue;
        if (!(box.x1 > clip.x0 && box.x0 < clip.x1 && box.y1 > clip.y0 && box.y0 < clip.y1)) continue;  // scrolled out of view
        // What is drawn over the text's centre: a screen-wide backdrop means it lies behind a popup;
        // any other opaque picture hides it.
        // A widget's own layers (a card's cover, a button's highlight) and a tooltip, which is
        // meant to lie over what it explains, hide nothing.
        const engine::GameObject* widget = go->ParentObject();
        // Finds the nearest pressable object, starting with the text itself; when there is none,
        // the text's direct parent stays the widget. The cast is needed only because TakesPresses
        // takes a non-const pointer; it changes nothing.
        for (const engine::GameObject* p = go; p; p = p->ParentObject())
            if (TakesPresses(const_cast<engine::GameObject*>(p))) {
                widget = p;
                break;
            }
        const engine::GameObject* cover = nullptr;
        bool behindPopup = false;
        // The loop goes on after a cover is found, because a backdrop met later still cancels the
        // fault.
        for (const auto& [image, imageBox] : pictures) {
            const engine::GameObject* h = image->gameObject();
            if (centre.x < imageBox.x0 || centre.x > imageBox.x1 || centre.y < imageBox.y0 || centre.y > imageBox.y1) continue;
            if (IsSelfOrBelow(h, go) || IsSelfOrBelow(go, h) || !DrawnAfter(h, go)) continue;
            // Tested before the opacity check below, so a see-through dimming layer also marks the
            // text as behind a popup.
            if (isBackdrop(h)) {
                behindPopup = true;
                break;
            }
            if (cover || image->color.a < 0.5f || (widget && IsSelfOrBelow(widget, h)) || InTooltip(h)) continue;
            bool pictureMasked = false;
            const ScreenBox pictureClip = ClipBoxOf(h, screenWidth, screenHeight, pictureMasked);
            // A picture clipped away at this point by its own list is not drawn there and cannot
            // hide the text.
            if (centre.x < pictureClip.x0 || centre.x > pictureClip.x1 || centre.y < pictureClip.y0 || centre.y > pictureClip.y1) continue;
            cover = h;
        }
        if (cover && !behindPopup) faults.push_back(PathOf(go) + " \"" + text->DisplayText() + "\" is under " + PathOf(cover));
    }
    return faults;
}

namespace {

template <class Row>
void AddRowIds(std::vector<std::string>& ids) {
    // Without a data manager no ids are added, so the check on texts then finds nothing.
    if (auto* data = Game::GameDataManager::Instance())
        for (const auto& row : data->GetAllData<Row>())
            // Ids that are plain words ("Stamina") read as the word; numbered ones are codes.
            if (row && row->StringId.find_first_of("0123456789") != std::string::npos) ids.push_back(row->StringId);
}

}  // namespace

// Compares whole texts only: a label reading "Hero_02" is reported when that row exists, while a
// sentence containing the id is not.
std::vector<std::string> RowIdLabels() {
    std::vector<std::string> ids;
    AddRowIds<DRUV_table::Data::HeroData>(ids);
    AddRowIds<DRUV_table::Data::MonsterData>(ids);
    AddRowIds<DRUV_table::Data::AbilitySoulData>(ids);
    AddRowIds<DRUV_table::Data::ItemData>(ids);
    AddRowIds<DRUV_table::Data::RelicData>(ids);
    AddRowIds<DRUV_table::Data::SkillData>(ids);
    AddRowIds<DRUV_table::Data::PurchaseTable>(ids);
    AddRowIds<DRUV_table::Data::StageData>(ids);
    std::vector<std::string> labels;
    for (const std::string& id : ids) {
        labels.push_back(id);
        // The placeholder art's label for an id is listed beside the raw id, so a text showing
        // either form is caught.
        labels.push_back(engine::PlaceholderArt::Label(id));
    }
    std::vector<std::string> faults;
    for (const engine::Text* text : engine::World::FindObjectsByType<engine::Text>()) {
        if (!text->isActiveAndEnabled() || !IsVisible(text->gameObject())) continue;
        const std::string shown = text->DisplayText();
        if (std::find(labels.begin(), labels.end(), shown) != labels.end())
            faults.push_back(PathOf(text->gameObject()) + " reads \"" + shown + "\", a row's id");
    }
    for (const engine::Image* image : engine::World::FindObjectsByType<engine::Image>()) {
        if (!image->isActiveAndEnabled() || !image->sprite() || !IsVisible(image->gameObject())) continue;
        const engine::Sprite& sprite = *image->sprite();
        // Comparing the texture as well limits this to sprites that still show the picture
        // generated for their name.
        if (sprite.isPlaceholder && sprite.texture == engine::PlaceholderArt::TextureFor(sprite.name))
            faults.push_back(PathOf(image->gameObject()) + " shows the generated label \"" + engine::PlaceholderArt::Label(sprite.name) + "\"");
    }
    return faults;
}

// Joins the results in a fixed order: text sizes, covered elements, cut or hidden ones, row ids.
// One object can appear under more than one check.
std::vector<std::string> ScreenFaults(float screenWidth, float screenHeight) {
    engine::Canvas::ForceUpdateCanvases();
    std::vector<engine::Text*> shown;
    // Texts faded out by a canvas group are dropped here, because the size check itself tests only
    // whether a text is active.
    for (engine::Text* text : engine::World::FindObjectsByType<engine::Text>())
        if (IsVisible(text->gameObject())) shown.push_back(text);
    std::vector<std::string> faults = TextsOutsideTheirBoxes(shown);
    // The returned list lives until its loop ends, so its strings can be moved out instead of
    // copied.
    for (std::string& fault : CoveredInteractiveElements(screenWidth, screenHeight)) faults.push_back(std::move(fault));
    for (std::string& fault : CutOrHiddenElements(screenWidth, screenHeight)) faults.push_back(std::move(fault));
    for (std::string& fault : RowIdLabels()) faults.push_back(std::move(fault));
    return faults;
}

}  // namespace tools::screens
