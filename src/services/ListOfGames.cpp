/*
 * Uses the enum value as the index, so values must run from 0.
 */
#include "services/ListOfGames.h"

const char* GameName(ListOfGames game) {
    return kListOfGamesNames[static_cast<std::size_t>(game)];
}
