#include "serve/guarded_http_server.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "platform/platform_sockets.h"

namespace missiongen {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Set by close_after_answer() on the thread that answers the connection's request.
thread_local bool closing_after_answer = false;

std::uintptr_t handle_of(socket_t socket) { return static_cast<std::uintptr_t>(socket); }

// A connection's bytes for the library, read through a buffer; every read of one request
// ends at that request's deadline.
class DeadlineStream final : public httplib::Stream {
 public:
  DeadlineStream(socket_t socket, const ConnectionLimits& limits) : socket_(socket), limits_(limits) {}

  void start_request() {
    deadline_ = Clock::now() + limits_.request_time;
    request_bytes_ = 0;
  }

  // The request reached its limit of bytes: what follows is not read.
  [[nodiscard]] bool request_cut_off() const { return request_bytes_ >= limits_.head_bytes + limits_.body_bytes; }

  // Bytes read from the socket that no request has taken yet (a client that sends its next
  // request before it has the answer to this one).
  [[nodiscard]] bool holds_bytes() const { return offset_ < filled_; }

  bool is_readable() const override { return holds_bytes() || wait_to_read(); }
  bool is_writable() const override {
    return wait_for_socket(handle_of(socket_), SocketReady::to_write, limits_.write_wait);
  }
  ssize_t read(char* bytes, std::size_t size) override {
    if (request_cut_off()) return -1;
    if (offset_ == filled_) {
      if (!wait_to_read()) return -1;
      const ssize_t got = httplib::detail::read_socket(socket_, buffer_.data(), buffer_.size(), 0);
      if (got <= 0) return got;
      offset_ = 0;
      filled_ = static_cast<std::size_t>(got);
    }
    const std::size_t taken = std::min(size, filled_ - offset_);
    std::memcpy(bytes, buffer_.data() + offset_, taken);
    offset_ += taken;
    request_bytes_ += taken;
    return static_cast<ssize_t>(taken);
  }
  ssize_t write(const char* bytes, std::size_t size) override {
    if (!is_writable()) return -1;
    return httplib::detail::send_socket(socket_, bytes, size, 0);
  }
  // The server listens on the loopback address only.
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 0;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 0;
  }
  socket_t socket() const override { return socket_; }

 private:
  [[nodiscard]] bool wait_to_read() const {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline_ - Clock::now());
    return left.count() > 0 && wait_for_socket(handle_of(socket_), SocketReady::to_read, left);
  }

  socket_t socket_;
  const ConnectionLimits& limits_;
  Clock::time_point deadline_ = Clock::now();
  std::array<char, 4096> buffer_{};
  std::size_t offset_ = 0, filled_ = 0;
  std::size_t request_bytes_ = 0;  // read of the request so far
};

// Counts a connection as open for as long as it lives.
class OpenConnection {
 public:
  explicit OpenConnection(std::atomic<std::size_t>& open) : open_(open), count_(++open) {}
  ~OpenConnection() { --open_; }
  OpenConnection(const OpenConnection&) = delete;
  OpenConnection& operator=(const OpenConnection&) = delete;
  [[nodiscard]] std::size_t count() const { return count_; }

 private:
  std::atomic<std::size_t>& open_;
  std::size_t count_;
};

constexpr std::string_view busy_answer =
    "HTTP/1.1 503 Service Unavailable\r\n"
    "Content-Type: application/json\r\n"
    "Retry-After: 5\r\n"
    "Connection: close\r\n"
    "Content-Length: 60\r\n"
    "\r\n"
    R"({"error": "the page's server has too many connections open"})";

// Before a connection closes with bytes of the client not read, reads them for a short
// while: closing with bytes unread resets the connection, and the client, still sending,
// would lose the answer it was given.
void drain(socket_t socket, std::size_t most) {
  constexpr milliseconds quiet{200}, longest{2'000};
  const auto until = Clock::now() + longest;
  std::array<char, 16 * 1024> dropped;
  for (std::size_t read = 0; read < most && Clock::now() < until &&
                             wait_for_socket(handle_of(socket), SocketReady::to_read, quiet);) {
    const ssize_t got = httplib::detail::read_socket(socket, dropped.data(), dropped.size(), 0);
    if (got <= 0) return;
    read += static_cast<std::size_t>(got);
  }
}

}  // namespace

GuardedHttpServer::GuardedHttpServer(ConnectionLimits limits) : limits_(limits) {
  // A thread for each connection open and as many more, so that one over the limit is
  // dealt with at once (while the one it drops ends) rather than queued behind the others.
  const std::size_t threads = 2 * limits_.open_connections;
  new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
}

void GuardedHttpServer::close_after_answer() { closing_after_answer = true; }

bool GuardedHttpServer::drop_longest_waiting() {
  std::lock_guard lock(waiting_mutex_);
  if (waiting_.empty()) return false;
  *waiting_.front() = true;
  waiting_.pop_front();
  return true;
}

bool GuardedHttpServer::next_request_comes(socket_t socket) {
  std::atomic<bool> dropped{false};
  std::list<std::atomic<bool>*>::iterator entry;
  {
    std::lock_guard lock(waiting_mutex_);
    entry = waiting_.insert(waiting_.end(), &dropped);
  }
  constexpr milliseconds step{100};
  bool comes = false;
  for (milliseconds waited{0}; !comes && waited < limits_.idle_time && is_running() && !dropped; waited += step) {
    comes = wait_for_socket(handle_of(socket), SocketReady::to_read, std::min(step, limits_.idle_time - waited));
  }
  std::lock_guard lock(waiting_mutex_);
  // A dropped entry has left the list already.
  if (!dropped) waiting_.erase(entry);
  return comes && !dropped;
}

bool GuardedHttpServer::process_and_close_socket(socket_t socket) {
  bool served = false;
  {
    const OpenConnection connection(open_);
    if (connection.count() > limits_.open_connections && !drop_longest_waiting()) {
      (void)httplib::detail::send_socket(socket, busy_answer.data(), busy_answer.size(), 0);
    } else {
      DeadlineStream stream(socket, limits_);
      bool closed = false;
      for (std::size_t n = 0;
           n < limits_.requests_per_connection && !closed && (stream.holds_bytes() || next_request_comes(socket));
           ++n) {
        stream.start_request();
        closing_after_answer = false;
        served = process_request(stream, n + 1 == limits_.requests_per_connection, closed, nullptr);
        if (!served || closing_after_answer || stream.request_cut_off()) break;
      }
      if (closing_after_answer || stream.request_cut_off()) drain(socket, limits_.head_bytes + limits_.body_bytes);
    }
  }
  httplib::detail::close_socket(socket);
  return served;
}

}  // namespace missiongen
