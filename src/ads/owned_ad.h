// An ad object a placement owns. A copy of a placement (an instance of a template) takes its
// settings, not its ads, so it starts with none.
#pragma once

#include <memory>

namespace mz::ads {

template <class T>
class OwnedAd {
 public:
  OwnedAd() = default;
  OwnedAd(const OwnedAd&) {}
  OwnedAd& operator=(const OwnedAd&) = delete;

  T* get() const { return ad_.get(); }
  T* operator->() const { return ad_.get(); }
  T& operator*() const { return *ad_; }
  explicit operator bool() const { return ad_ != nullptr; }
  void reset(std::unique_ptr<T> ad = {}) { ad_ = std::move(ad); }

 private:
  std::unique_ptr<T> ad_;
};

}  // namespace mz::ads
