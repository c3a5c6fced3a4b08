/*
 * Draws random numbers from one generator, seeded from the system until seed() makes the sequence
 * repeatable; a reversed range returns its first bound.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::engine() {
    static std::mt19937 e{std::random_device{}()};
    return e;
}

void Random::seed(uint32_t value) { engine().seed(value); }

int Random::intInRange(int a, int b) {
    if (b < a) return a;
    std::uniform_int_distribution<int> dist(a, b);
    return dist(engine());
}

float Random::floatInRange(float a, float b) {
    if (!(b > a)) return a;
    std::uniform_real_distribution<float> dist(a, b);
    return dist(engine());
}

}  // namespace engine
