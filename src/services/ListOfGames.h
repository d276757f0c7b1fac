#pragma once

#include <array>
#include <cstddef>

/// The maker's games; a row's name is its key in the remote configuration.
enum class ListOfGames { Ashveil = 0, Mirecourt = 1, Hollowtide = 2, Wickmaw = 3 };

/// "Ashveil", "Mirecourt", "Hollowtide", "Wickmaw".
const char* GameName(ListOfGames game);

inline constexpr std::array<const char*, 4> kListOfGamesNames = {"Ashveil", "Mirecourt", "Hollowtide", "Wickmaw"};
static_assert(kListOfGamesNames.size() == static_cast<std::size_t>(ListOfGames::Wickmaw) + 1,
              "one name per row of ListOfGames");
