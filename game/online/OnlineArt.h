#pragma once
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace Game::Online {

// Generated icons of the online popups, drawn once with smooth edges and shared.
class OnlineArt {
public:
    // A closed envelope with a red seal (new mail), or an opened one with a check (done).
    static std::shared_ptr<engine::Sprite> MailIcon(const std::string& name, bool done);
    // A round medal for the ranks 1 to 3 (gold, silver, bronze).
    static std::shared_ptr<engine::Sprite> Medal(int rank);
};

}  // namespace Game::Online
