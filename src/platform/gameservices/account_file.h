// The player's account beside the saved state, in a file that only this user can read: the
// token is a secret, so it is kept neither in the store nor in the log.
#pragma once

#include <filesystem>
#include <string>

#include "platform/gameservices/backend.h"

namespace mz::gameservices {

// The id and token in `file`; an empty account when there is none or it is unreadable (the
// reason in `problem`).
PlayerAccount readAccountFile(const std::filesystem::path& file, std::string& problem);
// Writes the id and token with permissions 0600, replacing the file whole. False with a reason.
bool writeAccountFile(const std::filesystem::path& file, const PlayerAccount& account, std::string& problem);

}  // namespace mz::gameservices
