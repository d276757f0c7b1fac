/*
 * Holds references to the joined players and advances the active ones on each Update. Add does not
 * look for duplicates; AnimatedBehaviour's m_joined flag keeps a player from joining twice and
 * being advanced twice per frame.
 */
#include "platform/anim/AnimationSystem.h"

#include "platform/anim/AnimatedBehaviour.h"
#include "platform/scene/Engine.h"

void AnimationSystem::Add(AnimatedBehaviour& player) {
    m_players.emplace_back(&player);
}

int AnimationSystem::PlayerCount() const {
    int count = 0;
    for (const auto& p : m_players)
        if (p) ++count;
    return count;
}

void AnimationSystem::Update() {
    float delta = Engine::Current().Time().DeltaTime();
    // Walk a copy: a player's events may enable new players.
    std::vector<Ref<AnimatedBehaviour>> players = m_players;
    // A player added during this loop is not in the copy, so it first advances on the next Update.
    for (const auto& ref : players) {
        AnimatedBehaviour* p = ref.Get();
        if (p && p->IsActiveAndEnabled()) p->Animate(delta);
    }
    std::erase_if(m_players, [](const Ref<AnimatedBehaviour>& r) { return !r; });
}

void AnimationSystem::SceneUnloading() {
    std::erase_if(m_players, [](const Ref<AnimatedBehaviour>& r) { return !r; });
}
