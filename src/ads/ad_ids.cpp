/*
 * Builds a set of ad identifiers by laying up to two JSON files over the built-in values, and
 * holds the one set that the program shares. Loading does not publish: adIds() gives the built-in
 * values until setAdIds() has stored a set.
 */
#include "ads/ad_ids.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/log.h"

namespace mz::ads {
namespace {

AdIds& current() {
  static AdIds ids;
  return ids;
}

struct Field {
  const char* key;
  std::string AdIds::*member;
};

// Ties each JSON key to its member; an identifier without a row here is never read from a file.
constexpr Field kFields[] = {
    {"idApp", &AdIds::idApp},
    {"idRewardVideoDC", &AdIds::idRewardVideoDC},
    {"idInterstitialLevelComplete", &AdIds::idInterstitialLevelComplete},
    {"idInterstitialPauseMenu", &AdIds::idInterstitialPauseMenu},
    {"idNativePauseMenu", &AdIds::idNativePauseMenu},
    {"idNativeHintPannel", &AdIds::idNativeHintPannel},
    {"idRewardCoinVideo", &AdIds::idRewardCoinVideo},
    {"idRewardEnergyStarVideo", &AdIds::idRewardEnergyStarVideo},
    {"idRewardLCHintVideo", &AdIds::idRewardLCHintVideo},
    {"idRewardOneUseHintVideo", &AdIds::idRewardOneUseHintVideo},
};

// The file's identifiers over `ids`, all or none: a file with one bad field changes nothing.
bool readInto(const std::filesystem::path& file, AdIds& ids, std::string& problem) {
  std::ifstream in(file);
  if (!in) return (problem = "cannot be read"), false;
  // The false turns exceptions off: malformed text gives a discarded value, which the object test
  // below also rejects.
  const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (!json.is_object()) return (problem = "is not a JSON object"), false;
  AdIds read = ids;
  for (const Field& field : kFields) {
    const auto found = json.find(field.key);
    // An absent key keeps the value from the layer beneath, so a file may name just the
    // identifiers it changes.
    if (found == json.end()) continue;
    if (!found->is_string() || found->get<std::string>().empty()) {
      return (problem = std::string("has no usable text for ") + field.key), false;
    }
    read.*field.member = found->get<std::string>();
  }
  ids = std::move(read);
  return true;
}

void readOrWarn(const std::filesystem::path& file, AdIds& ids, bool mayBeMissing) {
  std::error_code error;
  // The error_code form does not throw; a path that cannot be examined counts as missing.
  if (mayBeMissing && !std::filesystem::exists(file, error)) {
    platform::logInfo("ad identifiers: no " + file.string() + "; the defaults stay");
    return;
  }
  std::string problem;
  if (!readInto(file, ids, problem)) {
    platform::logWarning("ad identifiers: " + file.string() + " " + problem + "; the defaults stay");
  }
}

}  // namespace

AdIds loadAdIds(const std::filesystem::path& defaults, const std::filesystem::path& override) {
  AdIds ids;
  readOrWarn(defaults, ids, false);
  // Read second so that it wins: an idApp in both files ends up with this one's value.
  readOrWarn(override, ids, true);
  return ids;
}

const AdIds& adIds() { return current(); }

// Assigns into the shared object, so references handed out earlier by adIds() show the new values.
// There is no lock.
void setAdIds(AdIds ids) { current() = std::move(ids); }

}  // namespace mz::ads
