#pragma once

#include <string>

namespace Testing
{

/// A fresh RSA key pair for signed content addresses, in the forms that the game's settings and the local services
/// take. Made anew for each test; nothing of it is kept.
struct SigningKey
{
    /// The key pair id itself, and its Base64 form as the settings hold it.
    std::string id;
    std::string idBase64;
    /// The private key's XML key-value form, enciphered with the id as salt and password.
    std::string encipheredKey;
    /// PEM, for the services' check.
    std::string publicKeyPem;
};

SigningKey MakeSigningKey(const std::string& id = "TESTKEYPAIR01");

} // namespace Testing
