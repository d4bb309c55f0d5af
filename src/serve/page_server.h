#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "commands/command_line.h"

namespace missiongen {

// The settings page's server on the loopback address. It answers only requests whose Host
// is that address and port; every request of the interface (/api/...) must carry the token
// made at start, in the header X-Missiongen-Token or, for the links of the page, as
// ?token=. No request names a file: the files are the settings file of `line` and the
// missions the page made. The interface is described in docs/http.md.
class PageServer {
 public:
  // `line`: the command line the program was started with (its --config).
  explicit PageServer(const GenerateCommand& line);
  ~PageServer();
  PageServer(const PageServer&) = delete;
  PageServer& operator=(const PageServer&) = delete;

  // Opens `port` on 127.0.0.1 (0: any free port); false when it cannot be opened.
  [[nodiscard]] bool bind(int port);
  // Answers requests until stop(); REQUIRES: bind() succeeded.
  void listen();
  void stop();

  [[nodiscard]] int port() const { return port_; }
  [[nodiscard]] const std::string& token() const { return token_; }
  // The page's address with the token, as printed.
  [[nodiscard]] std::string address() const;
  // The address to start a browser with: it holds no token (a command line is visible to
  // every user of the computer), works once within two minutes, and leads to address().
  [[nodiscard]] std::string opening_address() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  int port_ = 0;
  std::string token_;
};

// A fresh token of 128 random bits, as 32 hexadecimal digits.
[[nodiscard]] std::string make_token();

}  // namespace missiongen
