#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>

namespace missiongen {

// What one client may hold of the page's server. A connection costs a thread while it is
// open, so each part of its life has a time limit, whatever the client sends.
struct ConnectionLimits {
  // Connections served at once; one more is answered 503 and closed at once.
  std::size_t open_connections = 48;
  // From a request's first byte to its last (head and body): a client that sends a few
  // bytes now and then is cut off when this runs out.
  std::chrono::milliseconds request_time{10'000};
  // A connection waiting for its first or next request.
  std::chrono::milliseconds idle_time{5'000};
  // For room to write the next part of an answer (a download goes at the reader's pace).
  std::chrono::milliseconds write_wait{10'000};
  std::size_t requests_per_connection = 100;
};

// The HTTP library's server, with each connection served under ConnectionLimits: the
// library reads each request and writes each answer; this holds the connection's times.
class GuardedHttpServer : public httplib::Server {
 public:
  explicit GuardedHttpServer(ConnectionLimits limits = {});

  [[nodiscard]] const ConnectionLimits& limits() const { return limits_; }

 private:
  bool process_and_close_socket(socket_t socket) override;
  // Waits, in short steps that notice stop(), for the next request's first byte.
  [[nodiscard]] bool next_request_comes(socket_t socket) const;

  ConnectionLimits limits_;
  std::atomic<std::size_t> open_{0};
};

}  // namespace missiongen
