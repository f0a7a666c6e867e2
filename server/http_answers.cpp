/*
 * Builds JSON answers, with errors going through the same path as results.
 */
#include "server/http_answers.h"

namespace mz::services {

void answerJson(httplib::Response& response, int status, const nlohmann::json& body) {
  response.status = status;
  response.set_content(body.dump(), "application/json");
}

void answerError(httplib::Response& response, int status, std::string_view message) {
  answerJson(response, status, {{"error", message}});
}

bool requireJson(const httplib::Request& request, httplib::Response& response) {
  // A prefix match admits parameters such as "; charset=utf-8". On false the response is already
  // filled in.
  if (request.get_header_value("Content-Type").starts_with("application/json")) return true;
  answerError(response, 415, "the body must be sent as application/json");
  return false;
}

}  // namespace mz::services
