// Stands in for the simulator's converter in tests: appends its working folder and then
// each argument in brackets, one per line, to called.txt in its working folder, all as
// UTF-8. On Windows it takes its arguments as the system hands them over, in UTF-16.
// When its working folder holds answer.txt, it prints that file's lines after the first
// to its standard output and ends with the exit status the first line gives, as a failing
// converter would.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

std::string utf8(const std::filesystem::path& text) {
  const std::u8string bytes = text.u8string();
  return {bytes.begin(), bytes.end()};
}

int answer(int recorded_status) {
  std::ifstream in("answer.txt", std::ios::binary);
  std::string status;
  if (!in || !std::getline(in, status)) return recorded_status;
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);  // the bytes of answer.txt, line ends unchanged
#endif
  std::cout << in.rdbuf();
  std::cout.flush();
  return std::stoi(status);
}

template <class Char>
int record(int argc, Char** argv) {
  std::ofstream out("called.txt", std::ios::binary | std::ios::app);
  out << utf8(std::filesystem::current_path()) << '\n';
  for (int i = 1; i < argc; ++i) out << '[' << utf8(std::filesystem::path(argv[i])) << "]\n";
  out.close();
  return answer(out ? 0 : 1);
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) { return record(argc, argv); }
#else
int main(int argc, char** argv) { return record(argc, argv); }
#endif
