#pragma once

#include <string_view>

/// Shape of a tween's progress over one loop. Names follow the usual In/Out/InOut families.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Number of Ease values; InOutBounce must stay the last one (the name table checks it).
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// Easing curves as functions of normalised time. The caller lerps between its own start and end.
class Easing {
public:
    /// Eased progress for `t01` in [0, 1] (clamped; NaN reads as 0). Exactly 0 at 0 and 1 at 1 for
    /// every kind; Back and Elastic leave [0, 1] in between.
    static float Evaluate(Ease kind, float t01);

    /// Name of the kind as written in content ("OutExpo"); "Unknown" for a value outside the enum.
    static const char* Name(Ease kind);

    /// Kind named `name` (exact, case-sensitive). Returns false and leaves `out` alone if none matches.
    static bool TryParse(std::string_view name, Ease& out);
};
