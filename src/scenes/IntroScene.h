#pragma once

struct StartOptions;
class Scene;

/// The first scene: the title on a dark screen, and the managers that live for the whole run.
class IntroScene {
public:
    static void Build(Scene& scene, const StartOptions& options);
};
