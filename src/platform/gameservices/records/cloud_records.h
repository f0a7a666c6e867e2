// The records behind the cloud variables and their merges. Every merge is commutative,
// associative and idempotent over the histories a device produces, so uploads and downloads in
// any order, repeated or crossed, settle on one state.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/gameservices/records/cloud_variables.h"

namespace mz::gameservices {

// A value of the policy latest with the time it was written (milliseconds of the writer's wall
// clock; 0: never written, the default). A device stamps its writes strictly increasing, so two
// different writes of one device never carry the same time.
struct LatestRecord {
  int32_t value = 0;
  int64_t time = 0;
  bool operator==(const LatestRecord&) const = default;
};

// One device's share of a currency: all it ever gained and all it ever lost.
struct CurrencyTally {
  int64_t gains = 0;
  int64_t losses = 0;
  bool operator==(const CurrencyTally&) const = default;
};

// A currency: the tallies of every device since the last reset. A reset raises `resets` and
// empties the tallies, and the record with more resets wins whole, so a reset is never undone by
// a device that had not heard of it.
struct CurrencyRecord {
  int64_t resets = 0;
  std::map<std::string, CurrencyTally, std::less<>> devices;
  bool operator==(const CurrencyRecord&) const = default;
};

// One variable; only the part of its policy is used.
struct CloudRecord {
  LatestRecord latest;
  CurrencyRecord currency;
  bool operator==(const CloudRecord&) const = default;
};

// The 36 variables in the order of cloudVariables(); value-initialised they read as defaults.
using CloudRecords = std::array<CloudRecord, kCloudVariableCount>;

// Bounds of what a record may hold, so sums never overflow.
inline constexpr int64_t kMaxTally = int64_t{1} << 40;
inline constexpr size_t kMaxCurrencyDevices = 64;
inline constexpr size_t kMaxDeviceIdLength = 64;

// The newer copy; equal times go to the cloud copy.
LatestRecord mergeLatest(const LatestRecord& local, const LatestRecord& cloud);
// More resets win whole; else per device the larger gains and the larger losses.
CurrencyRecord mergeCurrency(const CurrencyRecord& local, const CurrencyRecord& cloud);
CloudRecords mergeRecords(const CloudRecords& local, const CloudRecords& cloud);

// The default plus all gains minus all losses, never below 0 (and at most the int32 maximum).
int32_t currencyValue(const CurrencyRecord& record, int32_t defaultValue);
// The variable's value under its policy: an unwritten latest reads as its default.
int32_t recordValue(size_t index, const CloudRecord& record);

// Writes `value` as `device` at `time`. A currency records the difference to its current sum as
// this device's gain or loss, so that reading it back gives `value`.
void setRecordValue(size_t index, CloudRecord& record, int32_t value, int64_t time, std::string_view device);
// Back to the default: a latest by a write of the default at `time`, a currency by a reset.
void resetRecord(size_t index, CloudRecord& record, int64_t time);

}  // namespace mz::gameservices
