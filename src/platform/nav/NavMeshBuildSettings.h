#pragma once

/// How a navigation mesh is voxelised and simplified. The defaults fit a human-sized agent
/// (1.8 tall, radius 0.4, climbs 0.5, walks slopes up to 45 degrees). Lengths in scene units.
struct NavMeshBuildSettings {
    float cellSize = 0.3f;               ///< Horizontal voxel size.
    float cellHeight = 0.2f;             ///< Vertical voxel size.
    float agentHeight = 1.8f;            ///< Minimum clearance above walkable ground (9 cells).
    float agentRadius = 0.4f;            ///< Ground closer than this to a wall or drop is cut away (2 cells).
    float agentMaxClimb = 0.5f;          ///< Highest ledge an agent steps up (2 cells).
    float agentMaxSlope = 45.0f;         ///< Steepest walkable slope, degrees.
    float maxEdgeLength = 12.0f;         ///< Longest polygon border edge (40 cells); 0 means unlimited.
    float maxSimplificationError = 1.3f; ///< How far simplified borders may stray, in cells.
    int minRegionArea = 64;              ///< Islands of fewer cells are dropped.
    int mergeRegionArea = 400;           ///< Regions of fewer cells are merged into neighbours.
    int maxVertsPerPoly = 6;             ///< 3 to 6.
    float detailSampleDistance = 1.8f;   ///< Spacing of height samples on polygons; 0 keeps them flat.
    float detailSampleMaxError = 0.2f;   ///< How far the detail mesh may stray from the ground.
    int tileSizeCells = 128; ///< Width of a square tile, in cells (each tile is baked on its own).
};
