#pragma once

namespace Game::Core {

// A board socket as rule hooks and the battle see it.
class ISoulSocketView {
public:
    virtual ~ISoulSocketView() = default;
    virtual int SocketIndex() const = 0;
};

}  // namespace Game::Core
