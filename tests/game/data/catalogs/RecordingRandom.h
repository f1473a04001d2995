/*
 * Records random draws as text in call order, so that a test can compare which draws were made and
 * with which bounds. Each override adds its entry to calls first and only then produces a value,
 * either from the scripted queues or from the base generator.
 */
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Random.h"

// A generator that writes down every draw ("Next(100)", "NextDouble()", "Next(0,4)"). Seeded, it
// passes each draw on to the real generator; scripted, it answers from the given values instead.
class RecordingRandom : public engine::Random {
public:
    explicit RecordingRandom(int32_t seed) : engine::Random(seed) {}
    // All three integer overloads share one queue, so ints must be listed in draw order across
    // them. Scripted values are returned as given, without a check against the requested bounds.
    RecordingRandom(std::deque<int32_t> ints, std::deque<double> doubles)
        : engine::Random(0), scripted_(true), ints_(std::move(ints)), doubles_(std::move(doubles)) {}

    int32_t Next() override {
        calls.push_back("Next()");
        return scripted_ ? PopInt() : engine::Random::Next();
    }
    int32_t Next(int32_t maxValue) override {
        calls.push_back("Next(" + std::to_string(maxValue) + ")");
        return scripted_ ? PopInt() : engine::Random::Next(maxValue);
    }
    int32_t Next(int32_t minValue, int32_t maxValue) override {
        calls.push_back("Next(" + std::to_string(minValue) + "," + std::to_string(maxValue) + ")");
        return scripted_ ? PopInt() : engine::Random::Next(minValue, maxValue);
    }
    double NextDouble() override {
        calls.push_back("NextDouble()");
        if (!scripted_) return engine::Random::NextDouble();
        if (doubles_.empty()) {
            ADD_FAILURE() << "unscripted NextDouble()";
            return 0.0;
        }
        const double value = doubles_.front();
        doubles_.pop_front();
        return value;
    }

    // Lets a test notice draws that were expected but not made. A seeded generator has empty
    // queues, so it always reports true.
    bool ScriptUsedUp() const { return ints_.empty() && doubles_.empty(); }

    std::vector<std::string> calls;

private:
    int32_t PopInt() {
        if (ints_.empty()) {
            // Relies on the caller having recorded its draw already; calls.back() would otherwise
            // name the wrong draw or read an empty vector. The failure is reported without
            // stopping the test, and 0 is returned.
            ADD_FAILURE() << "unscripted draw " << calls.back();
            return 0;
        }
        const int32_t value = ints_.front();
        ints_.pop_front();
        return value;
    }

    bool scripted_ = false;
    std::deque<int32_t> ints_;
    std::deque<double> doubles_;
};
