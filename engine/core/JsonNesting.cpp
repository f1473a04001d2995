/*
 * Scans JSON text once, counting open brackets outside strings, and stops at the first one that
 * goes too deep.
 */
#include "engine/core/JsonNesting.h"

namespace engine {

bool JsonNestingWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 1, "[[1]]" fails at its second bracket.
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            // Surplus closing brackets must not push the count below zero, or they would hide
            // later nesting.
            if (depth > 0) --depth;
        }
    }
    return true;
}

}  // namespace engine
