#include "base/byte_scan.h"

#include <cstdint>
#include <algorithm>
#include <cstring>

namespace missiongen {
namespace {

// Sixteen bytes as one value: GCC and clang make the compares below one instruction each
// on every target with vector registers, and plain code on the others.
using Chunk = unsigned char __attribute__((vector_size(16)));
constexpr std::size_t chunk_size = sizeof(Chunk);

Chunk load(const char* at) {
  Chunk chunk;
  std::memcpy(&chunk, at, chunk_size);
  return chunk;
}

Chunk splat(char byte) {
  Chunk chunk;
  for (std::size_t i = 0; i < chunk_size; ++i) chunk[i] = static_cast<unsigned char>(byte);
  return chunk;
}

bool any(Chunk marks) {
  std::uint64_t halves[2];
  std::memcpy(halves, &marks, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

}  // namespace

std::size_t find_either(std::string_view text, std::size_t from, char a, char b) {
  // A start past the end finds nothing, as string_view's find does (from may be npos).
  if (from >= text.size()) return std::string_view::npos;
  const Chunk wide_a = splat(a), wide_b = splat(b);
  std::size_t at = from;
  for (; text.size() - at >= chunk_size; at += chunk_size) {
    const Chunk chunk = load(text.data() + at);
    if (any(reinterpret_cast<Chunk>((chunk == wide_a) | (chunk == wide_b)))) break;
  }
  for (; at < text.size(); ++at) {
    if (text[at] == a || text[at] == b) return at;
  }
  return std::string_view::npos;
}

std::size_t count_byte(std::string_view text, char byte) {
  const Chunk wide = splat(byte);
  std::size_t count = 0;
  std::size_t at = 0;
  // Each lane counts down by one per match (a match is -1); 255 chunks at most before a
  // lane could wrap.
  while (at + chunk_size <= text.size()) {
    Chunk lanes{};
    const std::size_t chunks = std::min<std::size_t>((text.size() - at) / chunk_size, 255);
    for (std::size_t i = 0; i < chunks; ++i, at += chunk_size) {
      lanes -= reinterpret_cast<Chunk>(load(text.data() + at) == wide);
    }
    for (std::size_t i = 0; i < chunk_size; ++i) count += lanes[i];
  }
  for (; at < text.size(); ++at) count += text[at] == byte;
  return count;
}

}  // namespace missiongen
