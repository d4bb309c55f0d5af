/*
 * Waits on one socket with poll against a deadline fixed at entry, so signals that interrupt the
 * wait do not lengthen it.
 */
#include <poll.h>

#include <algorithm>
#include <cerrno>

#include "platform/platform_sockets.h"

namespace missiongen {

bool wait_for_socket(std::uintptr_t socket, SocketReady ready, std::chrono::milliseconds wait) {
  pollfd watched{static_cast<int>(socket), static_cast<short>(ready == SocketReady::to_read ? POLLIN : POLLOUT), 0};
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    const int answer = poll(&watched, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count())));
    // POLLERR together with POLLIN still counts as ready, since a read can take what is there; so
    // does POLLHUP alone.
    if (answer > 0) return (watched.revents & (POLLERR | POLLNVAL)) == 0 || (watched.revents & POLLIN) != 0;
    if (answer == 0 || errno != EINTR) return false;
  }
}

}  // namespace missiongen
