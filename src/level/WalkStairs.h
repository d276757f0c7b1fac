#pragma once

#include "level/StoryServices.h"
#include "platform/scene/Ref.h"
#include "player/Interaction.h"

class SceneObject;

/// A staircase the player takes by interacting: the screen fades out, the player is put at the top or
/// the bottom (whichever it is not nearer, so a player who walked the stairs is carried the right way),
/// and the screen fades back in. Every staircase shares the one up-or-down state, reset when a staircase
/// starts.
class WalkStairs : public Interaction {
public:
    /// The hints, lines, fade, sounds and gameplay handler it works with; handed in when the scene is built.
    StoryServices story;
    /// The player is (or is being moved) at the top.
    static inline bool isUpStairs = false;
    /// Where the player's object stands at the top and at the bottom (position and facing); authored.
    Ref<SceneObject> topPos;
    Ref<SceneObject> bottomPos;

    /// Fade to black before the move and back after it, seconds of scaled time.
    static constexpr float kFadeInSeconds = 0.2f;
    static constexpr float kFadeOutSeconds = 0.5f;

    WalkStairs() { CanInteract = true; }

    void Start() override;
    /// Ignored while this staircase's move is in progress.
    void OnInteract() override;
    /// Up from the bottom, down from the top.
    const char* PromptText() const override { return PlayerIsUp() ? "Go down" : "Climb"; }

private:
    /// The player stands nearer the top than the bottom; without the points or the player, the shared
    /// state says.
    bool PlayerIsUp() const;
    void MovePlayer();
    static void SetRaycasting(bool on);

    bool WalkingUpStairs = false;
};
