// The cloud save on the wire, {"variables": RECORDS}, with RECORDS in the game's own JSON form of
// its 36 cloud variables (platform/gameservices/records), merged by the game's own policies.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/gameservices/records/cloud_records.h"
#include "server/request_bodies.h"
#include "server/storage.h"

namespace mz::services {

// An upload's records: only the 36 names, each in the shape of its policy, values in range.
Parsed<gameservices::CloudRecords> parseUpload(std::string_view body);
// The stored save with an upload merged in, the stored copy standing as the cloud's.
CloudSave mergeUpload(const CloudSave& stored, const gameservices::CloudRecords& upload);
nlohmann::json cloudJson(const CloudSave& save);

}  // namespace mz::services
