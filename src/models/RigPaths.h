#pragma once

#include <string>

/// The joints the two-legged models (HumanoidModel, WickmawModel) share, as clip paths below the
/// model's root. Sides are 'L' and 'R'.
class RigPaths {
public:
    static inline const std::string kHips = "Hips";
    static inline const std::string kSpine = "Hips/Spine";
    static inline const std::string kNeck = "Hips/Spine/Neck";
    static inline const std::string kHead = "Hips/Spine/Neck/Head";
    static inline const std::string kJaw = "Hips/Spine/Neck/Head/Jaw";

    /// A joint's own name on one side: Side("Arm", 'L') is "ArmL".
    static std::string Side(const char* joint, char side) { return std::string(joint) + side; }
    static std::string Arm(char side) { return kSpine + "/" + Side("Arm", side); }
    static std::string Forearm(char side) { return Arm(side) + "/" + Side("Forearm", side); }
    static std::string Hand(char side) { return Forearm(side) + "/" + Side("Hand", side); }
    static std::string Leg(char side) { return kHips + "/" + Side("Leg", side); }
    static std::string Shin(char side) { return Leg(side) + "/" + Side("Shin", side); }
    static std::string Foot(char side) { return Shin(side) + "/" + Side("Foot", side); }
};
