/*
 * Strips ASCII whitespace from both ends of a view without copying, so the result points into the
 * caller's buffer and must not outlive it.
 */
#include "game/soulboard/SoulBoardText.h"

namespace Game::InGame::SoulBoard {

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
}  // namespace

std::string_view SoulBoardText::Trim(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace Game::InGame::SoulBoard
