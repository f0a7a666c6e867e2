// An ad layer whose every answer the test gives: loads are recorded and stay unanswered until the
// test fires the ad's signals, in any order and as often as it likes, so a placement can be shown
// an advertising service that misbehaves (a reward reported twice, a load answered after a close).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ads_sdk.h"

namespace mz::testing {

class ScriptedRewardedVideo final : public platform::RewardBasedVideoAd {
 public:
  void loadAd(const platform::AdRequest&, std::string_view adUnitId) override { loads.emplace_back(adUnitId); }
  bool isLoaded() const override { return ready; }
  void show() override { ++shows; }

  std::vector<std::string> loads;  // the ad units asked for, in order
  bool ready = false;
  int shows = 0;
};

class ScriptedInterstitial final : public platform::InterstitialAd {
 public:
  void loadAd(const platform::AdRequest&) override { ++loads; }
  bool isLoaded() const override { return ready; }
  void show() override { ++shows; }
  void destroy() override { ready = false; }

  int loads = 0;
  bool ready = false;
  int shows = 0;
};

class ScriptedAds final : public platform::AdsSdk {
 public:
  void initialize(std::string_view appId) override { this->appId = appId; }
  platform::RewardBasedVideoAd& rewardBasedVideoAd() override { return video; }
  std::unique_ptr<platform::InterstitialAd> createInterstitial(std::string_view) override {
    return std::make_unique<ScriptedInterstitial>();
  }
  std::unique_ptr<platform::NativeAdLoader> createNativeAdLoader(std::string_view) override {
    return std::make_unique<NativeLoader>();
  }
  void beginFrame() override {}
  void setSwitchedOff(bool off) override { off_ = off; }
  bool switchedOff() const override { return off_; }

  std::string appId;
  ScriptedRewardedVideo video;

 private:
  struct NativeLoader final : platform::NativeAdLoader {
    void loadAd(const platform::AdRequest&) override {}
  };
  bool off_ = false;
};

}  // namespace mz::testing
