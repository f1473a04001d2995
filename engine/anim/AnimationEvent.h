#pragma once
#include <string>

namespace engine {

// A named call at a time of an animation state, with the optional arguments a receiver may read.
struct AnimationEvent {
    float time = 0.0f;  // seconds from the state's start
    std::string function;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
};

}  // namespace engine
