#pragma once

#include "core/utils/SingletonX.h"
#include "platform/scene/Ref.h"
#include "platform/tween/SequenceHandle.h"

#include <string>
#include <vector>

class CanvasGroup;
class Text;

/// The subtitle panel and every story line. Lines shown in the frame a sequence is created follow one
/// another; later lines play on their own and overlap whatever is showing. All timing is scaled game
/// time. Lives with its scene.
class SubtitleManager : public Ombrel::Utils::SingletonX<SubtitleManager> {
public:
    /// The panel; its first child carries the text label. Scene-authored.
    Ref<CanvasGroup> subtitleGroup;

    /// Shows `message` after `delay` seconds: the panel fades in over `duration` seconds and back out
    /// over as many. With `CreateNewSeq` a new sequence begins (the old one plays on if it is playing).
    /// In the frame its sequence was created the line is appended after the sequence's last line;
    /// otherwise it plays on its own from this call. The panel's opacity drops to 0 at once.
    void Show(const std::string& message, float duration = 2.0f, float delay = 0.0f,
              bool CreateNewSeq = false);
    /// Hides the panel for good: opacity 0 and its object deactivated.
    void DisableSubtitles();
    /// Every line shown so far in this scene (a level's page), in the order shown; a line counts once its
    /// delay is over and its text is on the panel. Kept in memory only.
    const std::vector<std::string>& Journal() const { return m_journal; }

    void Awake() override;

    // The story lines.
    static const char* OnHintShow();
    static const char* Thirsty();
    static const char* NeedWater();
    static const char* LastSip();
    static const char* SearchMudHouse();
    static const char* UselessRadio();
    static const char* CheckTowers();
    static const char* IAmHungry();
    static const char* KillBird();
    static const char* GotYou();
    static const char* GoToBoneFire();
    static const char* IWillRest();
    static const char* Whistles();
    static const char* WoodenPieceByDoor();
    static const char* NeedToInvestigate();
    static const char* IAmAfraid();
    static const char* JustANightmare();
    static const char* CantSleep();
    static const char* HeadForTower();
    static const char* GrabTheSniper();
    static const char* BackToTowerAgain();
    static const char* MadeAMistake();
    static const char* CheckRadioAgain();
    static const char* RadioWorking();
    static const char* HelpIsComing();
    static const char* WhatsThatCreature();
    static const char* LastNightOfBeast();
    static const char* HeDidNotSaw();
    static const char* StayNearBoneFire();

private:
    /// The current sequence of lines.
    SequenceHandle fadeTween;
    /// The label on the panel's first child, found at creation.
    Ref<Text> textPopup;
    std::vector<std::string> m_journal;
};
