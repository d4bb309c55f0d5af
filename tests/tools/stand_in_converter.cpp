// Stands in for the simulator's converter in tests: appends its working folder and then
// each argument in brackets, one per line, to called.txt in its working folder, all as
// UTF-8. On Windows it takes its arguments as the system hands them over, in UTF-16.
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string utf8(const std::filesystem::path& text) {
  const std::u8string bytes = text.u8string();
  return {bytes.begin(), bytes.end()};
}

template <class Char>
int record(int argc, Char** argv) {
  std::ofstream out("called.txt", std::ios::binary | std::ios::app);
  out << utf8(std::filesystem::current_path()) << '\n';
  for (int i = 1; i < argc; ++i) out << '[' << utf8(std::filesystem::path(argv[i])) << "]\n";
  return out ? 0 : 1;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) { return record(argc, argv); }
#else
int main(int argc, char** argv) { return record(argc, argv); }
#endif
