#include "platform/store/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mz::platform {

DataFolderLock::~DataFolderLock() { release(); }

DataFolderLock::Outcome DataFolderLock::take(const std::filesystem::path& dir, std::string& problem) {
  release();
  const std::filesystem::path file = dir / kFileName;
  // Not inherited: a program the game starts (a browser) must not hold the folder after the game ends.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    problem = "cannot create " + file.string() + ": " + std::strerror(errno);
    return Outcome::Unusable;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    problem = std::strerror(error);
    return error == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::Unusable;
  }
  fd_ = fd;
  return Outcome::Taken;
}

void DataFolderLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

}  // namespace mz::platform
