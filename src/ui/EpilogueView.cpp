/*
 * Supplies the ending page's fixed texts and fills its record line, counting the nights from the
 * level table so the number follows the table.
 */
#include "ui/EpilogueView.h"

#include "core/StoryRecord.h"
#include "level/LevelTable.h"
#include "platform/ui/Text.h"

const char* EpilogueView::Lines() {
    return "The lamp went out, and the desert was only sand again.\n"
           "At first light the rescue team found me by the towers.\n"
           "Some nights I still hear a whistle far off.";
}

const char* EpilogueView::Credits() {
    return "Wickmaw\n"
           "Made by the Wickmaw team\n"
           "Thank you for playing";
}

std::string EpilogueView::RecordText(int nights, double secondsPlayed) {
    return "Nights survived: " + std::to_string(nights) +
           "    Time played: " + StoryRecord::ShownDuration(secondsPlayed);
}

int EpilogueView::NightsInStory() {
    int nights = 0;
    // Levels are numbered from 1 and kLevels is itself a level, hence the inclusive end.
    for (int level = 1; level <= LevelTable::kLevels; ++level)
        if (!LevelTable::Of(level).day) ++nights;
    return nights;
}

void EpilogueView::Show(double secondsPlayed) {
    // Without a record text assigned, nothing is written.
    if (Text* text = record.Get()) text->SetText(RecordText(NightsInStory(), secondsPlayed));
}
