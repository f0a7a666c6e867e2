// PrefStore's reads and writes, independent of any file.
#include "platform/store/pref_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/store/store_test_support.h"

namespace mz::platform {
namespace {

using testing::LogCapture;

TEST(PrefStoreReads, AbsentKeysReadAsTheAbsentValueOfEachKind) {
  // Never opened, as in the other tests here: the store works from memory alone.
  PrefStore store;
  EXPECT_EQ(store.getInt("TotalCoins"), 0);
  EXPECT_EQ(store.getFloat("MusicVolumeSett"), 0.0f);
  EXPECT_EQ(store.getString("LevelName"), "");
  EXPECT_FALSE(store.hasKey("TotalCoins"));
  // Reads give 0 or "" for an absent key, which could also be stored values. Only hasKey and
  // kindOf tell the two apart.
  EXPECT_FALSE(store.kindOf("TotalCoins").has_value());
}

TEST(PrefStoreReads, WritesAreSeenAtOnceWithTheirKind) {
  PrefStore store;
  store.setInt("TotalCoins", 250);
  store.setFloat("MusicVolumeSett", 0.75f);
  store.setString("LevelName", "Level_7");
  EXPECT_EQ(store.getInt("TotalCoins"), 250);
  EXPECT_EQ(store.getFloat("MusicVolumeSett"), 0.75f);
  EXPECT_EQ(store.getString("LevelName"), "Level_7");
  EXPECT_EQ(store.kindOf("TotalCoins"), PrefKind::Int);
  EXPECT_EQ(store.kindOf("MusicVolumeSett"), PrefKind::Float);
  EXPECT_EQ(store.kindOf("LevelName"), PrefKind::Text);
}

TEST(PrefStoreReads, KeysAreCaseSensitive) {
  PrefStore store;
  store.setInt("totalEnergy", 40);
  EXPECT_FALSE(store.hasKey("TotalEnergy"));
  EXPECT_EQ(store.getInt("TotalEnergy"), 0);
}

TEST(PrefStoreReads, ReadingAnotherKindGivesTheAbsentValueAndLogsOncePerKey) {
  LogCapture log;
  PrefStore store;
  store.setInt("TotalCoins", 250);
  store.setString("SpecksColor", "Yellow");

  EXPECT_EQ(store.getFloat("TotalCoins"), 0.0f);
  EXPECT_EQ(store.getString("TotalCoins"), "");
  // Repeats an earlier read. With the getString between them, three mismatched reads of this key
  // must give a single log line.
  EXPECT_EQ(store.getFloat("TotalCoins"), 0.0f);
  EXPECT_EQ(store.getInt("SpecksColor"), 0);

  EXPECT_EQ(log.countContaining("\"TotalCoins\""), 1u);
  EXPECT_EQ(log.countContaining("\"SpecksColor\""), 1u);
  // The mismatched reads changed nothing: each value is still there under its own kind.
  EXPECT_EQ(store.getInt("TotalCoins"), 250);
  EXPECT_EQ(store.getString("SpecksColor"), "Yellow");
}

TEST(PrefStoreWrites, WritingAnotherKindReplacesTheKind) {
  PrefStore store;
  store.setInt("QualityState", 2);
  store.setString("QualityState", "High");
  EXPECT_EQ(store.kindOf("QualityState"), PrefKind::Text);
  // The int 2 is gone and not kept beside the text, so reading it gives the absent value.
  EXPECT_EQ(store.getInt("QualityState"), 0);
  EXPECT_EQ(store.getString("QualityState"), "High");
}

TEST(PrefStoreWrites, RefusesEmptyKeysAndNaN) {
  LogCapture log;
  PrefStore store;
  store.setInt("", 1);
  store.setString("", "x");
  EXPECT_FALSE(store.hasKey(""));

  // A good value goes in first, to show that the refused NaN leaves it in place.
  store.setFloat("CameraSpeedSett", 0.3f);
  store.setFloat("CameraSpeedSett", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(store.getFloat("CameraSpeedSett"), 0.3f);
  // One from setInt and one from setString: refusals are logged each time, not once per key.
  EXPECT_EQ(log.countContaining("empty key"), 2u);
  EXPECT_EQ(log.countContaining("NaN"), 1u);
}

// Sets environment variables for one scope and puts the old values back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string at once, because the pointer from getenv may no longer be valid after
    // setenv or unsetenv.
    if (const char* old = getenv(name)) old_ = old;
    // Null means unset, which differs from setting the variable to "". The cases below need both.
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive this object, as the literals used below do.
  const char* name_;
  // Empty when the variable was not set before, so that the destructor unsets it again.
  std::optional<std::string> old_;
};

TEST(PrefStoreDataDir, FollowsTheOverrideThenTheXdgRulesThenHome) {
  struct Case {
    const char* dataDir;
    const char* xdgDataHome;
    const char* expected;
  };
  // The override is used as it stands, while the other bases get a folder appended: "/xdg" becomes
  // "/xdg/mazeline". An empty variable counts as unset, and a relative XDG_DATA_HOME is passed
  // over for the path under HOME.
  const Case cases[] = {
      {"/srv/mz", "/xdg", "/srv/mz"},
      {nullptr, "/xdg", "/xdg/mazeline"},
      {"", "/xdg", "/xdg/mazeline"},
      {nullptr, "relative/xdg", "/home/tester/.local/share/mazeline"},
      {nullptr, "", "/home/tester/.local/share/mazeline"},
      {nullptr, nullptr, "/home/tester/.local/share/mazeline"},
  };
  ScopedEnv home("HOME", "/home/tester");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dataDir ? c.dataDir : "(unset)") + ", " + (c.xdgDataHome ? c.xdgDataHome : "(unset)"));
    // Both variables are restored at the end of each pass, so no case sees the values of the one
    // before.
    ScopedEnv dataDir("MAZELINE_DATA_DIR", c.dataDir);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    EXPECT_EQ(PrefStore::defaultDataDir(), std::filesystem::path(c.expected));
  }
}

}  // namespace
}  // namespace mz::platform
