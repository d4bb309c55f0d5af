#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <list>
#include <mutex>

namespace missiongen {

// What one client may hold of the page's server. A connection costs a thread while it is
// open, so each part of its life has a time limit, whatever the client sends.
struct ConnectionLimits {
  // Connections open at once. One more closes the one that has waited longest for a
  // request (a browser opens a new one when it needs it); when every one is in the middle
  // of a request, the new one is answered 503 and closed.
  std::size_t open_connections = 64;
  // From a request's first byte to its last (head and body): a client that sends a few
  // bytes now and then is cut off when this runs out.
  std::chrono::milliseconds request_time{10'000};
  // A connection waiting for its first or next request.
  std::chrono::milliseconds idle_time{5'000};
  // For room to write the next part of an answer (a download goes at the reader's pace).
  std::chrono::milliseconds write_wait{10'000};
  std::size_t requests_per_connection = 100;
  // A request's body, and its line and headers: past these it is refused (413), or, when
  // the library would keep reading, the connection is closed.
  std::size_t body_bytes = std::size_t{1} << 20;
  std::size_t head_bytes = std::size_t{64} << 10;
};

// The HTTP library's server, with each connection served under ConnectionLimits: the
// library reads each request and writes each answer; this holds the connection's times and
// their number.
class GuardedHttpServer : public httplib::Server {
 public:
  explicit GuardedHttpServer(ConnectionLimits limits = {});

  [[nodiscard]] const ConnectionLimits& limits() const { return limits_; }

  // For a handler: the connection closes once the request being answered is answered, as
  // what the client sent after it (a body left unread) cannot be told from a next request.
  static void close_after_answer();

 private:
  bool process_and_close_socket(socket_t socket) override;
  // Waits, in short steps that notice stop() and being dropped, for the next request's
  // first byte.
  [[nodiscard]] bool next_request_comes(socket_t socket);
  // Tells the connection that has waited longest for a request to close; false when none
  // is waiting.
  bool drop_longest_waiting();

  ConnectionLimits limits_;
  std::atomic<std::size_t> open_{0};
  // The connections waiting for a request, longest waiting first; each entry is its flag
  // to close.
  std::mutex waiting_mutex_;
  std::list<std::atomic<bool>*> waiting_;
};

}  // namespace missiongen
