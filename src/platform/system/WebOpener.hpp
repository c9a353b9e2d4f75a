#pragma once
// Opens a web address in the device's browser. Only http and https addresses are opened, and the
// address reaches the opener as one argument, never through a shell.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log;

class WebOpener {
 public:
  explicit WebOpener(Log& log, bool launchBrowser) : log(log), launchBrowser(launchBrowser) {}
  // False (and a log line) when the address is refused or the browser could not be started.
  bool Open(std::string_view address);
  static bool IsWebAddress(std::string_view address);
  // Every address accepted so far, opened or (headless) only recorded.
  const std::vector<std::string>& Opened() const { return opened; }

 private:
  Log& log;
  bool launchBrowser;
  std::vector<std::string> opened;
};

}  // namespace platform
