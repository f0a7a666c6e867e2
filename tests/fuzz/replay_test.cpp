// Every kept input of tests/fuzz/corpus/<target>/ (hand-written seeds and the inputs that once
// broke a parser) through its target, so a regression shows without clang.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"

namespace fs = std::filesystem;

namespace mz::fuzz {

// The map is built on the first call, so a registration made while another file's statics are
// being set up finds it ready, whatever the order of the files.
std::map<std::string, Target>& targets() {
  static std::map<std::string, Target> byName;
  return byName;
}

// A name already taken keeps its first target, and the result is then false.
bool registerTarget(const char* name, Target target) { return targets().emplace(name, target).second; }

namespace {

const fs::path kCorpus = MZ_FUZZ_CORPUS_DIR;

struct KeptInput {
  std::string target;
  fs::path file;
};

std::vector<KeptInput> keptInputs() {
  std::vector<KeptInput> inputs;
  for (const auto& [name, target] : targets()) {
    // With the error code, a missing folder gives an empty listing instead of an exception; the
    // FuzzCorpus test below is what reports it.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(kCorpus / name, error)) inputs.push_back({name, entry.path()});
  }
  // Directory order is unspecified, so sorting keeps the order of the tests the same between runs.
  std::sort(inputs.begin(), inputs.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
  return inputs;
}

void PrintTo(const KeptInput& input, std::ostream* out) { *out << input.file.string(); }

// GoogleTest takes only letters, digits and underscores in a name: a-b.json of target script
// becomes script_a_b_json. Names must also stay unique, so two files of one target may not differ
// in punctuation alone.
std::string testName(const testing::TestParamInfo<KeptInput>& info) {
  std::string name = info.param.target + "_" + info.param.file.filename().string();
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

class Replay : public testing::TestWithParam<KeptInput> {};

TEST_P(Replay, KeptInputPassesItsTarget) {
  std::ifstream in(GetParam().file, std::ios::binary);
  ASSERT_TRUE(in) << GetParam().file;
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The target's own checks abort on a malformed result, and the sanitizer builds on a fault.
  targets().at(GetParam().target)(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// GoogleTest calls keptInputs when it is initialised in main, after the static registrations have
// filled the map.
INSTANTIATE_TEST_SUITE_P(Corpus, Replay, testing::ValuesIn(keptInputs()), testName);

TEST(FuzzCorpus, EveryTargetHasSeedsAndEveryFolderATarget) {
  ASSERT_FALSE(targets().empty());
  for (const auto& [name, target] : targets()) {
    // is_empty throws on a missing path, so the folder test has to come first.
    EXPECT_TRUE(fs::is_directory(kCorpus / name) && !fs::is_empty(kCorpus / name)) << name;
  }
  for (const auto& entry : fs::directory_iterator(kCorpus)) {
    EXPECT_TRUE(targets().contains(entry.path().filename().string())) << entry.path();
  }
}

}  // namespace
}  // namespace mz::fuzz
