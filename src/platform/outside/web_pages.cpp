/*
 * Checks an address, then starts xdg-open with it or records it; both classes refuse through the
 * same test.
 */
#include "platform/outside/web_pages.h"

#include "platform/core/log.h"
#include "platform/outside/child_process.h"

namespace mz::platform {

namespace {

bool refused(std::string_view address) {
  if (isWebAddress(address)) return false;
  // Cut to 200 characters so a huge address cannot flood the log.
  logWarning("Web pages: refused to open \"" + std::string(address.substr(0, 200)) + "\": not an http(s) address");
  return true;
}

}  // namespace

bool isWebAddress(std::string_view address) {
  size_t scheme = 0;
  if (address.starts_with("https://")) {
    scheme = 8;
  } else if (address.starts_with("http://")) {
    scheme = 7;
  } else {
    return false;
  }
  if (address.size() <= scheme || address[scheme] == '/' || address.size() > 2048) return false;
  for (const char c : address) {
    // As a signed char, a UTF-8 byte would be negative and count as a control character.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) return false;
  }
  return true;
}

bool DesktopWebPages::open(std::string_view address) {
  if (refused(address)) return false;
  const auto opener = findProgram("xdg-open");
  if (!opener) {
    logInfo("Web pages: no xdg-open on this system; open " + std::string(address) + " in a browser");
    return false;
  }
  if (!startDetached({opener->string(), std::string(address)})) {
    logWarning("Web pages: could not start xdg-open for " + std::string(address));
    return false;
  }
  // True means xdg-open was started, not that a page appeared.
  return true;
}

bool RecordedWebPages::open(std::string_view address) {
  if (refused(address)) return false;
  opened_.emplace_back(address);
  return true;
}

}  // namespace mz::platform
