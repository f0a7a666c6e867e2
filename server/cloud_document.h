// The cloud save on the wire: {"variables": {NAME: STATE, …}} with only the game's 36 cloud
// variables, each STATE in the shape its merge policy keeps.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "server/request_bodies.h"
#include "server/storage.h"

namespace mz::services {

// An upload's variables, each checked against its kind and range.
Parsed<CloudSave> parseUpload(std::string_view body);
// The stored save with an upload merged in, variable by variable, by each one's policy.
CloudSave mergeCloud(const CloudSave& stored, const CloudSave& upload);
nlohmann::json cloudJson(const CloudSave& save);

}  // namespace mz::services
