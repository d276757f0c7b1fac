/*
 * Maps normalised time to eased progress through one switch with a formula per Ease value.
 * Evaluate deals with both ends and NaN itself, so Curve sees only times strictly between 0 and 1.
 * The power and bounce shapes come from small helpers, the Out form mirroring the In form and the
 * InOut form joining two halves. A table in enum order serves Name by index and TryParse by
 * search, and compile-time checks keep the table and the enum in step.
 */
#include "platform/tween/Easing.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace {

struct EaseName {
    Ease kind;
    const char* name;
};

constexpr EaseName kEaseNames[] = {
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
};

// Name indexes the table with the enum value, so an entry out of place would return the wrong
// name; this check turns that into a build error.
constexpr bool NamesInEnumOrder() {
    for (int i = 0; i < static_cast<int>(std::size(kEaseNames)); ++i) {
        if (static_cast<int>(kEaseNames[i].kind) != i) return false;
    }
    return true;
}

static_assert(std::size(kEaseNames) == kEaseCount, "one name per Ease value");
static_assert(NamesInEnumOrder(), "kEaseNames must list the Ease values in declaration order");

constexpr float kPi = std::numbers::pi_v<float>;
// Overshoot of the Back curves (about 10 %), and the larger one used by InOutBack.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;
// Angular frequency of the Elastic curves: a period of 0.3 (In/Out) and 0.45 (InOut) of the loop.
constexpr float kElasticFrequency = 2.0f * kPi / 3.0f;
constexpr float kElasticFrequencyInOut = 2.0f * kPi / 4.5f;

float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}

float InPower(float t, int n) {
    return Power(t, n);
}
// The In curve turned half a turn about its centre, so it starts fast and slows down. With n = 2
// and t = 0.5 it gives 1 - 0.25 = 0.75, where InPower gives 0.25.
float OutPower(float t, int n) {
    return 1.0f - Power(1.0f - t, n);
}
// The factor 2^(n-1) makes the halves meet at 0.5: for n = 3 and t = 0.5 the first formula would
// give 4 * 0.125 and the second gives 1 - 1/2.
float InOutPower(float t, int n) {
    return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

// Four arcs of the same parabola: the subtraction measures t from the lowest point of its arc, and
// the added constant is the height there. Neighbouring arcs meet at 1, for example at t = 2/2.75,
// where the second gives 0.25 + 0.75 and the third 0.0625 + 0.9375. Changing one constant alone
// breaks such a join.
float OutBounce(float t) {
    constexpr float kN = 7.5625f;
    constexpr float kD = 2.75f;
    if (t < 1.0f / kD) return kN * t * t;
    if (t < 2.0f / kD) {
        t -= 1.5f / kD;
        return kN * t * t + 0.75f;
    }
    if (t < 2.5f / kD) {
        t -= 2.25f / kD;
        return kN * t * t + 0.9375f;
    }
    t -= 2.625f / kD;
    return kN * t * t + 0.984375f;
}

// Needs t within [0, 1]: beyond it the Circ square roots can take a negative argument and give
// NaN.
float Curve(Ease kind, float t) {
    switch (kind) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - Power(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
    case Ease::InBack:
        // The squared term outweighs the cubic one for small t, so the value first dips below 0:
        // about -0.088 at t = 0.5.
        return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t;
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
    }
    case Ease::InOutBack: {
        constexpr float c = kBackOvershootInOut;
        const float u = 2.0f * t;
        if (t < 0.5f) return u * u * ((c + 1.0f) * u - c) / 2.0f;
        const float v = u - 2.0f;
        return (v * v * ((c + 1.0f) * v + c) + 2.0f) / 2.0f;
    }
    case Ease::InElastic:
        return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticFrequency);
    case Ease::OutElastic:
        return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticFrequency) + 1.0f;
    case Ease::InOutElastic: {
        // Both halves share this sine. It is -1 at t = 0.5, where the first formula tends to 1/2
        // and the second gives -1/2 + 1, so they join without a jump.
        const float s = std::sin((20.0f * t - 11.125f) * kElasticFrequencyInOut);
        return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * s) / 2.0f
                        : (std::exp2(-20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
    }
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

} // namespace

// The lower test is negated because comparisons with NaN are false; written as t01 <= 0 it would
// let NaN through to the curves.
float Easing::Evaluate(Ease kind, float t01) {
    // The ends are pinned so that a tween lands exactly on its start and end values; several curves
    // (Expo, Back, Elastic) only get there approximately in float.
    if (!(t01 > 0.0f)) return 0.0f;
    if (t01 >= 1.0f) return 1.0f;
    return Curve(kind, t01);
}

const char* Easing::Name(Ease kind) {
    const int i = static_cast<int>(kind);
    return i >= 0 && i < kEaseCount ? kEaseNames[i].name : "Unknown";
}

bool Easing::TryParse(std::string_view name, Ease& out) {
    for (const EaseName& entry : kEaseNames) {
        if (name == entry.name) {
            out = entry.kind;
            return true;
        }
    }
    return false;
}
