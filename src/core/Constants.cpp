/*
 * Builds the names under which settings are stored, each by joining a fixed text with the game
 * word from getPrefixGame. Changing that word would therefore rename every key at once, leaving
 * only the bare purchase suffix as it is. Nothing is cached: each call returns a new string.
 */
#include "core/Constants.h"

// The fixed texts are part of the stored data on players' devices; they must
// stay byte for byte as they are.

std::string Constants::getPrefixGame() { return "Lumivle"; }
std::string Constants::getPostFixWasBuy() { return "WAS_BUY"; }
// The digits follow a different pattern in each key, so copy such texts whole; one altered digit
// names a setting that holds no earlier value.
std::string Constants::getKeyMonet() { return "k1e1y1_f1o1r_m111o1n11e11t1111" + getPrefixGame(); }
std::string Constants::getKeyEnergy() { return "k1ey_1f1o1r_e11n111111e1rg1y1" + getPrefixGame(); }
std::string Constants::getKeyForTimerEnergy() { return "k1ey_1t1i1m1e1r_1e111n1e111111rgy1" + getPrefixGame(); }
std::string Constants::getKeyPointer() { return "k1ey_1f11o11r1_111p1oi1111nter1111" + getPrefixGame(); }
std::string Constants::getPrefixCountStar() { return "c1o1u11nt_star_b1y111111_lo11ca1ti111o1n111" + getPrefixGame(); }
std::string Constants::getPrefixProgressOnStarByLocation() {
    return "c1ou1n1t_pr1o1g1res1s1111_on1_1cu111r1rent1_lo1cation_by_st1ar1" + getPrefixGame();
}
// Appending the id "a" gives "status_location", the game word, then "a", with no separator between
// them.
std::string Constants::getPrefixForStatusLocation() { return "status_location" + getPrefixGame(); }
std::string Constants::getKeyForCurrentPositionInListMenu() {
    return "c1ur1re1nt1_l1is1t11_11p11o11si1tion1" + getPrefixGame();
}
std::string Constants::getKeyForSugetItem() { return "k11ey_1f11o11r_su1g1et11_1i11t1e1m111" + getPrefixGame(); }
std::string Constants::getKeyCountCurrentPageInDiary() { return "id_count_current_page_in_diary" + getPrefixGame(); }
std::string Constants::getPrefixNumberPageInDiary() { return "id_number_page" + getPrefixGame(); }
// From here down the game word comes first, the reverse of the joined keys above.
std::string Constants::getKeyWasBuy() { return getPrefixGame() + getPostFixWasBuy(); }
// AudioServiceCache reads this key with a default of true, so sound is on until a value is stored.
std::string Constants::getKeyAudio() { return getPrefixGame() + "audio"; }
std::string Constants::getKeyPenaltyExplained() { return getPrefixGame() + "penalty_explained"; }
std::string Constants::getKeyGuideShown() { return getPrefixGame() + "guide_shown"; }
std::string Constants::getKeyPlayMode() { return getPrefixGame() + "play_mode"; }
std::string Constants::getKeyMusicVolume() { return getPrefixGame() + "music_volume"; }
std::string Constants::getKeyEffectsVolume() { return getPrefixGame() + "effects_volume"; }
std::string Constants::getKeyLanguage() { return getPrefixGame() + "language"; }
std::string Constants::getKeyFullscreen() { return getPrefixGame() + "fullscreen"; }
