#pragma once
#include <optional>
#include <string>
#include <utility>

namespace engine::cloud {

// The answer of one job of the embedded cloud: a value, or an error code with its text.
template <class T>
struct Outcome {
    std::optional<T> value;
    int code = 0;
    std::string message;

    static Outcome Ok(T v) {
        Outcome o;
        o.value = std::move(v);
        return o;
    }
    template <class Code>
    static Outcome Fail(Code c, std::string text) {
        Outcome o;
        o.code = static_cast<int>(c);
        o.message = std::move(text);
        return o;
    }
    template <class U>
    static Outcome FailFrom(const Outcome<U>& other) {
        Outcome o;
        o.code = other.code;
        o.message = other.message;
        return o;
    }
    bool Succeeded() const { return value.has_value(); }
};

}  // namespace engine::cloud
