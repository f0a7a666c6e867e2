// Script commands of the house-ad network: fill, latency and failure, and the showing overlay.

#include "app/script_commands.h"
#include "app/script_runner.h"
#include "platform/engine/engine.h"

namespace mz::app {
namespace {

using Outcome = ScriptRunner::Outcome;
using Words = ScriptRunner::Words;

// Exact words only: `On` or `1` gives nothing, which the flag commands answer with their usage.
std::optional<bool> onOff(const std::string& word) {
  if (word == "on") return true;
  if (word == "off") return false;
  return std::nullopt;
}

// Runs `change` on the network's settings, or says why it cannot.
template <class Change>
Outcome withNetwork(ScriptRunner& runner, Change change) {
  // The null test is made here once, so each `change` gets a reference and need not test for
  // itself.
  platform::HouseAdNetwork* house = runner.engine().houseAds();
  if (!house) return "the house-ad network is not in use";
  return change(*house);
}

}  // namespace

void addAdsCommands(ScriptRunner& runner) {
  // Makes the handler of a command that sets one boolean; the member pointer picks the field, so
  // fill and fail share this code. The inner lambda copies usage and field because it outlives
  // this call, but refers to the runner, which must outlive its commands.
  auto flag = [&runner](const char* usage, bool platform::HouseAdSettings::*field) {
    return [&runner, usage, field](const Words& a) -> Outcome {
      // A wrong count of words and a wrong word both end as no value.
      const std::optional<bool> value = a.size() == 1 ? onOff(a[0]) : std::nullopt;
      if (!value) return std::string("usage: ") + usage;
      return withNetwork(runner, [&](platform::HouseAdNetwork& house) -> Outcome {
        house.settings().*field = *value;
        return std::nullopt;
      });
    };
  };
  runner.addCommand("ads fill", false, flag("ads fill on|off", &platform::HouseAdSettings::fill));
  runner.addCommand("ads fail", false, flag("ads fail on|off", &platform::HouseAdSettings::fail));
  runner.addCommand("ads latency", false, [&runner](const Words& a) -> Outcome {
    // -1 stands for a missing, surplus or unreadable argument and fails the range test below.
    const double seconds = a.size() == 1 ? parseNumber(a[0]).value_or(-1.0) : -1.0;
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too. Both ends of the range pass.
    if (!(seconds >= 0.0 && seconds <= kMaxScriptSeconds)) return "usage: ads latency SECONDS (0 or more)";
    return withNetwork(runner, [&](platform::HouseAdNetwork& house) -> Outcome {
      house.settings().latencySeconds = seconds;
      return std::nullopt;
    });
  });
  runner.addCommand("ads watch", false, [&runner](const Words& a) -> Outcome {
    if (!a.empty()) return "usage: ads watch";
    return withNetwork(runner, [](platform::HouseAdNetwork& house) -> Outcome {
      // There is no second try: when no ad is showing at this moment the command fails at once, so
      // a script has to wait for the ad first.
      if (house.watchShowing()) return std::nullopt;
      return "no ad is showing";
    });
  });
  runner.addCommand("ads close", false, [&runner](const Words& a) -> Outcome {
    if (!a.empty()) return "usage: ads close";
    return withNetwork(runner, [](platform::HouseAdNetwork& house) -> Outcome {
      if (house.closeShowing()) return std::nullopt;
      return "no ad is showing";
    });
  });
}

}  // namespace mz::app
