#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "platform/platform_memory.h"

namespace missiongen {

bool give_back_unused_pages(std::string& text) {
  const long page_size = ::sysconf(_SC_PAGESIZE);
  if (page_size <= 0) return false;
  const auto page = static_cast<std::uintptr_t>(page_size);
  const auto data = reinterpret_cast<std::uintptr_t>(text.data());
  // The pages wholly past the text and its terminating zero, and wholly inside its capacity.
  const std::uintptr_t first = (data + text.size() + 1 + page - 1) / page * page;
  const std::uintptr_t end = (data + text.capacity()) / page * page;
  if (end <= first) return true;
  // Pages given back read as zeros when touched again: the unused capacity holds nothing.
  return ::madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED) == 0;
}

}  // namespace missiongen
