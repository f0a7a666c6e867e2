/*
 * Reads, writes and merges the records behind the cloud variables. The index of a record picks its
 * policy from cloudVariables(), so both must share one order. A currency is never stored as a
 * plain number: a write becomes a gain or loss of one device, a merge works on those tallies, and
 * a read adds them to the default.
 */
#include "platform/gameservices/records/cloud_records.h"

#include <algorithm>
#include <limits>

namespace mz::gameservices {

namespace {

// Unclamped, so it can be negative: with a default of 250, two devices that each lost 200 merge to
// -150, which currencyValue() shows as 0.
int64_t rawSum(const CurrencyRecord& record, int32_t defaultValue) {
  int64_t sum = defaultValue;
  for (const auto& [device, tally] : record.devices) sum += tally.gains - tally.losses;
  return sum;
}

}  // namespace

LatestRecord mergeLatest(const LatestRecord& local, const LatestRecord& cloud) {
  return local.time > cloud.time ? local : cloud;
}

CurrencyRecord mergeCurrency(const CurrencyRecord& local, const CurrencyRecord& cloud) {
  if (local.resets != cloud.resets) return local.resets > cloud.resets ? local : cloud;
  CurrencyRecord merged = cloud;
  for (const auto& [device, tally] : local.devices) {
    // A device only the local copy knows starts here at zero. Maxima, not sums, keep repeated
    // merges harmless: gains of 100 and 80 give 100.
    CurrencyTally& into = merged.devices[device];
    into.gains = std::max(into.gains, tally.gains);
    into.losses = std::max(into.losses, tally.losses);
  }
  return merged;
}

CloudRecords mergeRecords(const CloudRecords& local, const CloudRecords& cloud) {
  CloudRecords merged;
  const auto table = cloudVariables();
  for (size_t i = 0; i < merged.size(); ++i) {
    if (table[i].policy == CloudPolicy::Latest) {
      merged[i].latest = mergeLatest(local[i].latest, cloud[i].latest);
    } else {
      merged[i].currency = mergeCurrency(local[i].currency, cloud[i].currency);
    }
  }
  return merged;
}

int32_t currencyValue(const CurrencyRecord& record, int32_t defaultValue) {
  const int64_t sum = rawSum(record, defaultValue);
  return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

int32_t recordValue(size_t index, const CloudRecord& record) {
  const CloudVariableInfo& info = cloudVariables()[index];
  if (info.policy == CloudPolicy::Currency) return currencyValue(record.currency, info.defaultValue);
  return record.latest.time == 0 ? info.defaultValue : record.latest.value;
}

void setRecordValue(size_t index, CloudRecord& record, int32_t value, int64_t time, std::string_view device) {
  const CloudVariableInfo& info = cloudVariables()[index];
  if (info.policy == CloudPolicy::Latest) {
    record.latest = LatestRecord{value, time};
    return;
  }
  // Measured from the raw sum, not the clamped one: at -150, writing 20 records a gain of 170,
  // which reads back as 20.
  const int64_t difference = int64_t{value} - rawSum(record.currency, info.defaultValue);
  if (difference == 0) return;
  CurrencyTally& tally = record.currency.devices[std::string(device)];
  if (difference > 0) {
    // The cap keeps a tally within what recordsFromJson() accepts.
    tally.gains = std::min(kMaxTally, tally.gains + difference);
  } else {
    tally.losses = std::min(kMaxTally, tally.losses - difference);
  }
}

void resetRecord(size_t index, CloudRecord& record, int64_t time) {
  const CloudVariableInfo& info = cloudVariables()[index];
  if (info.policy == CloudPolicy::Latest) {
    record.latest = LatestRecord{info.defaultValue, time};
    return;
  }
  record.currency.devices.clear();
  ++record.currency.resets;
}

}  // namespace mz::gameservices
