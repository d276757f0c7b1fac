#pragma once

#include <memory>
#include <string>

class Texture;

/// The off-screen indicator's arrow: a white arrow pointing right (+u) with a dark outline and soft,
/// anti-aliased edges on a transparent square. Tinting it colours the fill and leaves the outline dark,
/// so it reads on bright sand and on the night sky alike.
class EdgeArrowTexture {
public:
    /// Share of the half size the outline takes.
    static constexpr float kOutline = 0.13f;

    /// A size x size texture (size >= 16).
    static std::shared_ptr<Texture> Make(const std::string& name, int size = 128);
};
