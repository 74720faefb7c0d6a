#pragma once

#include "platform/json/read_error.h"

#include <string>
#include <string_view>

namespace OrvelEngine::Services
{

/// What the log shows of an answer's body, which goes on to the log files and the remote error log. A route that
/// signs in, registers, or hands out a token or a session shows nothing of its answer; any other shows its body with
/// the values of members that name a token, a session or a password cut to their last four characters. `shownUrl` is
/// the request's address as the log shows it.
std::string ShownAnswerBody(std::string_view shownUrl, std::string_view body);

/// True for the path of a route whose answers carry credentials.
bool AnswersWithCredentials(std::string_view shownUrl);

using Platform::ShownReadError;

} // namespace OrvelEngine::Services
