/*
 * Checks the JSON form of the cloud records in both directions. Valid records are written to text,
 * parsed and read back, and must come out equal. Bad input must make recordsFromJson return false,
 * name the variable and field in its problem text and leave the caller's records as they were. The
 * shape expected for a variable depends on its policy: value and time for a latest one, resets and
 * devices for a currency.
 */
#include "platform/gameservices/records/records_json.h"

#include <gtest/gtest.h>

namespace mz::gameservices {
namespace {

using nlohmann::json;

TEST(RecordsJson, RoundTripsEveryPolicy) {
  CloudRecords records;
  // This time does not fit in 32 bits, so it comes back equal only if times stay 64-bit all the
  // way.
  setRecordValue(0, records[0], 1, 1718000000000, "a");
  setRecordValue(1, records[1], 400, 5, "a");
  // From 400 down to 120 is a loss of 280 for device b, after a gain of 150 for device a, so the
  // currency carries two tallies, one of each kind.
  setRecordValue(1, records[1], 120, 6, "b");
  resetRecord(35, records[35], 9);
  CloudRecords back;
  std::string problem;
  // Going through dump() and parse() tests the actual text, not just the json object in memory.
  ASSERT_TRUE(recordsFromJson(json::parse(recordsToJson(records).dump()), back, problem)) << problem;
  EXPECT_EQ(back, records);
}

// The problem is compared as a whole string, so a change of wording in the reader must be matched
// here.
struct BadRecords {
  const char* body;
  const char* problem;
};

class RecordsJsonRefuses : public testing::TestWithParam<BadRecords> {};

TEST_P(RecordsJsonRefuses, NamingTheVariableAndField) {
  CloudRecords records;
  // The records start with an entry of their own, so a reader that cleared or partly filled them
  // before refusing would be noticed.
  setRecordValue(2, records[2], 9, 4, "a");
  const CloudRecords before = records;
  std::string problem;
  EXPECT_FALSE(recordsFromJson(json::parse(GetParam().body), records, problem));
  EXPECT_EQ(problem, GetParam().problem);
  EXPECT_EQ(records, before);
}

// The range cases sit just past a limit: 2147483648 is one more than a 32-bit int holds, and
// 1099511627777 is one more than 2 to the 40th. The time 18446744073709551615 fits only an
// unsigned 64-bit number, so it must be refused, not wrapped to -1. The last case gives a currency
// the fields of a latest record.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordsJsonRefuses,
    testing::Values(
        BadRecords{R"([1])", "the cloud variables are not a JSON object"},
        BadRecords{R"({"TotalGems": {"value": 1, "time": 1}})", "\"TotalGems\" is not a cloud variable"},
        BadRecords{R"({"GamePlayedBefore": 1})", "GamePlayedBefore: not an object"},
        BadRecords{R"({"GamePlayedBefore": {"time": 1}})", "GamePlayedBefore: missing \"value\""},
        BadRecords{R"({"TotalLCHints": {"value": "3", "time": 1}})", "TotalLCHints: \"value\" is not an integer"},
        BadRecords{R"({"TotalLCHints": {"value": -1, "time": 1}})",
                   "TotalLCHints: \"value\" is out of range 0 to 2147483647"},
        BadRecords{R"({"TotalLCHints": {"value": 2147483648, "time": 1}})",
                   "TotalLCHints: \"value\" is out of range 0 to 2147483647"},
        BadRecords{R"({"TotalLCHints": {"value": 1, "time": 18446744073709551615}})",
                   "TotalLCHints: \"time\" is out of range 0 to 9223372036854775807"},
        BadRecords{R"({"TotalCoins": {"resets": 0, "devices": []}})", "TotalCoins: \"devices\" is not an object"},
        BadRecords{R"({"TotalCoins": {"resets": 0, "devices": {"": {"gains": 1, "losses": 0}}}})",
                   "TotalCoins: device \"\" is not a device tally"},
        BadRecords{R"({"TotalCoins": {"resets": 0, "devices": {"a": {"gains": 1099511627777, "losses": 0}}}})",
                   "TotalCoins: device \"a\": \"gains\" is out of range 0 to 1099511627776"},
        BadRecords{R"({"TotalCoins": {"value": 5, "time": 1}})", "TotalCoins: missing \"resets\""}));

TEST(RecordsJson, RefusesMoreDevicesThanACurrencyMayHold) {
  json devices = json::object();
  // The loop includes the limit itself, so it makes 65 devices, one too many. Each tally is valid
  // on its own, which leaves the count as the only reason to refuse.
  for (size_t i = 0; i <= kMaxCurrencyDevices; ++i) devices["d" + std::to_string(i)] = {{"gains", 1}, {"losses", 0}};
  CloudRecords records;
  std::string problem;
  EXPECT_FALSE(recordsFromJson(json{{"TotalCoins", {{"resets", 0}, {"devices", devices}}}}, records, problem));
  EXPECT_EQ(problem, "TotalCoins: more than 64 devices");
}

}  // namespace
}  // namespace mz::gameservices
