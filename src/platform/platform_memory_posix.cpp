#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

void reserve_text(std::string& text, std::size_t size) {
  constexpr std::size_t large = std::size_t{4} << 20;  // below this the faults cost little
#if defined(__GLIBC__)
  // The pages of what was freed before stay with the process until the heap's top is
  // freed; a large text is a new mapping of its own, so without this the peak holds both.
  if (size >= large && size > text.capacity()) (void)::malloc_trim(0);
#endif
  text.reserve(size);
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t huge_page = std::uintptr_t{2} << 20;
  if (text.capacity() < large) return;
  const auto data = reinterpret_cast<std::uintptr_t>(text.data());
  const std::uintptr_t first = (data + huge_page - 1) / huge_page * huge_page;
  const std::uintptr_t end = (data + text.capacity()) / huge_page * huge_page;
  // Only advice: a system without large pages refuses it and the text is as reserved.
  if (end > first) (void)::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
}

}  // namespace missiongen
