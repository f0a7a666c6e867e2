// Outside web pages: an address opened in the system's browser. Only http and https addresses are
// ever handed over, so no stored or scripted text can make the desktop open a file or a program.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mz::platform {

// "http://" or "https://", a host, and no blanks or control characters.
bool isWebAddress(std::string_view address);

class WebPages {
 public:
  virtual ~WebPages() = default;
  // False (with a log line) when the address is refused or nothing could open it.
  virtual bool open(std::string_view address) = 0;
};

// xdg-open ADDRESS, started without a shell and without waiting for the browser.
class DesktopWebPages final : public WebPages {
 public:
  bool open(std::string_view address) override;
};

// Keeps the addresses it was asked to open, refused ones left out.
class RecordedWebPages final : public WebPages {
 public:
  bool open(std::string_view address) override;
  const std::vector<std::string>& opened() const { return opened_; }
  std::vector<std::string> takeOpened() { return std::exchange(opened_, {}); }

 private:
  std::vector<std::string> opened_;
};

}  // namespace mz::platform
