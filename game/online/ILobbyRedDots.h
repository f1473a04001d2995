#pragma once

namespace Game::Online {

// The lobby shell's red dots (mail, missions, shop); popups that change what they show refresh
// them when they close. The lobby's owner of its main screens implements it.
class ILobbyRedDots {
public:
    virtual ~ILobbyRedDots() = default;
    virtual void UpdateRedDots() = 0;
};

}  // namespace Game::Online
