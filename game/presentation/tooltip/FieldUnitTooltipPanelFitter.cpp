/*
 * Lays out a tooltip panel in two passes. The first walks the rows, sets their heights and adds
 * them up; the second needs the finished total, because row centres are measured from the panel's
 * middle. Between the two, the panel and its backgrounds take their final height. Nothing happens
 * when the component's transform is not a RectTransform.
 */
#include "game/presentation/tooltip/FieldUnitTooltipPanelFitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Game::InGame::Battle {

namespace {
void SetHeight(engine::RectTransform* rect, float height) {
    const engine::Vector2 size = rect->sizeDelta();
    if (size.y != height) rect->SetSizeDelta({size.x, height});
}
}  // namespace

void FieldUnitTooltipPanelFitter::Fit() {
    auto* panel = dynamic_cast<engine::RectTransform*>(transform());
    if (!panel) return;
    struct Placed {
        engine::RectTransform* Rect;
        float Height;
        bool SameLine;
    };
    std::vector<Placed> shown;
    shown.reserve(Rows.size());
    float total = PaddingTop + PaddingBottom;
    for (const Row& row : Rows) {
        engine::RectTransform* rect = row.Rect.get();
        if (!rect || !rect->gameObject()->activeSelf()) continue;
        float height = row.MinHeight;
        if (engine::Text* text = row.Text.get()) height = std::max(height, std::ceil(text->preferredHeight()) + row.TextPadding);
        const bool sameLine = row.SharesLineWithPrevious && !shown.empty();
        if (sameLine) {
            // A row on a shared line takes that line's height and adds nothing to the total; its
            // own MinHeight and text height are dropped.
            height = shown.back().Height;
        } else {
            if (!shown.empty()) total += Spacing;
            total += height;
        }
        shown.push_back({rect, height, sameLine});
        SetHeight(rect, height);
        if (engine::Text* text = row.Text.get()) {
            if (auto* textRect = dynamic_cast<engine::RectTransform*>(text->transform())) SetHeight(textRect, height - row.TextPadding);
        }
        for (const auto& child : row.FullHeightChildren)
            if (engine::RectTransform* c = child.get()) SetHeight(c, height);
    }
    SetHeight(panel, total);
    for (size_t i = 0; i < Backgrounds.size(); ++i) {
        const float inset = i < BackgroundInsets.size() ? BackgroundInsets[i] : 0.0f;
        if (engine::RectTransform* back = Backgrounds[i].get()) SetHeight(back, total - inset);
    }
    // With the default paddings and rows of 40 and 60, total is 18 + 40 + 12 + 60 + 22 = 152, so
    // top starts at 58 and the centres fall at 38 and -24.
    float top = total * 0.5f - PaddingTop;
    float lineCentre = top;
    for (const Placed& placed : shown) {
        if (!placed.SameLine) {
            lineCentre = top - placed.Height * 0.5f;
            top -= placed.Height + Spacing;
        }
        const engine::Vector2 at = placed.Rect->anchoredPosition();
        placed.Rect->SetAnchoredPosition({at.x, lineCentre});
    }
}

}  // namespace Game::InGame::Battle
