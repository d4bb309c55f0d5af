// The input/output floor of one run, done the way the program does it: read the two
// template files whole with the program's own read, then write a file of the mission's
// size with the program's own writer (a temporary name, flushed to disk, renamed into
// place). The whole program's time is compared with this.
//
//   io_floor LOCATION_TEMPLATE GENERIC_TEMPLATE OUTPUT_FILE OUTPUT_BYTES
#include <algorithm>
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>

#include "base/generation_error.h"
#include "files/output_files.h"
#include "files/text_files.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: io_floor LOCATION_TEMPLATE GENERIC_TEMPLATE OUTPUT_FILE OUTPUT_BYTES\n";
    return 2;
  }
  std::size_t output_bytes = 0;
  const std::string_view count(argv[4]);
  if (std::from_chars(count.data(), count.data() + count.size(), output_bytes).ec != std::errc()) return 2;
  try {
    const std::string location = missiongen::read_file_bytes(argv[1]);
    (void)missiongen::read_file_bytes(argv[2]);
    // What was read, repeated or cut to the mission's size, so the bytes are real.
    std::string output;
    output.reserve(output_bytes);
    while (output.size() < output_bytes) {
      if (location.empty()) output.resize(output_bytes, ' ');
      output.append(location, 0, std::min(location.size(), output_bytes - output.size()));
    }
    missiongen::write_output_files({{argv[3], output}});
  } catch (const missiongen::GenerationError& failure) {
    std::cerr << failure.what() << '\n';
    return 1;
  }
  return 0;
}
