#pragma once

/// How Rigidbody::AddForce reads its vector.
enum class ForceMode {
    Force,         ///< Newtons, applied over the next physics step (dv = F / m * dt).
    Acceleration,  ///< m/s^2, applied over the next physics step, mass ignored (dv = a * dt).
    Impulse,       ///< N*s, applied at once (dv = J / m).
    VelocityChange ///< m/s, applied at once, mass ignored (dv = v).
};
