/*
 * Shows story lines by fading one shared panel in and out, and keeps a journal of the lines that
 * have appeared. Awake finds the label and opens a first sequence; Show builds one tween per line
 * and either appends it to the current sequence or lets it run alone. Text, journal and trace are
 * written when a line starts, not when it is requested. The functions at the end only supply
 * wording; callers choose the timing.
 */
#include "level/SubtitleManager.h"

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

void SubtitleManager::Awake() {
    CreateInstance(false);
    // When another manager already holds the instance, this one stops before it blanks the panel
    // or opens a sequence.
    if (InstanceAlreadyExists()) return;
    CanvasGroup* group = subtitleGroup.Get();
    if (!group) {
        Log::Warning("Subtitles: no subtitle panel; lines will not show");
    } else {
        group->SetAlpha(0.0f);
        Transform* first = group->GetTransform().GetChild(0);
        // The label is looked up only on the panel's first child, so reordering the panel's
        // children in the scene breaks the text. Without a label the fade, journal and trace still
        // work.
        if (first) textPopup = first->GetObject().GetComponent<Text>();
        if (!textPopup) Log::Warning("Subtitles: the panel's first child has no text label");
    }
    // Opened here so that lines requested in the scene's first frame queue up without asking for a
    // new sequence.
    fadeTween = TweenSystem::Of(Engine::Current()).Tweens().Sequence();
}

void SubtitleManager::Show(const std::string& message, float duration, float delay, bool CreateNewSeq) {
    TweenManager& tweens = TweenSystem::Of(Engine::Current()).Tweens();
    // Only the handle is replaced. Lines already in the old sequence are not moved to the new one,
    // so the two can overlap on the panel.
    if (CreateNewSeq) fadeTween = tweens.Sequence();
    CanvasGroup* group = subtitleGroup.Get();
    if (!group) {
        Log::Warning("Subtitles: no subtitle panel for \"" + message + "\"");
        return;
    }
    // The callbacks below run in later frames, when the panel, label or manager may be gone. They
    // therefore capture references that can be tested, and their own copy of the message, since
    // the caller's string may no longer exist.
    Ref<CanvasGroup> panel = group;
    Ref<Text> label = textPopup;
    Ref<SubtitleManager> self = this;
    // Two yoyo loops make one full appearance: the first takes opacity from 0 to 1, the second
    // back to 0. `duration` is the length of one loop, so 2 s keeps the line up for 4 s after its
    // delay.
    TweenHandle line = tweens
                           .To([panel] { return panel ? panel->Alpha() : 0.0f; },
                               [panel](float alpha) {
                                   if (panel) panel->SetAlpha(alpha);
                               },
                               1.0f, duration)
                           .SetEase(Ease::OutExpo)
                           .SetLoops(2, LoopType::Yoyo)
                           .SetDelay(delay)
                           .SetLink(group->GetObject())
                           .OnStart([label, self, message] {
                               // Set at the start and not in Show, because all lines share one
                               // label: a queued line would otherwise replace the text of the one
                               // still showing.
                               if (Text* text = label.Get()) text->SetText(message);
                               // A line still waiting for its delay or its turn is not in the
                               // journal yet. A missing label does not keep it out.
                               if (SubtitleManager* manager = self.Get()) manager->m_journal.push_back(message);
                               Engine::Current().Trace().Emit("subtitle", {{"text", message}});
                           })
                           .From(0.0f);
    // Two calls in the sequence's first frame with durations 2 and 1.5 and no delay run from 0 to
    // 4 s and from 4 to 7 s. Once the sequence takes no more entries, the tween is left out of it
    // and runs by itself.
    if (fadeTween.AcceptsEntries()) fadeTween.Append(line);
}

void SubtitleManager::DisableSubtitles() {
    // The panel reference stays set, so a later Show still passes its panel check and builds a
    // tween, but nothing is drawn while the object is inactive.
    if (CanvasGroup* group = subtitleGroup.Get()) {
        group->SetAlpha(0.0f);
        group->GetObject().SetActive(false);
    }
}

// This and the functions below return string literals, which live as long as the program; callers
// must not free them.
const char* SubtitleManager::OnHintShow() {
    return "Follow the indicator!";
}
const char* SubtitleManager::Thirsty() {
    return "I don't want to die of thirst in such heat!";
}
const char* SubtitleManager::NeedWater() {
    return "I need water as soon as possible...";
}
const char* SubtitleManager::LastSip() {
    return "There is some peace now!";
}
const char* SubtitleManager::SearchMudHouse() {
    return "I need to find something in this big muddy house.";
}
const char* SubtitleManager::UselessRadio() {
    return "I don't think this radio serves any purpose.";
}
const char* SubtitleManager::CheckTowers() {
    return "I shouldn't be disappointed, it would be better to search these towers as well!";
}
const char* SubtitleManager::IAmHungry() {
    return "Now I'm getting hungry, I can no longer bear it!";
}
const char* SubtitleManager::KillBird() {
    return "I'm left with no choice but to hunt birds.";
}
const char* SubtitleManager::GotYou() {
    return "Gotcha!";
}
const char* SubtitleManager::GoToBoneFire() {
    return "Now I've to go back and cook it.";
}
const char* SubtitleManager::IWillRest() {
    return "Once I eat it, I'll take a break.";
}
const char* SubtitleManager::Whistles() {
    return "What's with the whispering? I need to find out!";
}
const char* SubtitleManager::WoodenPieceByDoor() {
    return "What the heck was that!";
}
const char* SubtitleManager::NeedToInvestigate() {
    return "I need to figure out, what's happening in this desert!";
}
const char* SubtitleManager::IAmAfraid() {
    return "Now I'm scared of the wilderness.";
}
const char* SubtitleManager::JustANightmare() {
    return "It's better to leave it as a nightmare.";
}
const char* SubtitleManager::CantSleep() {
    return "I haven't been able to sleep.";
}
const char* SubtitleManager::HeadForTower() {
    // The line break is part of the text, so the label shows two rows.
    return "I think I should head for the stone tower\nand chill out there.";
}
const char* SubtitleManager::GrabTheSniper() {
    return "I should go back to get sniper, so that I can find out about this noise!";
}
const char* SubtitleManager::BackToTowerAgain() {
    return "Now I have to go back quickly.";
}
const char* SubtitleManager::MadeAMistake() {
    return "I don't know what I've done\n and what's gonna happen now.";
}
const char* SubtitleManager::CheckRadioAgain() {
    return "I should take another look at that radio!";
}
const char* SubtitleManager::RadioWorking() {
    return "I think it's working!";
}
const char* SubtitleManager::HelpIsComing() {
    return "I believe that the radio station spotted me and they're sending a team to help me.";
}
const char* SubtitleManager::WhatsThatCreature() {
    // The adjacent literals join into one string without a line break; the spaces at their ends
    // keep the words apart.
    return "This creature is still alive! It was reported that the giant monster was crushed to pieces by "
           "the "
           "army.";
}
const char* SubtitleManager::LastNightOfBeast() {
    return "I'm not sure about tomorrow, but tonight \nmust be the last night of this beast!";
}
const char* SubtitleManager::HeDidNotSaw() {
    return "He wasn't even able to see me!\n I think it's because I broke his lamp.";
}
const char* SubtitleManager::StayNearBoneFire() {
    return "Perhaps, that lamp was his full power.\nWell, this place is not safe. I must go back!";
}
