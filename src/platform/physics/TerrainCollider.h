#pragma once

#include "platform/math/Vector2.h"
#include "platform/physics/Collider.h"

#include <vector>

/// A static height field. Grid point (x, z) sits at local (x * cellSize.x, height, z * cellSize.y),
/// so the grid's corner is at the object's origin (plus Center()) and it spans
/// ((columns - 1) * cellSize.x, (rows - 1) * cellSize.y).
class TerrainCollider final : public Collider {
public:
    TerrainCollider() = default;
    /// See SetHeights.
    TerrainCollider(int columns, int rows, std::vector<float> heights, const Vector2& cellSize);

    ColliderShape Shape() const override { return ColliderShape::Terrain; }
    /// `heights[z * columns + x]`, local units. Fewer than 2 x 2 points, a size mismatch or a
    /// non-positive cell size log a warning and leave the terrain empty.
    void SetHeights(int columns, int rows, std::vector<float> heights, const Vector2& cellSize);
    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    const std::vector<float>& Heights() const { return m_heights; }
    Vector2 CellSize() const { return m_cellSize; }
    /// Height at grid point (x, z), clamped to the grid; 0 for an empty terrain.
    float HeightAt(int x, int z) const;

private:
    int m_columns = 0;
    int m_rows = 0;
    std::vector<float> m_heights;
    Vector2 m_cellSize{1.0f, 1.0f};
};
