#pragma once

#include <map>
#include <string>

// Small stateless helpers every part of the game draws on: random numbers,
// random keys and the choice of which objects of a location are to be found.
class IUtilsService {
public:
    virtual ~IUtilsService() = default;
    // `count` characters from [0-9A-Za-z]; empty for count <= 0.
    virtual std::string generateRandomString(int count) const = 0;
    // Uniform integer in [a, b], both ends included.
    virtual int getRandomInt(int a, int b) const = 0;
    // Index 0 … total-1 → true when the object is to be found, false for a decoy.
    virtual std::map<int, bool> getActiveAndFakeIndexes(int total, int active) const = 0;
};
