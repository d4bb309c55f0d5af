/*
 * Turns a bad file name, path or mission folder into a phrase saying what is wrong, an empty text
 * meaning no fault. Most phrases have no subject ("is empty", "names the folder ..."), so the
 * caller puts the name or setting in front. The name and quote checks look at the text alone,
 * while mission_folder_fault asks the disk. path_quote_fault expects a path that has been through
 * without_enclosing_quotes; a properly quoted path would otherwise be reported as badly quoted.
 */
#include "files/output_names.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <vector>

#include "base/text.h"
#include "files/written_files.h"
#include "platform/platform.h"
#include "platform/platform_files.h"

namespace missiongen {
namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

// The whole base must match, not just its start: "con .txt" is cut to "con" and matches CON, while
// "console" does not. A name without a dot is compared whole, since substr takes npos as "to the
// end".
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
    // Four bytes are the least that hold a port and a number. What follows the port is compared as
    // text because a superscript takes two bytes; "COM10" leaves "10", which matches no entry.
    if (base.size() < 4 || !same_ignoring_case(base.substr(0, 3), port)) continue;
    for (const std::string_view number : numbers) {
      if (base.substr(3) == number) return true;
    }
  }
  return false;
}

// " (\"folder\" holds: a, b, c)": the folders that `folder` holds, the first few by name.
std::string folders_held(const std::filesystem::path& folder) {
  constexpr std::size_t shown = 12;
  std::vector<std::string> names;
  std::error_code error;
  // The error_code forms keep a folder that cannot be listed from throwing: the loop ends and the
  // message is built from the names gathered so far.
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    std::error_code ignored;
    if (entry->is_directory(ignored)) names.push_back(utf8_text(entry->path().filename()));
  }
  // Directory order is unspecified, so sorting makes the names shown the same from run to run.
  std::sort(names.begin(), names.end());
  std::string text = " (" + quoted(full_path_text(folder));
  if (names.empty()) return text + " holds no folders)";
  text += " holds: ";
  for (std::size_t i = 0; i < names.size() && i < shown; ++i) text += (i > 0 ? ", " : "") + names[i];
  // With 15 folders, 12 are named and the text ends in ", ... 3 more".
  if (names.size() > shown) text += ", ... " + std::to_string(names.size() - shown) + " more";
  return text + ")";
}

bool is_folder(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(path, ignored);
}

}  // namespace

std::string file_name_fault(std::string_view name) {
  if (name.empty()) return "is empty";
  for (const char c : name) {
    if (std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos) {
      return std::string("holds ") + c + ", which file names cannot hold";
    }
    // Without the cast, bytes of UTF-8 letters would be negative where char is signed and would
    // count as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "holds a control character";
  }
  if (name.back() == '.' || name.back() == ' ') return "ends in a dot or a blank, which Windows drops from file names";
  // Windows counts a name in UTF-16 characters; the longer of the two files' ends counts too.
  constexpr std::string_view extension = ".mission";
  std::size_t characters = 0;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // Continuation bytes (10xxxxxx) add nothing, so each character counts once, at its lead byte.
    // A lead byte from 0xF0 starts a four-byte character, which is a surrogate pair in UTF-16: "é"
    // (C3 A9) counts 1, an emoji (F0 9F 98 80) counts 2.
    if ((byte & 0xC0) != 0x80) characters += byte >= 0xF0 ? 2 : 1;
  }
  if (characters + extension.size() > longest_file_name) {
    return "is " + std::to_string(characters) + " characters long; with \"" + std::string(extension) +
           "\" a file name may have at most " + std::to_string(longest_file_name) + ", so this one at most " +
           std::to_string(longest_file_name - extension.size());
  }
  if (is_device_name(name)) return "is a device name that Windows reserves";
  return {};
}

std::string_view without_trailing_separators(std::string_view path) {
  while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
  return path;
}

std::string_view without_enclosing_quotes(std::string_view path) {
  // The size check keeps a lone quote from counting as both ends, which would make size - 2 wrap
  // around. One pair is removed at most.
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') return path.substr(1, path.size() - 2);
  return path;
}

std::string path_quote_fault(std::string_view path) {
  const auto quote = path.find('"');
  if (quote == std::string_view::npos) return {};
  // Only the first quote is judged: at 0 it is an opening one, at the last position a closing one,
  // anywhere else a stray one.
  const std::string what = quote == 0                 ? "starts with a double quote but does not end with one"
                           : quote == path.size() - 1 ? "ends with a double quote but does not start with one"
                                                      : "holds a double quote, which no folder or file name can hold";
  return what + "; write the path without quotes, or with one at each end";
}

std::string mission_folder_fault(const std::filesystem::path& il2_folder, const std::filesystem::path& subfolder) {
  const std::string named = "names the folder " + quoted(full_path_text(il2_folder));
  if (!is_folder(il2_folder)) {
    // Climbs to the nearest folder that exists, so that its folders can be listed. The climb ends
    // at the root, whose parent is itself, or at an empty path for a relative one; then nothing is
    // listed unless that is a folder.
    std::filesystem::path above = il2_folder;
    while (above.has_relative_path() && !is_folder(above)) above = above.parent_path();
    std::error_code ignored;
    const std::string what = std::filesystem::exists(il2_folder, ignored) ? ", which is a file" : ", which does not exist";
    return named + what + (is_folder(above) ? folders_held(above) : std::string());
  }
  std::filesystem::path reached = il2_folder;
  // `reached` is an existing folder at every step, so the list in the message shows what stands
  // where the first missing part was expected. An empty subfolder passes.
  for (const std::filesystem::path& part : subfolder) {
    if (!is_folder(reached / part)) {
      return named + ", which does not hold a folder " +
             quoted(utf8_text(std::filesystem::path(subfolder).make_preferred())) + folders_held(reached);
    }
    reached /= part;
  }
  return {};
}

}  // namespace missiongen
