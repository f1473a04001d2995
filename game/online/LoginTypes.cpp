/*
 * Turns a provider value into text through a switch over the enumerators.
 */
#include "game/online/LoginTypes.h"

namespace DRUV_Login::Runtime::Data {

std::string LoginProviderName(LoginProvider provider) {
    switch (provider) {
        case LoginProvider::Guest: return "Guest";
        case LoginProvider::EmailPassword: return "EmailPassword";
        case LoginProvider::Google: return "Google";
        case LoginProvider::Apple: return "Apple";
    }
    // Reached only by a value outside the enumeration; 7, for instance, gives "7".
    return std::to_string(static_cast<int32_t>(provider));
}

}  // namespace DRUV_Login::Runtime::Data
