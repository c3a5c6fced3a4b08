#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one shared random engine. Seed it for reproducible tests and scripted runs.
class Random {
public:
    static std::mt19937& engine();
    static void seed(uint32_t value);
    // Uniform integer in [a, b] (both ends included); returns a when b < a.
    static int intInRange(int a, int b);
    // Uniform float in [a, b).
    static float floatInRange(float a, float b);
};

}  // namespace engine
