// Shared fixtures of the store tests: a temporary folder and a capture of log lines.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/temp_dir.h"
#include "platform/core/log.h"

namespace mz::platform::testing {

class TempDir : public mz::testing::TempDir {
 public:
  TempDir() : mz::testing::TempDir("mz_store") {}
  // Gives the path and creates no file there.
  std::filesystem::path file() const { return path() / "prefs.sqlite3"; }
};

class LogCapture {
 public:
  // The sink keeps this object's address and may append as soon as it is registered, so lines_ is
  // declared before id_ and already exists by then.
  LogCapture() : id_(addLogSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); })) {}
  ~LogCapture() { removeLogSink(id_); }
  // A copy would hold the same sink id and remove it a second time, while the sink kept writing to
  // the first object.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Counts lines, not occurrences: a line holding the text twice adds one.
  size_t countContaining(std::string_view text) const {
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(),
                                             [text](const std::string& line) { return line.find(text) != line.npos; }));
  }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  int id_;
};

}  // namespace mz::platform::testing
