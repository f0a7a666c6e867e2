// One running game per data folder: an advisory lock on a file of its own in the folder.
#pragma once

#include <filesystem>
#include <string>

namespace mz::platform {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "mazeline.lock";

  enum class Outcome { Taken, HeldElsewhere, Unusable };

  DataFolderLock() = default;
  // Lets go of the lock; the file stays, empty, for the next run.
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Takes the lock of `dir` (which must exist), without waiting. `problem` says why it was not taken.
  Outcome take(const std::filesystem::path& dir, std::string& problem);
  void release();

 private:
  int fd_ = -1;
};

}  // namespace mz::platform
