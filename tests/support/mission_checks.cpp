/*
 * Checks a finished mission text and its label text for faults of structure, without a full
 * parser. mission_faults looks at header and footer and then runs four checks that search the text
 * on their own: braces, index numbers, labels and the rings of flight-plan icons. They append to
 * one list and do not stop each other, so a broken mission shows its faults together. Numbers are
 * compared as text throughout.
 */
#include "support/mission_checks.h"

#include <map>
#include <set>

#include "mission_text/primitives.h"

namespace missiongen::testing {
namespace {

// Values of every field "<key> = <value>;" whose key stands alone at the start of a line.
std::vector<std::string> field_values(std::string_view text, std::string_view key) {
  std::vector<std::string> values;
  const std::string marker = std::string(key) + " = ";
  for (std::size_t at = text.find(marker); at != std::string_view::npos; at = text.find(marker, at + 1)) {
    // On the first line rfind finds nothing, and npos + 1 wraps to 0, the start of the text.
    const std::size_t line_start = text.rfind('\n', at) + 1;
    // Skips a key that is the tail of a longer one: "Name = " is also found in "  LCName = 0;",
    // but "  LC" stands before it.
    if (text.substr(line_start, at - line_start).find_first_not_of(' ') != std::string_view::npos) continue;
    const std::size_t end = text.find(';', at);
    values.emplace_back(text.substr(at + marker.size(), end - at - marker.size()));
  }
  return values;
}

void check_braces(std::string_view mission, std::vector<std::string>& faults) {
  long depth = 0;
  for (char c : mission) {
    depth += c == '{' ? 1 : c == '}' ? -1 : 0;
    // Stops at the first surplus closing brace, since the count means nothing after it. A plain
    // total would miss this: "}{" sums to zero.
    if (depth < 0) {
      faults.push_back("a closing brace without its opening one");
      return;
    }
  }
  if (depth != 0) faults.push_back("braces do not balance: " + std::to_string(depth) + " left open");
}

void check_indices(std::string_view mission, std::vector<std::string>& faults) {
  std::set<std::string> seen;
  for (const auto& index : field_values(mission, "Index")) {
    // insert reports false for a number already seen, so an index used three times gives two
    // faults.
    if (!seen.insert(index).second) faults.push_back("Index " + index + " used twice");
  }
}

void check_labels(std::string_view mission, std::string_view labels, std::vector<std::string>& faults) {
  for (const char* placeholder : {"<name>", "<description>", "<author>"}) {
    if (labels.find(placeholder) != std::string_view::npos) faults.push_back(std::string("labels keep ") + placeholder);
  }
  std::set<std::string> numbers;
  for (std::size_t at = 0; at < labels.size();) {
    const std::size_t end = labels.find('\n', at);
    const std::string_view line = labels.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    // The number ends at the first colon; later ones belong to the label, as in
    // "1:<b>Situation:</b> calm", which gives 1.
    numbers.emplace(line.substr(0, line.find(':')));
    // The last line may lack a line end; it has been counted by now.
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  for (const char* key : {"LCName", "LCDesc"}) {
    for (const auto& number : field_values(mission, key)) {
      if (!numbers.count(number)) faults.push_back(std::string(key) + " " + number + " has no label line");
    }
  }
}

// Every top-level flight-plan icon targets another top-level icon or nothing ([0]), and
// following the targets from any icon comes back to it unless it ends at an air start.
void check_flight_plan_rings(std::string_view mission, std::vector<std::string>& faults) {
  std::map<std::string, std::string> target_of;
  // The line break right before the name limits this to blocks at the left margin; indented icons
  // inside other blocks are passed over.
  for (std::size_t at = mission.find("\nMCU_Icon\n"); at != std::string_view::npos;
       at = mission.find("\nMCU_Icon\n", at + 1)) {
    const std::string index = find_substr(mission, "  Index = ", ";", at);
    std::string target = find_substr(mission, "  Targets = [", "]", at);
    target_of[index] = target;
  }
  for (const auto& [index, target] : target_of) {
    if (target == "0") continue;
    std::string current = index;
    // Bounds the walk, because a path can enter a ring that does not hold its start: with 1 to 2,
    // 2 to 3 and 3 to 2, it never returns to 1. Among n icons a true ring closes within n steps,
    // so reaching step n without closing is a fault.
    for (std::size_t step = 0; step <= target_of.size(); ++step) {
      const auto next = target_of.find(current);
      if (next == target_of.end()) {
        faults.push_back("flight-plan icon " + index + " leads to " + current + ", which is no icon");
        break;
      }
      current = next->second;
      if (current == index) break;
      if (step == target_of.size()) faults.push_back("flight-plan ring from icon " + index + " does not close");
    }
  }
}

}  // namespace

std::vector<std::string> mission_faults(std::string_view mission, std::string_view labels) {
  std::vector<std::string> faults;
  if (!mission.starts_with("# Mission File Version = 1.0;\n\n")) faults.push_back("header missing");
  if (!mission.ends_with("\n# end of file")) faults.push_back("footer missing");
  // The footer is 13 characters long, so its first occurrence must begin exactly that far from the
  // end; an earlier one means that text follows a footer.
  if (mission.find("# end of file") != mission.size() - 13) faults.push_back("footer inside the text");
  check_braces(mission, faults);
  check_indices(mission, faults);
  check_labels(mission, labels, faults);
  check_flight_plan_rings(mission, faults);
  return faults;
}

}  // namespace missiongen::testing
