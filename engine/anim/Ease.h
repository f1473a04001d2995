#pragma once

namespace engine {

// Easing curves of tweens (the standard Penner set). Evaluate maps progress 0..1 to eased progress.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

class Easing {
public:
    // Eased progress for `t` in [0, 1]; Back and Elastic leave [0, 1] in between as the curves do.
    static float Evaluate(Ease ease, float t);
    // The ease a new tween starts with.
    static constexpr Ease Default = Ease::OutQuad;
};

}  // namespace engine
