#pragma once

// What opening a location asks for: a coin factor and a total of stars.
struct DemandForLocation {
    float monet = 0.0f;
    int star = 0;
};
