/*
 * Judges file names by the rules of Windows using plain text tests, without asking the system. The
 * checks run from the empty name through single characters and the last character to the device
 * names, and the first fault found is the one returned, worded to follow the name in a message.
 */
#include "run/output_names.h"

#include <array>

namespace missiongen {
namespace {

// Folds only ASCII letters, independent of the locale; other bytes must match exactly.
bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

bool is_device_name(std::string_view name) {
  // Windows takes the part before the first dot, blanks at its end dropped.
  std::string_view base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  for (const std::string_view device : {"CON", "PRN", "AUX", "NUL"}) {
    if (same_ignoring_case(base, device)) return true;
  }
  // COM and LPT with a digit or a superscript one, two or three (UTF-8).
  constexpr std::array<std::string_view, 13> numbers{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                                     "\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};
  for (const std::string_view port : {"COM", "LPT"}) {
    if (base.size() < 4 || !same_ignoring_case(base.substr(0, 3), port)) continue;
    for (const std::string_view number : numbers) {
      // The whole rest must match, so COM1 is reserved but COM10 is not. A bare COM was already
      // skipped by the length test.
      if (base.substr(3) == number) return true;
    }
  }
  return false;
}

}  // namespace

std::string file_name_fault(std::string_view name) {
  if (name.empty()) return "is empty";
  for (const char c : name) {
    if (std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos) {
      return std::string("holds ") + c + ", which file names cannot hold";
    }
    // Without the cast, bytes of UTF-8 letters would be negative where char is signed and count as
    // control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "holds a control character";
  }
  if (name.back() == '.' || name.back() == ' ') return "ends in a dot or a blank, which Windows drops from file names";
  if (is_device_name(name)) return "is a device name that Windows reserves";
  return {};
}

// A path made only of separators, such as a lone /, becomes empty.
std::string_view without_trailing_separators(std::string_view path) {
  while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
  return path;
}

}  // namespace missiongen
