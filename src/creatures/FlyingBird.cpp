/*
 * Animates and moves a bird independently of each other: a repeating tick swaps the flap and glide
 * clips, while the spline mover carries it along a path drawn by the flock. A hit sets `isDead`,
 * after which further hits and calls to FlyAway return at once.
 */
#include "creatures/FlyingBird.h"

#include "audio/AudioClipSources.h"
#include "audio/AudioSourceX.h"
#include "creatures/BirdsController.h"
#include "level/HintManager.h"
#include "level/SubtitleManager.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Random.h"
#include "platform/motion/SplineMover.h"
#include "platform/scene/SceneObject.h"

namespace {
constexpr float kSoarChance = 0.25f; // a glide when the draw is above this
constexpr float kWingSoundChance = 0.2f;
} // namespace

void FlyingBird::Start() {
    isDead = false;
    anim = GetComponent<ClipPlayer>();
    pathMover = GetComponent<SplineMover>();
    source = GetComponent<AudioSource>();
    if (AudioSource* s = source.Get()) AudioSourceX::AddInMusicLibrary(*s);
    // Drawn once and kept for each repeat, so birds with different draws fall out of step.
    const float interval = Random::Range(kMinTick, kMaxTick);
    InvokeRepeating([this] { JustFly(); }, 0.0f, interval);
    if (SplineMover* mover = pathMover.Get()) {
        BirdsController* birds = flock.Get();
        mover->SetPath(birds ? birds->RandomPath() : nullptr);
        mover->SetEnabled(true);
        mover->StartMove();
    }
}

void FlyingBird::JustFly() {
    const bool wasFlapping = isFlaping;
    isFlaping = !isFlaping;
    // A glide can only follow a flap tick: then a draw of 0.6 soars and 0.1 flaps again. After the
    // other ticks it flaps without drawing.
    const std::string& clip = wasFlapping && Random::Value() > kSoarChance ? soarAnim : flapAnim;
    if (ClipPlayer* player = anim.Get()) player->CrossFade(clip, kCrossFade);
    if (Random::Value() <= kWingSoundChance)
        if (AudioSource* s = source.Get())
            if (AudioClipSources* clips = story.clips.Get()) AudioSourceX::XPlay(*s, clips->BirdFlying);
}

void FlyingBird::FlyAway(PathContainer* path) {
    if (isDead) return;
    SplineMover* mover = pathMover.Get();
    if (!mover) return;
    // Scales the current speed, so flights add up: 2 becomes 3, then 4.5 on the second.
    mover->ChangeSpeed(mover->Speed() * kFleeSpeedUp);
    mover->SetLoopType(SplineLoopType::None);
    mover->SetCloseLoop(false);
    mover->SetMoveToPath(true);
    mover->SetPath(path);
}

void FlyingBird::DoDamage(const Vector3& /*hitDir*/) {
    if (isDead) return;
    // Set before the flock is called, so a scatter that reached this bird would leave it alone.
    isDead = true;
    if (HintManager* hints = story.hints.Get()) hints->Remove(HintType::FlyingBird);
    if (BirdsController* birds = flock.Get()) {
        birds->ActivateDummy(GetTransform());
        birds->FlyAwayOtherBirds();
    }
    if (SubtitleManager* lines = story.lines.Get())
        lines->Show(SubtitleManager::GotYou(), 1.0f, 0.0f, false);
    GetObject().SetActive(false);
}
