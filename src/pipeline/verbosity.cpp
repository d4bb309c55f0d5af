#include "pipeline/verbosity.h"

#include <streambuf>

namespace missiongen {
namespace {

class DiscardingBuffer final : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

}  // namespace

std::ostream& discarding_stream() {
  // The stream's own state (its width, above all) changes as it is written: one per thread.
  thread_local DiscardingBuffer buffer;
  thread_local std::ostream stream(&buffer);
  return stream;
}

}  // namespace missiongen
