#include "server/cloud_document.h"

#include <algorithm>
#include <array>
#include <string>

namespace mz::services {
namespace {

using nlohmann::json;

enum class Kind { Flag, Count, Currency };

struct Variable {
  std::string name;
  Kind kind;
};

constexpr int64_t kMaxCount = 2147483647;        // what an integer of the saved state holds
constexpr int64_t kMaxStamp = 9007199254740991;  // 2^53 - 1: exact in every JSON reader
constexpr size_t kMaxDevices = 64;
constexpr size_t kMaxDeviceId = 64;

std::vector<Variable> makeVariables() {
  std::vector<Variable> variables = {{"GamePlayedBefore", Kind::Flag},
                                     {"TotalCoins", Kind::Currency},
                                     {"TotalEnergyStars", Kind::Count},
                                     {"TotalLCHints", Kind::Count},
                                     {"TotalOneUseHints", Kind::Count}};
  for (int i = 1; i <= 4; ++i) variables.push_back({"Cloth_" + std::to_string(i) + "_Bought", Kind::Flag});
  for (int i = 1; i <= 2; ++i) variables.push_back({"Specks_" + std::to_string(i) + "_Bought", Kind::Flag});
  for (int i = 1; i <= 25; ++i) variables.push_back({"Level_" + std::to_string(i) + "_PlayedBefore", Kind::Flag});
  return variables;
}

const Variable* findVariable(const std::string& name) {
  static const std::vector<Variable> variables = makeVariables();
  const auto it = std::find_if(variables.begin(), variables.end(), [&](const Variable& v) { return v.name == name; });
  return it == variables.end() ? nullptr : &*it;
}

bool wholeIn(const json& value, int64_t low, int64_t high) {
  if (!value.is_number_integer()) return false;
  if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(high) && low <= 0;
  return value.get<int64_t>() >= low && value.get<int64_t>() <= high;
}

bool hasOnly(const json& object, std::initializer_list<const char*> fields) {
  if (!object.is_object() || object.size() != fields.size()) return false;
  return std::all_of(fields.begin(), fields.end(), [&](const char* f) { return object.contains(f); });
}

bool isDeviceId(const std::string& id) {
  return !id.empty() && id.size() <= kMaxDeviceId && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

// Why `state` is not a valid state of a variable of `kind`; empty when it is.
std::string stateProblem(Kind kind, const json& state) {
  if (kind != Kind::Currency) {
    if (!hasOnly(state, {"value", "time"})) return "needs exactly \"value\" and \"time\"";
    if (!wholeIn(state["value"], 0, kind == Kind::Flag ? 1 : kMaxCount))
      return kind == Kind::Flag ? "\"value\" must be 0 or 1" : "\"value\" must be a whole number from 0 to 2147483647";
    if (!wholeIn(state["time"], 0, kMaxStamp)) return "\"time\" must be a whole number of milliseconds";
    return "";
  }
  if (!hasOnly(state, {"epoch", "devices"})) return "needs exactly \"epoch\" and \"devices\"";
  if (!wholeIn(state["epoch"], 0, kMaxStamp)) return "\"epoch\" must be a whole number";
  const json& devices = state["devices"];
  if (!devices.is_object() || devices.size() > kMaxDevices) return "\"devices\" must be an object of at most 64";
  for (const auto& [id, record] : devices.items()) {
    if (!isDeviceId(id)) return "device ids are 1 to 64 letters, digits, '-' or '_'";
    if (!hasOnly(record, {"gain", "loss"}) || !wholeIn(record["gain"], 0, kMaxStamp) ||
        !wholeIn(record["loss"], 0, kMaxStamp))
      return "each device needs whole \"gain\" and \"loss\" of at least 0";
  }
  return "";
}

json mergeLatest(const json& cloud, const json& incoming) {
  return incoming["time"].get<int64_t>() > cloud["time"].get<int64_t>() ? incoming : cloud;
}

json mergeCurrency(const json& cloud, const json& incoming) {
  const int64_t cloudEpoch = cloud["epoch"], incomingEpoch = incoming["epoch"];
  if (cloudEpoch != incomingEpoch) return cloudEpoch > incomingEpoch ? cloud : incoming;
  json merged = cloud;
  for (const auto& [id, record] : incoming["devices"].items()) {
    json& mine = merged["devices"][id];
    if (mine.is_null()) {
      mine = record;
      continue;
    }
    mine["gain"] = std::max(mine["gain"].get<int64_t>(), record["gain"].get<int64_t>());
    mine["loss"] = std::max(mine["loss"].get<int64_t>(), record["loss"].get<int64_t>());
  }
  return merged;
}

}  // namespace

Parsed<CloudSave> parseUpload(std::string_view body) {
  const json parsed = json::parse(body, nullptr, false);
  if (parsed.is_discarded()) return Parsed<CloudSave>::bad("the body is not JSON");
  if (!hasOnly(parsed, {"variables"}) || !parsed["variables"].is_object())
    return Parsed<CloudSave>::bad("the body must be {\"variables\": {NAME: STATE, ...}}");
  CloudSave save;
  for (const auto& [name, state] : parsed["variables"].items()) {
    const Variable* variable = findVariable(name);
    if (!variable) return Parsed<CloudSave>::bad("\"" + name.substr(0, 40) + "\" is not a cloud variable");
    const std::string problem = stateProblem(variable->kind, state);
    if (!problem.empty()) return Parsed<CloudSave>::bad(name + ": " + problem);
    save.emplace(name, state.dump());
  }
  return Parsed<CloudSave>::ok(std::move(save));
}

CloudSave mergeCloud(const CloudSave& stored, const CloudSave& upload) {
  CloudSave merged = stored;
  for (const auto& [name, state] : upload) {
    const auto it = stored.find(name);
    const Variable* variable = findVariable(name);
    if (it == stored.end() || !variable) {
      merged[name] = state;
      continue;
    }
    const json cloud = json::parse(it->second), incoming = json::parse(state);
    merged[name] =
        (variable->kind == Kind::Currency ? mergeCurrency(cloud, incoming) : mergeLatest(cloud, incoming)).dump();
  }
  return merged;
}

json cloudJson(const CloudSave& save) {
  json variables = json::object();
  for (const auto& [name, state] : save) variables[name] = json::parse(state, nullptr, false);
  return {{"variables", variables}};
}

}  // namespace mz::services
