#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One argument of a composite format.
class FormatArg {
public:
    FormatArg(int value) : value_(static_cast<int32_t>(value)) {}
    FormatArg(long value) : value_(static_cast<int64_t>(value)) {}
    FormatArg(long long value) : value_(static_cast<int64_t>(value)) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(const char* value) : value_(std::string(value ? value : "")) {}
    FormatArg(std::string_view value) : value_(std::string(value)) {}
    FormatArg(const std::string& value) : value_(value) {}
    // .NET prints these as "True" and as a character; pass a string or a number instead.
    FormatArg(bool) = delete;
    FormatArg(char) = delete;

    // The argument's text for one format item's format string (empty: the default text).
    bool TryFormat(std::string_view format, std::string& out) const;

private:
    std::variant<int32_t, int64_t, float, double, std::string> value_;
};

// Composite formatting as .NET's string.Format does it under the invariant culture:
// "{index[,alignment][:format]}" items, "{{" and "}}" for braces. Strings ignore a format.
// A malformed pattern, a missing argument or a format the argument refuses logs one error
// and gives the pattern unchanged.
std::string FormatList(std::string_view pattern, std::initializer_list<FormatArg> args);

// The same without the log line: false (and `out` empty) when the pattern cannot be filled.
bool TryFormatList(std::string_view pattern, std::initializer_list<FormatArg> args, std::string& out);

template <typename... Args>
bool TryFormat(std::string& out, std::string_view pattern, const Args&... args) {
    return TryFormatList(pattern, {FormatArg(args)...}, out);
}

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatList(pattern, {FormatArg(args)...});
}

}  // namespace engine
