// The input/output floor of one run: read the two template files whole, write a file of
// the mission's size. The whole program's time is compared with this.
//
//   io_baseline LOCATION_TEMPLATE GENERIC_TEMPLATE OUTPUT_FILE OUTPUT_BYTES
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

bool read_whole(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  text.resize(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(in);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: io_baseline LOCATION_TEMPLATE GENERIC_TEMPLATE OUTPUT_FILE OUTPUT_BYTES\n";
    return 2;
  }
  std::size_t output_bytes = 0;
  const std::string_view count(argv[4]);
  if (std::from_chars(count.data(), count.data() + count.size(), output_bytes).ec != std::errc()) return 2;
  std::string location, generic;
  if (!read_whole(argv[1], location) || !read_whole(argv[2], generic)) {
    std::cerr << "cannot read the templates\n";
    return 1;
  }
  // Write what was read, repeated or cut to the mission's size, so the bytes are real.
  std::string output;
  output.reserve(output_bytes);
  while (output.size() < output_bytes) {
    output.append(location, 0, std::min(location.size(), output_bytes - output.size()));
    if (location.empty()) output.resize(output_bytes, ' ');
  }
  std::ofstream out(argv[3], std::ios::binary);
  out.write(output.data(), static_cast<std::streamsize>(output.size()));
  out.close();
  return out ? 0 : 1;
}
