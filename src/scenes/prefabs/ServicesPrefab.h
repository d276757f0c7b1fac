#pragma once

class Scene;

/// The persistent service managers of the first scene: the ad facade with its two networks (three eCPM
/// tiers on the first) and the device check, the remote configuration, the review prompt, the reminder
/// notifications and the developer log mode's gesture watcher.
namespace ServicesPrefab {
void Add(Scene& scene);
}
