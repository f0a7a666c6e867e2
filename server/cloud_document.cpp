/*
 * Converts cloud saves between the stored map of variable name to JSON text, the typed records and
 * the JSON on the wire. An upload becomes records first; the merge then decodes the stored save,
 * combines the two and encodes the result for storage.
 */
#include "server/cloud_document.h"

#include "platform/gameservices/records/records_json.h"

namespace mz::services {
namespace {

using gameservices::CloudRecords;
using nlohmann::json;

CloudRecords recordsOf(const CloudSave& save) {
  json variables = json::object();
  // With exceptions off, malformed text gives a discarded value, and recordsFromJson judges the
  // whole set.
  for (const auto& [name, state] : save) variables[name] = json::parse(state, nullptr, false);
  CloudRecords records;
  std::string problem;
  // Bad stored data throws, while a bad upload is returned to the caller as a Parsed error.
  if (!gameservices::recordsFromJson(variables, records, problem))
    throw StorageError("a stored cloud save does not read back: " + problem);
  return records;
}

CloudSave saveOf(const CloudRecords& records) {
  CloudSave save;
  const json variables = gameservices::recordsToJson(records);
  for (auto it = variables.begin(); it != variables.end(); ++it) save.emplace(it.key(), it.value().dump());
  return save;
}

}  // namespace

Parsed<CloudRecords> parseUpload(std::string_view body) {
  const json parsed = json::parse(body, nullptr, false);
  if (parsed.is_discarded()) return Parsed<CloudRecords>::bad("the body is not JSON");
  // The size check refuses any member beside "variables".
  if (!parsed.is_object() || parsed.size() != 1 || !parsed.contains("variables"))
    return Parsed<CloudRecords>::bad("the body must be {\"variables\": {NAME: RECORD, ...}}");
  CloudRecords records;
  std::string problem;
  if (!gameservices::recordsFromJson(parsed["variables"], records, problem)) return Parsed<CloudRecords>::bad(problem);
  return Parsed<CloudRecords>::ok(records);
}

CloudSave mergeUpload(const CloudSave& stored, const CloudRecords& upload) {
  return saveOf(gameservices::mergeRecords(upload, recordsOf(stored)));
}

// Decoding first means a damaged save throws instead of being sent.
json cloudJson(const CloudSave& save) { return {{"variables", gameservices::recordsToJson(recordsOf(save))}}; }

}  // namespace mz::services
