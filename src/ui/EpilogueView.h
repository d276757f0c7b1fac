#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <string>

class Text;

/// The page after the last night: a few closing lines, the nights survived and the time played, and the
/// credits. The HUD opens it from the last level's "The End" button.
class EpilogueView : public Behaviour {
public:
    /// Where the nights survived and the time played are written; scene-authored.
    Ref<Text> record;

    /// The closing lines, one a line.
    static const char* Lines();
    static const char* Credits();
    /// "Nights survived: 5    Time played: 1 hour 5 minutes".
    static std::string RecordText(int nights, double secondsPlayed);
    /// The story's night levels.
    static int NightsInStory();

    /// Fills the record with the story's nights and `secondsPlayed`.
    void Show(double secondsPlayed);
};
