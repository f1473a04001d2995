#pragma once
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace DRUV_UI {

class UIButton;

// The red dots of one screen: each is a button and the predicate that says whether its dot shows.
// The screen registers them once and refreshes them all from one place.
class RedDotList {
public:
    using Predicate = std::function<bool()>;

    void Add(UIButton* button, Predicate shows);
    // Shows or hides every registered dot by its predicate; buttons gone since are skipped.
    void Refresh() const;
    size_t Count() const { return _dots.size(); }

private:
    struct Dot {
        engine::Ref<UIButton> button;
        Predicate shows;
    };
    std::vector<Dot> _dots;
};

}  // namespace DRUV_UI
