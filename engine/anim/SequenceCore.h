#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/TweenCore.h"

namespace engine {

// Timeline of nested tweens and callbacks. Positions are in seconds from the sequence's start
// (after its own delay). Nested tweens read their start values when the timeline first reaches them.
class SequenceCore : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    // False (with a warning) when the tween cannot be nested: missing, dead, running, or nested already.
    bool Insert(float at, const std::shared_ptr<TweenCore>& tween);
    void InsertCallback(float at, std::function<void()> callback);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);
    // Start of the last tween added; Join places the next one there.
    float LastInsertTime() const { return lastInsert_; }

    void GotoPosition(float pos) override;
    void MarkKilled() override;
    void Release() override;

private:
    struct Item {
        float start = 0.0f;
        float span = 0.0f;
        std::shared_ptr<TweenCore> tween;  // or, without a tween, a callback
        std::function<void()> callback;
        bool done = false;     // reached its end in this loop
        bool touched = false;  // applied past its start in this loop
    };
    bool CanEdit() const;
    // Brings every item to timeline time `t`. Stops as soon as a callback kills the sequence.
    void Render(float t);
    // Puts the items that ran back at their start, last first, for the next loop.
    void Rewind();

    std::vector<Item> items_;
    float lastInsert_ = 0.0f;
    int lastLoop_ = -1;
};

}  // namespace engine
