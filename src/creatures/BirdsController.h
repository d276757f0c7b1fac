#pragma once

#include "level/StoryServices.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"

#include <vector>

class FlyingBird;
class PathContainer;
class PickupBird;

/// The bird flock of the hunting level: creates the birds round the template's position and the one dead
/// bird to pick up, hands out roaming paths, shows the dead bird where a bird was shot and sends the rest
/// of the flock off along escape paths.
class BirdsController : public Behaviour {
public:
    /// Size of the flock; at least 1 (the first bird carries the flock's hint).
    int NumberOfBirds = 1;
    /// The bird; its position is the centre of the flock's spawn square.
    Prefab FlyingBird;
    /// The dead bird to pick up (a PickupBird with a collider the interaction ray can hit), at its own pose.
    Prefab DeadBirdDummy;
    /// Escape paths, used after a shot.
    std::vector<Ref<PathContainer>> fleePath;
    /// Circling paths, used from the start.
    std::vector<Ref<PathContainer>> roamingPath;

    /// The hints, lines and hands; handed to every bird and the dead bird it makes.
    StoryServices story;

    /// Half the side of the spawn square round the template, whole units.
    static constexpr int kSpawnHalfSide = 50;

    /// One of the roaming paths, picked at random; nullptr when there are none.
    PathContainer* RandomPath() const;
    /// Shows the dead bird at `hitBird`'s pose, with its hint.
    void ActivateDummy(Transform& hitBird);
    /// Every bird of the flock flees along an escape path of its own drawing.
    void FlyAwayOtherBirds();

    /// The flock in creation order.
    const std::vector<Ref<::FlyingBird>>& Flock() const { return AllBirds; }
    /// The dead bird, created once at start.
    PickupBird* Dummy() const { return DeadBird.Get(); }

    void Start() override;

private:
    static PathContainer* Pick(const std::vector<Ref<PathContainer>>& paths);

    std::vector<Ref<::FlyingBird>> AllBirds;
    Ref<PickupBird> DeadBird;
};
