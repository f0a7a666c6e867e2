// The JSON form of the cloud records, for the local copy, the embedded profile and the wire:
//   {"GamePlayedBefore": {"value": 1, "time": 1718000000000},
//    "TotalCoins": {"resets": 0, "devices": {"3f2a…": {"gains": 100, "losses": 0}}}, …}
// A variable left out reads as unwritten.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/gameservices/records/cloud_records.h"

namespace mz::gameservices {

nlohmann::json recordsToJson(const CloudRecords& records);

// Accepts only the 36 names, each in the shape of its policy, with values in range: a latest
// value 0 to the int32 maximum and a time from 0, a currency of at most kMaxCurrencyDevices
// devices with ids of 1 to kMaxDeviceIdLength characters and tallies 0 to kMaxTally. False with
// a message naming the variable and the field, and `records` untouched, on anything else.
bool recordsFromJson(const nlohmann::json& json, CloudRecords& records, std::string& problem);

}  // namespace mz::gameservices
