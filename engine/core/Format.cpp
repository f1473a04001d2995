/*
 * Fills composite format patterns from a list of typed arguments. Compose walks the pattern once,
 * copying literal text and turning each item into index, width and format, then asks the argument
 * for its text and pads it. TryFormatList and FormatList both wrap it and differ in what they do
 * on failure: the first gives an empty result, the second logs the reason and returns the pattern.
 */
#include "engine/core/Format.h"

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"

namespace engine {

bool FormatArg::TryFormat(std::string_view format, std::string& out) const {
    return std::visit(
        [&](const auto& v) -> bool {
            using T = std::decay_t<decltype(v)>;
            // The choice is made at compile time, so NumberFormat is never instantiated for
            // strings.
            if constexpr (std::is_same_v<T, std::string>) {
                out = v;
                return true;
            } else {
                return NumberFormat::TryFormat(v, format, out);
            }
        },
        value_);
}

namespace {

// Digits are read only while the value is below this limit, so the largest result is 9999999,
// which fits an int. Digits left over then fail the check for the closing brace.
constexpr int kIndexLimit = 1000000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Fills `out`; on a fault returns false with a reason.
bool Compose(std::string_view pattern, std::initializer_list<FormatArg> args, std::string& out, std::string& reason) {
    const size_t len = pattern.size();
    size_t pos = 0;
    while (true) {
        while (pos < len) {
            const char ch = pattern[pos++];
            if (ch == '}') {
                if (pos < len && pattern[pos] == '}') { ++pos; out.push_back('}'); continue; }
                reason = "unexpected '}'";
                return false;
            }
            if (ch == '{') {
                if (pos < len && pattern[pos] == '{') { ++pos; out.push_back('{'); continue; }
                // Step back onto the brace so that the end test below means only that the text is
                // finished. For "a{" pos returns to 1 and the item is reported as lacking an
                // index; without the step the pattern would pass as complete.
                --pos;
                break;
            }
            out.push_back(ch);
        }
        if (pos >= len) return true;
        ++pos;  // past '{'
        if (pos >= len || !IsDigit(pattern[pos])) { reason = "format item without an index"; return false; }
        int index = 0;
        while (pos < len && IsDigit(pattern[pos]) && index < kIndexLimit) index = index * 10 + (pattern[pos++] - '0');
        while (pos < len && pattern[pos] == ' ') ++pos;
        // Example: "{0,-5}|" with "ab" gives leftAlign and width 5, so three spaces follow the
        // text: "ab   |". Without the minus sign they come before it.
        int width = 0;
        bool leftAlign = false;
        if (pos < len && pattern[pos] == ',') {
            ++pos;
            while (pos < len && pattern[pos] == ' ') ++pos;
            if (pos < len && pattern[pos] == '-') { leftAlign = true; ++pos; }
            if (pos >= len || !IsDigit(pattern[pos])) { reason = "bad alignment"; return false; }
            while (pos < len && IsDigit(pattern[pos]) && width < kIndexLimit) width = width * 10 + (pattern[pos++] - '0');
            while (pos < len && pattern[pos] == ' ') ++pos;
        }
        std::string_view itemFormat;
        if (pos < len && pattern[pos] == ':') {
            const size_t start = ++pos;
            // The first '}' ends the format, so a doubled brace is no escape in here.
            while (pos < len && pattern[pos] != '}') {
                if (pattern[pos] == '{') { reason = "'{' inside a format string"; return false; }
                ++pos;
            }
            itemFormat = pattern.substr(start, pos - start);
        }
        if (pos >= len || pattern[pos] != '}') { reason = "unclosed format item"; return false; }
        ++pos;
        // Looked up only once the item has parsed, so a syntax fault in an item is reported before
        // a missing argument.
        if (index >= static_cast<int>(args.size())) { reason = "missing argument " + std::to_string(index); return false; }
        std::string text;
        if (!args.begin()[index].TryFormat(itemFormat, text)) {
            reason = "argument " + std::to_string(index) + " refuses format \"" + std::string(itemFormat) + "\"";
            return false;
        }
        // Alignment counts UTF-8 code points, so non-ASCII texts pad like .NET's UTF-16 chars do for the BMP.
        size_t length = 0;
        // Bytes of the form 10xxxxxx continue a code point and are not counted: "é" is two bytes
        // but has length 1.
        for (unsigned char c : text) length += (c & 0xC0) != 0x80;
        // The comparison keeps the unsigned subtraction from wrapping when the text is wider than
        // the field; such text is never cut.
        const size_t pad = static_cast<size_t>(width) > length ? static_cast<size_t>(width) - length : 0;
        if (!leftAlign) out.append(pad, ' ');
        out += text;
        if (leftAlign) out.append(pad, ' ');
    }
}

}  // namespace

bool TryFormatList(std::string_view pattern, std::initializer_list<FormatArg> args, std::string& out) {
    std::string reason;
    // Compose appends, so old content has to go first. The clear after a failure drops the part
    // already filled.
    out.clear();
    if (Compose(pattern, args, out, reason)) return true;
    out.clear();
    return false;
}

std::string FormatList(std::string_view pattern, std::initializer_list<FormatArg> args) {
    std::string out;
    std::string reason;
    if (Compose(pattern, args, out, reason)) return out;
    Log::Error("[Format] " + reason + " in \"" + std::string(pattern) + "\"");
    return std::string(pattern);
}

}  // namespace engine
