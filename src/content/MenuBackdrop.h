#pragma once

#include <memory>
#include <string>

class Texture;

/// The menus' backdrop, painted in code: a night sky over the desert's dunes, a low moon, a lone hut with
/// one lit window far off, grain and a dark vignette that keeps the left side quiet for the menu.
class MenuBackdrop {
public:
    /// A 16:9 texture named `name`; the same every time.
    static std::shared_ptr<Texture> Make(const std::string& name);

    static constexpr int kWidth = 480;
    static constexpr int kHeight = 270;
};
