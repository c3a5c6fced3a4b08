#pragma once

#include <string>

// Builders of the stored-settings keys. The texts are what players' devices
// already hold, so they never change, odd digits included. Per-item keys
// append the item's id to what these return.
class Constants {
public:
    static std::string getPrefixGame();       // "Lumivle" (appended after most texts despite its name)
    static std::string getPostFixWasBuy();    // "WAS_BUY"
    static std::string getKeyMonet();         // + currency string
    static std::string getKeyEnergy();
    static std::string getKeyForTimerEnergy();
    static std::string getKeyPointer();       // + tool id
    static std::string getPrefixCountStar();  // + location id
    static std::string getPrefixProgressOnStarByLocation();  // + location id
    static std::string getPrefixForStatusLocation();         // + location id
    static std::string getKeyForCurrentPositionInListMenu();
    static std::string getKeyForSugetItem();   // + diary entry id
    static std::string getKeyCountCurrentPageInDiary();
    static std::string getPrefixNumberPageInDiary();  // + diary entry id
    static std::string getKeyWasBuy();         // game word + "WAS_BUY"
    static std::string getKeyAudio();          // game word + "audio"
    // Once in a player's life: the line that explains a costly miss, and
    // the first game's guide.
    static std::string getKeyPenaltyExplained();
    static std::string getKeyGuideShown();
    // The player's settings: game word + "play_mode", "music_volume",
    // "effects_volume", "language", "fullscreen".
    static std::string getKeyPlayMode();
    static std::string getKeyMusicVolume();
    static std::string getKeyEffectsVolume();
    static std::string getKeyLanguage();
    static std::string getKeyFullscreen();
};
