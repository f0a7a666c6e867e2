// The shapes of the server's answers: JSON bodies, and errors as {"error": MESSAGE}.
#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string_view>

namespace mz::services {

void answerJson(httplib::Response& response, int status, const nlohmann::json& body);
void answerError(httplib::Response& response, int status, std::string_view message);
// Whether a POST carries JSON; answers 415 when it does not.
bool requireJson(const httplib::Request& request, httplib::Response& response);

}  // namespace mz::services
