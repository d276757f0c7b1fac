#pragma once

/// The rifle lying in the world: not there, hidden on a tower top (finding it ends the level), lying on the
/// camp's crate and not to be taken, lying there to be taken into the hands, or in the hands from the start.
enum class RifleRole { Absent, HiddenOnTower, LyingOnCrate, ToBeTaken, InHand };
/// The radio: silent, only crackling (the level ends a while after), or calling for help (the level ends
/// once help has answered).
enum class RadioRole { Silent, Crackles, CallsForHelp };
/// The camp's bonfire: cold, waiting for the hunted bird (roasting it ends the level), or only smoking.
enum class FireRole { Cold, WaitsForBird, Smoking };
/// The hut's moving decor: there but inert, working its scare (which ends the level), or gone.
enum class DecorRole { Inert, Works, Gone };

/// What each story object is in one level; the level table holds one set a level, and the gameplay scene
/// hands each object its part when it is built. An object built without one keeps these defaults.
struct StoryRoles {
    /// The water is there to drink, which ends the level.
    bool water = false;
    RifleRole rifle = RifleRole::Absent;
    /// The rifle scopes with its second, wider settings.
    bool wideScope = false;
    RadioRole radio = RadioRole::Silent;
    FireRole fire = FireRole::Cold;
    DecorRole decor = DecorRole::Inert;
    /// The creature's lamp glows (it roams dark otherwise).
    bool creatureLampLit = true;
    /// The birds to hunt fly over this level's props.
    bool birds = false;
    /// The level opens with the flight over the desert.
    bool openingFlight = false;
};
