/*
 * Marks the house and the hut as reverb rooms and, as the level's table entry asks, adds up to two
 * sources of scattered sounds. Each scattered sound is described by a constant Placement, which
 * AddPlaced copies into a PlacedAmbience.
 */
#include "scenes/prefabs/SoundSpacePrefab.h"

#include "audio/InteriorReverb.h"
#include "audio/InteriorVolume.h"
#include "audio/PlacedAmbience.h"
#include "content/SoundLibrary.h"
#include "level/ClipTable.h"
#include "level/LevelTable.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"
#include "scenes/SpatialSource.h"
#include "scenes/desert/DesertLayout.h"
#include "scenes/desert/DesertWorld.h"

#include <cstdint>
#include <string>

namespace {
constexpr float kHouseReverb = 0.55f;
constexpr float kHutReverb = 0.4f;

struct Placement {
    const char* object;
    const char* clipPrefix;
    float minGap, maxGap, nearest, farthest, height, volume;
    uint32_t seed;
};
constexpr Placement kGusts{"WindGusts", "WindGust_", 6.0f, 14.0f, 18.0f, 30.0f, 3.0f, 0.8f, 7100};
constexpr Placement kCalls{"DistantCalls", "DistantCall_", 14.0f, 30.0f, 40.0f, 70.0f, 4.0f, 0.6f, 7200};
constexpr int kTakes = 3;

// A missing building gives an empty reference. The caller pushes it all the same, so the list
// holds two entries, house first.
Ref<InteriorVolume> AddRoom(SceneObject* building, const Vector3& inside, float level) {
    if (!building) return {};
    InteriorVolume& room = building->AddComponent<InteriorVolume>();
    // Raising the centre by the half height puts the floor at the building's origin: a half height
    // of 1.5 spans 0 to 3.
    room.centre = {0.0f, inside.y, 0.0f};
    room.halfExtents = inside;
    room.reverbLevel = level;
    return &room;
}

// The full-volume distance is 0.6 of the nearest ring: 10.8 for the gusts, 24 for the calls.
void AddPlaced(Scene& scene, const Placement& p, int level) {
    SceneObject& object = scene.CreateObject(p.object);
    // Full volume a little inside the nearest ring, so the farther sounds are also the fainter ones.
    AudioSource& source = SpatialSource::Add(object, p.nearest * 0.6f, 200.0f);
    source.SetVolume(p.volume);
    PlacedAmbience& placed = object.AddComponent<PlacedAmbience>();
    SoundLibrary& library = ClipTable::Library(scene.GetEngine());
    // Takes count from 1, so WindGust_1 to WindGust_3; one that the library lacks is skipped.
    for (int take = 1; take <= kTakes; ++take)
        if (auto clip = library.Get(p.clipPrefix + std::to_string(take))) placed.clips.push_back(clip);
    placed.minGap = p.minGap;
    placed.maxGap = p.maxGap;
    placed.nearest = p.nearest;
    placed.farthest = p.farthest;
    placed.height = p.height;
    // Each level has its own repeatable seed: on level 3 the gusts get 7103 and the calls 7203.
    placed.seed = p.seed + static_cast<uint32_t>(level);
}
} // namespace


void BuildSoundSpace(Scene& scene, const DesertWorld& world, int level) {
    InteriorReverb& reverb = scene.CreateObject("InteriorReverb").AddComponent<InteriorReverb>();
    reverb.rooms.push_back(AddRoom(world.mudHouse.Get(), DesertLayout::kHouseInside, kHouseReverb));
    reverb.rooms.push_back(AddRoom(world.hut.Get(), DesertLayout::kHutInside, kHutReverb));

    if (LevelTable::Of(level).Gusts()) AddPlaced(scene, kGusts, level);
    if (LevelTable::Of(level).Calls()) AddPlaced(scene, kCalls, level);
}
