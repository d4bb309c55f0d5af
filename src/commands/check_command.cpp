#include "commands/check_command.h"

#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/read_result.h"
#include "base/text.h"
#include "commands/command_line.h"
#include "files/text_files.h"
#include "platform/platform.h"

namespace missiongen {
namespace {

constexpr std::string_view mission_head = "# Mission File Version";

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view stripped(std::string_view line) {
  while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && is_blank(line.back())) line.remove_suffix(1);
  return line;
}

}  // namespace

std::optional<std::string> not_a_mission(std::string_view bytes, std::string_view name) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    return name.ends_with(".eng") || name.ends_with(".ENG")
               ? std::string(name) + " is a labels file, not a mission: give check the .mission file beside it"
               : std::string(name) + " is UTF-16 text, not a mission text file";
  }
  if (bytes.empty()) return std::string(name) + " is empty, not a mission text file";
  if (bytes.find('\0') != std::string_view::npos) {
    return std::string(name) + " is a binary file, not a mission text file (a .msnbin is checked as its .mission)";
  }
  if (bytes.starts_with(mission_head)) return std::nullopt;
  // Every mission text has blocks, and every block's brace stands on a line of its own.
  for (std::size_t start = 0; start < bytes.size();) {
    auto end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    if (stripped(bytes.substr(start, end - start)) == "{") return std::nullopt;
    start = end + 1;
  }
  return std::string(name) + " is not a mission text file: it neither starts with \"" + std::string(mission_head) +
         "\" nor holds any block";
}

namespace {

// For a file cut in the middle of a line inside a block: where, and which block is left
// open there (the innermost, with the line its keyword stands on).
std::optional<std::string> cut_mid_line(std::string_view bytes, std::string_view name) {
  if (bytes.empty() || bytes.back() == '\n') return std::nullopt;
  struct Open {
    std::string_view type;
    std::size_t line;
  };
  std::vector<Open> open;
  std::string_view previous;
  std::size_t previous_line = 0, line_number = 0;
  for (std::size_t start = 0; start < bytes.size();) {
    auto end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = stripped(bytes.substr(start, end - start));
    start = end + 1;
    ++line_number;
    if (line.empty()) continue;
    if (line == "{") {
      open.push_back({previous, previous_line});
    } else if (line == "}" && !open.empty()) {
      open.pop_back();
    }
    previous = line;
    previous_line = line_number;
  }
  // Editor files end "# end of file" without a line end: only an open block tells a cut.
  if (open.empty()) return std::nullopt;
  const std::string message = std::string(name) + ":" + std::to_string(line_number) +
                              ": the file ends in the middle of line " + std::to_string(line_number);
  return message + ", inside the block " + quoted(open.back().type) + " opened on line " +
         std::to_string(open.back().line) + (open.size() > 1 ? " (" + std::to_string(open.size()) + " blocks left open)" : "");
}

}  // namespace

int run_check(const std::filesystem::path& mission_file, std::ostream& out, std::ostream& err,
              const CheckThresholds& thresholds, bool strict_map) {
  ReadResult<std::string> mission_read = read_file_bytes_or_fault(mission_file, checked_mission_limit);
  if (!mission_read) {
    err << "Error: " << mission_read.fault << '\n';
    return wrong_call_status;
  }
  const std::string& mission_bytes = *mission_read.value;
  const std::string mission_name = utf8_text(mission_file);
  if (const auto why = not_a_mission(mission_bytes, mission_name)) {
    err << "Error: " << *why << '\n';
    return wrong_call_status;
  }
  std::filesystem::path labels_file = mission_file;
  labels_file.replace_extension(".eng");
  std::optional<std::string> labels_bytes;
  std::error_code ignored;
  if (std::filesystem::is_regular_file(labels_file, ignored)) {
    ReadResult<std::string> labels_read = read_file_bytes_or_fault(labels_file, labels_limit);
    if (!labels_read) {
      err << "Error: " << labels_read.fault << '\n';
      return wrong_call_status;
    }
    labels_bytes = std::move(labels_read.value);
  }
  CheckReport report;
  try {
    report = check_mission(mission_bytes, mission_name,
                           labels_bytes ? std::optional<std::string_view>(*labels_bytes) : std::nullopt,
                           utf8_text(labels_file), thresholds);
  } catch (const std::bad_alloc&) {
    err << "Error: not enough memory to check " << quoted(mission_name) << '\n';
    return wrong_call_status;
  }
  if (const auto cut = cut_mid_line(mission_bytes, mission_name)) report.problems.insert(report.problems.begin(), *cut);
  print_check_report(report, mission_name, out);
  return report.problems.empty() && (!strict_map || report.map_warnings == 0) ? 0 : 1;
}

}  // namespace missiongen
