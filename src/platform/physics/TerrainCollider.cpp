/*
 * Validates a height grid, stores it row by row in one flat array and reads single points back. A
 * rejected grid is replaced by an empty one, and ShapeChanged is called either way.
 */
#include "platform/physics/TerrainCollider.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

TerrainCollider::TerrainCollider(int columns, int rows, std::vector<float> heights, const Vector2& cellSize) {
    SetHeights(columns, rows, std::move(heights), cellSize);
}

void TerrainCollider::SetHeights(int columns, int rows, std::vector<float> heights, const Vector2& cellSize) {
    // The product is computed as size_t, so a large grid does not overflow int.
    bool valid = columns >= 2 && rows >= 2 && heights.size() == static_cast<size_t>(columns) * rows &&
                 cellSize.x > 0.0f && cellSize.y > 0.0f;
    for (float h : heights)
        valid = valid && std::isfinite(h);
    if (!valid) {
        Log::Warning("Physics: terrain collider " + std::to_string(columns) + " x " + std::to_string(rows) +
                     " with " + std::to_string(heights.size()) + " heights is invalid; left empty");
        columns = rows = 0;
        heights.clear();
    }
    m_columns = columns;
    m_rows = rows;
    m_heights = std::move(heights);
    m_cellSize = valid ? cellSize : Vector2(1.0f, 1.0f);
    ShapeChanged();
}

float TerrainCollider::HeightAt(int x, int z) const {
    // Must come before the clamps, whose upper bound would be -1 on an empty grid.
    if (m_heights.empty()) return 0.0f;
    x = std::clamp(x, 0, m_columns - 1);
    z = std::clamp(z, 0, m_rows - 1);
    // With 4 columns, point (1, 2) is index 2 * 4 + 1 = 9.
    return m_heights[static_cast<size_t>(z) * m_columns + x];
}
