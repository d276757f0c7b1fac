#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

#include <cstdint>

class Material;
class Mesh;
class Texture;

/// One mesh renderer as a frame draws it: what it draws, where, and its bounding sphere in world space.
struct DrawItem {
    Mesh* mesh;
    Material* material;
    Texture* texture;
    Matrix4x4 model;
    Vector3 center;
    float radius;
    uint32_t layerBit; ///< 1 << the object's layer, tested against camera culling masks
    bool castShadows;
    bool receiveShadows;
};
