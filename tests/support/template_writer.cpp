/*
 * Builds template text from the inside out: inner blocks are made first as plain strings, and each
 * enclosing block or group indents them by one more level. The free functions write the indices
 * they are given, while TemplateWriter hands out its own and passes the work on to them.
 */
#include "support/template_writer.h"

#include <utility>

#include "base/numbers.h"

namespace missiongen::testing {

std::string indented(std::string_view text, int levels) {
  const std::string pad(2 * static_cast<std::size_t>(levels), ' ');
  std::string result;
  bool line_start = true;
  for (const char c : text) {
    // The pad waits for a line's first character, so "a\n\nb\n" becomes "  a\n\n  b\n" without
    // trailing spaces on the empty line.
    if (line_start && c != '\n') result += pad;
    result += c;
    line_start = c == '\n';
  }
  return result;
}

std::string block(const Block& block) {
  std::string text = block.keyword + "\n{\n";
  const auto field = [&text](std::string_view key, std::string_view value) {
    text += "  " + std::string(key) + " = " + std::string(value) + ";\n";
  };
  const std::string name = "\"" + block.name + "\"";
  // Only the keyword's prefix decides where the Name goes: "MCU_Waypoint" gets Index, then Name;
  // "Group" gets Name, then Index.
  const bool logic = block.keyword.starts_with("MCU_");
  if (!logic && !block.name.empty()) field("Name", name);
  if (block.index) field("Index", std::to_string(*block.index));
  if (logic && !block.name.empty()) field("Name", name);
  if (block.link) field("LinkTrId", std::to_string(*block.link));
  if (!block.targets.empty()) field("Targets", block.targets);
  if (!block.objects.empty()) field("Objects", block.objects);
  if (const auto& at = block.at) {
    const std::pair<const char*, double> pose[] = {{"XPos", at->x},  {"YPos", at->y},  {"ZPos", at->z},
                                                   {"XOri", at->rx}, {"YOri", at->ry}, {"ZOri", at->rz}};
    for (const auto& [key, value] : pose) field(key, format_fixed3(value));
  }
  for (const std::string& line : block.fields) text += "  " + line + ";\n";
  return text + indented(block.inner) + "}\n\n";
}

std::string group(std::string_view name, std::string_view children, int index) {
  return block({.keyword = "Group",
                .name = std::string(name),
                .index = index,
                .at = std::nullopt,
                .fields = {"Desc = \"\""},
                .inner = std::string(children)});
}

// An Index given by the caller does not move next_, so keeping it apart from the counted ones is
// up to the caller.
std::string TemplateWriter::block(Block block) {
  if (!block.index) block.index = next_++;
  return testing::block(block);
}

std::string TemplateWriter::point(std::string name, const Position& at, std::vector<std::string> fields) {
  return block({.keyword = "MCU_Waypoint", .name = std::move(name), .at = at, .fields = std::move(fields)});
}

std::string TemplateWriter::group(std::string_view name, std::string_view children) {
  // The children were written before this call, so a group's Index is higher than those the same
  // writer counted out for them.
  return testing::group(name, children, next_++);
}

}  // namespace missiongen::testing
