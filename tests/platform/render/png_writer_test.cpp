/*
 * Runs the PNG writer on real files and looks at what it leaves on disk after a success, a refusal
 * and a failure. Each test gets an emptied folder of its own, writes the same noise picture
 * through write(), and ends with a sweep that reports every other entry in the folder.
 */
#include "platform/render/png_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "render_test_support.h"

namespace mz::platform {
namespace {

constexpr int kSide = 64;

// Noise, so that the file stays large however well PNG compresses.
std::vector<uint8_t> noisePicture() {
  // 16384 bytes: noise hardly shrinks, so the file passes the 1000-byte limit of the failing test
  // by far.
  std::vector<uint8_t> rgba(kSide * kSide * 4);
  uint32_t state = 12345;
  for (uint8_t& byte : rgba) {
    state = state * 1664525u + 1013904223u;
    // The top byte, as the low bits of such a generator repeat after short periods.
    byte = static_cast<uint8_t>(state >> 24);
  }
  return rgba;
}

std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class PngWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = testing::artifactDir() / "png_writer" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    file = folder / "shot.png";
  }
  // Whatever happened, nothing but the picture itself is left in the folder.
  void TearDown() override {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      EXPECT_EQ(entry.path(), file) << "left behind";
    }
  }
  bool write(ExistingFile existing) { return writePng(file, kSide, kSide, picture, existing); }

  std::vector<uint8_t> picture = noisePicture();
  std::filesystem::path folder;
  std::filesystem::path file;
};

TEST_F(PngWriterTest, AnExistingFileIsKeptUnlessReplacingIsAsked) {
  std::ofstream(file) << "the player's own file";
  EXPECT_FALSE(write(ExistingFile::Keep));
  EXPECT_EQ(contents(file), "the player's own file");

  ASSERT_TRUE(write(ExistingFile::Replace));
  EXPECT_EQ(contents(file).substr(0, 4), "\x89PNG");
}

// A disk that fills up half-way: the write fails, and no half-written picture takes the name.
TEST_F(PngWriterTest, AFailedWriteIsReportedAndLeavesNothing) {
  for (const ExistingFile existing : {ExistingFile::Keep, ExistingFile::Replace}) {
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 1000;
    // Crossing the limit raises SIGXFSZ, which by default ends the process; ignored, it turns into
    // a failed write.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = write(existing);
    // The limit holds for the whole process, so it is lifted before the expectations can write
    // output of their own.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

}  // namespace
}  // namespace mz::platform
