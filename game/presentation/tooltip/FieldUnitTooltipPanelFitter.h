#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace Game::InGame::Battle {

// Stacks a tooltip panel's rows from the top and sizes the panel to them: hidden rows take no
// room, and a row with a text grows to the text's wrapped height. Run after the texts are set
// and before the panel is placed.
class FieldUnitTooltipPanelFitter : public engine::Component {
public:
    struct Row {
        engine::Ref<engine::RectTransform> Rect;
        float MinHeight = 0.0f;
        // When set, the row is at least the text's height plus TextPadding, and the text's own
        // rectangle takes the row's height less TextPadding.
        engine::Ref<engine::Text> Text;
        float TextPadding = 0.0f;
        // Children that take the row's full height (a row's background).
        std::vector<engine::Ref<engine::RectTransform>> FullHeightChildren;
        // Stands beside the previous shown row, on its line, instead of below it.
        bool SharesLineWithPrevious = false;
    };

    float PaddingTop = 18.0f;
    float PaddingBottom = 22.0f;
    float Spacing = 12.0f;
    std::vector<Row> Rows;
    // Take the panel's height less their inset (frame and back).
    std::vector<engine::Ref<engine::RectTransform>> Backgrounds;
    std::vector<float> BackgroundInsets;

    void Fit();
};

}  // namespace Game::InGame::Battle
