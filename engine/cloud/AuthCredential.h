/*
 * Carries the proof for one way of signing in as a single value: each factory sets the provider id
 * and the fields that way uses, and leaves the others empty.
 */
#pragma once
#include <string>

namespace engine::cloud {

// Proof of an identity for sign-in or linking.
struct AuthCredential {
    static constexpr const char* PasswordProvider = "password";
    static constexpr const char* GoogleProvider = "google.com";
    static constexpr const char* AppleProvider = "apple.com";

    std::string provider;
    std::string email;
    std::string password;
    std::string idToken;
    std::string accessToken;

    static AuthCredential Email(std::string email, std::string password) {
        // The initialisers are positional, so reordering the fields above would silently swap
        // these strings.
        return AuthCredential{PasswordProvider, std::move(email), std::move(password), "", ""};
    }
    static AuthCredential Google(std::string idToken, std::string accessToken) {
        return AuthCredential{GoogleProvider, "", "", std::move(idToken), std::move(accessToken)};
    }
    // The provider id is stored unchecked; AppleProvider credentials are built through this
    // factory.
    static AuthCredential OAuth(std::string providerId, std::string idToken, std::string accessToken) {
        return AuthCredential{std::move(providerId), "", "", std::move(idToken), std::move(accessToken)};
    }
};

}  // namespace engine::cloud
