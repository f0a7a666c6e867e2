/*
 * Converts the cloud records to JSON and back, with strict checks on the way in. The policy in
 * cloudVariables() decides whether an entry is written and read as a value with a time or as
 * resets with device tallies. Reading fills a fresh set of records and hands it over only when
 * every entry has passed, so a failure halfway changes nothing for the caller. Each level of
 * reading puts its own name before the message from below.
 */
#include "platform/gameservices/records/records_json.h"

#include <limits>

namespace mz::gameservices {

using nlohmann::json;

namespace {

// The integer at `field` of `object` in [low, high], or false with a message.
bool readInteger(const json& object, const char* field, int64_t low, int64_t high, int64_t& out, std::string& problem) {
  const auto found = object.find(field);
  if (found == object.end()) {
    problem = std::string("missing \"") + field + "\"";
    return false;
  }
  // A number written as 1.0 is refused too, since the JSON library holds it as floating point.
  if (!found->is_number_integer()) {
    problem = std::string("\"") + field + "\" is not an integer";
    return false;
  }
  // Above the int64 range the number is unsigned; compared as such it cannot wrap.
  const bool inRange = found->is_number_unsigned() ? found->get<uint64_t>() <= static_cast<uint64_t>(high)
                                                   : found->get<int64_t>() >= low && found->get<int64_t>() <= high;
  // The unsigned branch tests only the upper bound, which is enough while every caller passes 0 as
  // low.
  if (!inRange) {
    problem = std::string("\"") + field + "\" is out of range " + std::to_string(low) + " to " + std::to_string(high);
    return false;
  }
  // The value is known to fit by now, so the conversion cannot wrap.
  out = found->get<int64_t>();
  return true;
}

bool readLatest(const json& in, LatestRecord& out, std::string& problem) {
  int64_t value = 0;
  int64_t time = 0;
  // The int32 limit here is what lets the cast below keep the value.
  if (!readInteger(in, "value", 0, std::numeric_limits<int32_t>::max(), value, problem)) return false;
  if (!readInteger(in, "time", 0, std::numeric_limits<int64_t>::max(), time, problem)) return false;
  out = LatestRecord{static_cast<int32_t>(value), time};
  return true;
}

bool readCurrency(const json& in, CurrencyRecord& out, std::string& problem) {
  CurrencyRecord record;
  if (!readInteger(in, "resets", 0, std::numeric_limits<int64_t>::max(), record.resets, problem)) return false;
  const auto devices = in.find("devices");
  if (devices == in.end() || !devices->is_object()) {
    problem = "\"devices\" is not an object";
    return false;
  }
  // Checked before the loop, so no more than 64 tallies are ever copied.
  if (devices->size() > kMaxCurrencyDevices) {
    problem = "more than " + std::to_string(kMaxCurrencyDevices) + " devices";
    return false;
  }
  for (const auto& [device, tally] : devices->items()) {
    if (device.empty() || device.size() > kMaxDeviceIdLength || !tally.is_object()) {
      // The id is cut in the message, as it may be the overlong id that caused the refusal.
      problem = "device \"" + device.substr(0, kMaxDeviceIdLength) + "\" is not a device tally";
      return false;
    }
    CurrencyTally& into = record.devices[device];
    if (!readInteger(tally, "gains", 0, kMaxTally, into.gains, problem) ||
        !readInteger(tally, "losses", 0, kMaxTally, into.losses, problem)) {
      // With the caller's prefix a full message reads: TotalCoins: device "ab": "gains" is out of
      // range 0 to 1099511627776.
      problem = "device \"" + device + "\": " + problem;
      return false;
    }
  }
  out = std::move(record);
  return true;
}

}  // namespace

json recordsToJson(const CloudRecords& records) {
  json out = json::object();
  const auto table = cloudVariables();
  for (size_t i = 0; i < records.size(); ++i) {
    if (table[i].policy == CloudPolicy::Latest) {
      out[table[i].name] = {{"value", records[i].latest.value}, {"time", records[i].latest.time}};
      continue;
    }
    json devices = json::object();
    for (const auto& [device, tally] : records[i].currency.devices) {
      devices[device] = {{"gains", tally.gains}, {"losses", tally.losses}};
    }
    out[table[i].name] = {{"resets", records[i].currency.resets}, {"devices", std::move(devices)}};
  }
  return out;
}

bool recordsFromJson(const json& in, CloudRecords& records, std::string& problem) {
  if (!in.is_object()) {
    problem = "the cloud variables are not a JSON object";
    return false;
  }
  // Starts with time 0 and no tallies everywhere, so a name absent from the JSON keeps its
  // default.
  CloudRecords read;
  const auto table = cloudVariables();
  for (const auto& [name, value] : in.items()) {
    const auto index = cloudVariableIndex(name);
    if (!index) {
      problem = "\"" + name.substr(0, 64) + "\" is not a cloud variable";
      return false;
    }
    if (!value.is_object()) {
      problem = name + ": not an object";
      return false;
    }
    const bool ok = table[*index].policy == CloudPolicy::Latest ? readLatest(value, read[*index].latest, problem)
                                                                : readCurrency(value, read[*index].currency, problem);
    if (!ok) {
      problem = name + ": " + problem;
      return false;
    }
  }
  records = std::move(read);
  return true;
}

}  // namespace mz::gameservices
