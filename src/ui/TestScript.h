#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

class SceneObject;

/// Authoring aid: lowers a list of objects a little, to seat them in the ground.
class TestScript final : public Component {
public:
    static constexpr float kDrop = 0.075f;

    std::vector<Ref<SceneObject>> cactus;

    /// Moves every object of `cactus` down by kDrop in world space (destroyed ones are skipped).
    void LookNow();
};
