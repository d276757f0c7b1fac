#pragma once

#include <memory>
#include <string>

class Texture;

/// The rifle scope's eyepiece as seen through it: opaque black outside a round lens with a soft rim, and
/// inside it a thin cross hair with a gap at the centre, thick posts towards the rim and range dots.
class ScopeReticle {
public:
    /// A size x size texture (size >= 64); the lens touches the edges.
    static std::shared_ptr<Texture> Make(const std::string& name, int size = 512);
};
