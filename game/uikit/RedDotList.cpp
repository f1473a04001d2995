/*
 * Keeps buttons paired with predicates and passes each predicate's current answer to its button on
 * Refresh; null buttons and empty predicates are never registered.
 */
#include "game/uikit/RedDotList.h"

#include <utility>

#include "game/uikit/UIButton.h"

namespace DRUV_UI {

void RedDotList::Add(UIButton* button, Predicate shows) {
    if (!button || !shows) return;
    _dots.push_back({engine::Ref<UIButton>(button), std::move(shows)});
}

void RedDotList::Refresh() const {
    for (const Dot& dot : _dots)
        if (UIButton* button = dot.button.get()) button->SetRedDot(dot.shows());
}

}  // namespace DRUV_UI
