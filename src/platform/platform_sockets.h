#pragma once

#include <chrono>
#include <cstdint>

// The one socket call the page's server makes itself: the HTTP library reads, writes and
// closes; this waits. One file each for Windows and POSIX systems.
namespace missiongen {

enum class SocketReady { to_read, to_write };

// Waits at most `wait` for the connected socket `socket` (the system's handle) to be
// ready: bytes (or its end) to read, or room to write. False when the time ran out or the
// socket failed.
[[nodiscard]] bool wait_for_socket(std::uintptr_t socket, SocketReady ready, std::chrono::milliseconds wait);

}  // namespace missiongen
