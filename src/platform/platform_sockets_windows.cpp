/*
 * Waits on one socket with a single WSAPoll call, where a timeout and a failed call both give
 * false.
 */
#include <winsock2.h>

#include <algorithm>

#include "platform/platform_sockets.h"

namespace missiongen {

bool wait_for_socket(std::uintptr_t socket, SocketReady ready, std::chrono::milliseconds wait) {
  const auto events = static_cast<SHORT>(ready == SocketReady::to_read ? POLLRDNORM : POLLWRNORM);
  WSAPOLLFD watched{static_cast<SOCKET>(socket), events, 0};
  // WSAPoll takes its timeout as an INT, so a longer wait is capped rather than wrapped.
  const auto longest = std::min<std::chrono::milliseconds::rep>(wait.count(), 0x7fffffff);
  const int answer = WSAPoll(&watched, 1, static_cast<INT>(longest));
  if (answer <= 0) return false;
  return (watched.revents & (POLLERR | POLLNVAL)) == 0 || (watched.revents & POLLRDNORM) != 0;
}

}  // namespace missiongen
