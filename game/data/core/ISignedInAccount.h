#pragma once
#include <string>

namespace Game::Core {

// Who is signed in, as the save system reads it. The login manager implements it and registers
// itself when it becomes the app's one manager.
class ISignedInAccount {
public:
    virtual ~ISignedInAccount() = default;
    // The signed-in account's id; empty while nobody is signed in.
    virtual const std::string& CurrentUid() const = 0;

    // The registered account source while its object lives, else null.
    static ISignedInAccount* Current();
    // Held by a weak handle: a source that is not an engine object is not kept.
    static void Register(ISignedInAccount* account);
};

}  // namespace Game::Core
