/*
 * Draws random numbers, strings and index choices, all through getRandomInt, so they use up the
 * same sequence of draws.
 */
#include "app/UtilsService.h"

#include <vector>

#include "engine/core/Random.h"

namespace {
constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// The terminating zero is left out: sizeof gives 63, the alphabet has 62 characters, and indexes
// run from 0 to 61.
constexpr int kAlphabetSize = sizeof(kAlphabet) - 1;
}  // namespace

std::string UtilsService::generateRandomString(int count) const {
    std::string result;
    if (count <= 0) return result;
    result.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) result.push_back(kAlphabet[getRandomInt(0, kAlphabetSize - 1)]);
    return result;
}

int UtilsService::getRandomInt(int a, int b) const { return engine::Random::intInRange(a, b); }

std::map<int, bool> UtilsService::getActiveAndFakeIndexes(int total, int active) const {
    std::map<int, bool> result;
    if (total <= 0) return result;
    // Asking for more than there are marks them all, since the passes below could never reach the
    // count.
    if (active > total) {
        for (int i = 0; i < total; ++i) result.emplace(i, true);
        return result;
    }
    // Whole passes from index 0, each index drawn against half the range
    // [0, total]; the chance per draw is over one half, so the passes end.
    std::vector<bool> chosen(static_cast<size_t>(total), false);
    const int half = total / 2;
    int count = 0;
    // Zero or a negative count skips the passes and leaves each index false.
    while (count < active) {
        // Each pass starts at 0 and stops once enough are chosen, which favours low indexes.
        for (int i = 0; i < total && count < active; ++i) {
            if (chosen[static_cast<size_t>(i)]) continue;
            if (getRandomInt(0, total) > half) {
                chosen[static_cast<size_t>(i)] = true;
                ++count;
            }
        }
    }
    for (int i = 0; i < total; ++i) result.emplace(i, chosen[static_cast<size_t>(i)]);
    return result;
}
