#pragma once

#include "tests/support/temp_folder.h"
#include "tools/services/local_services.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace Testing
{

/// An answer: its status (0 when none came), its body, and the body as JSON when it is JSON.
struct Reply
{
    int status = 0;
    std::string body;
    nlohmann::json json;
    httplib::Error error = httplib::Error::Success;

    /// A member of the JSON answer; null when there is none.
    nlohmann::json operator[](const char* key) const
    {
        return json.is_object() && json.contains(key) ? json[key] : nlohmann::json();
    }
};

/// A copy of the local services on a fresh store, and a client that speaks to it as the game would.
class ServicesTest : public testing::Test
{
protected:
    explicit ServicesTest(std::string country = "DE");
    /// With these options, on the test's fresh store.
    explicit ServicesTest(Services::Options options);
    ~ServicesTest() override;

    Reply Send(const std::string& method, const std::string& target, const std::string& body = {},
               const std::string& token = {}, const std::string& contentType = "application/json");
    Reply Post(const std::string& target, const nlohmann::json& body, const std::string& token = {});
    Reply Get(const std::string& target, const std::string& token = {});

    /// The password the game derives for a name: reversed between the markers, combined with the signing value.
    std::string PasswordFor(const std::string& name, const std::string& app = "app.merge") const;
    /// The game's metadata text for a query.
    std::string EncodeMetadata(const nlohmann::json& metadata) const;
    /// Registers an account and gives its token.
    std::string Register(const std::string& name);
    /// Registers on the leaderboard and gives the reg_id.
    std::int64_t RegId(const std::string& token, const std::string& name);

    TempFolder folder;
    Services::LocalServices services;
    nlohmann::json client;
};

/// Standard Base64 with padding.
std::string ToBase64(std::string_view bytes);
/// Percent-encodes every byte that is not unreserved.
std::string Escape(std::string_view text);

} // namespace Testing
