#include "mission_text/merge.h"

#include <algorithm>
#include <cstring>
#include <ostream>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "mission_text/block.h"
#include "mission_text/primitives.h"
#include "platform/platform_memory.h"

namespace missiongen {
namespace {

// The value of the field whose key starts at `key_at`: up to the next ";" or the end.
std::string_view value_at(std::string_view text, std::size_t key_at, std::size_t key_size) {
  const auto begin = key_at + key_size;
  const auto end = text.find(';', begin);
  return text.substr(begin, end == not_found ? not_found : end - begin);
}

// The first occurrence of a field key at or after a position. Callers ask with rising
// positions, so the key is searched for again only once the last occurrence falls
// behind: a pass stays linear however far apart keyword and field lie.
class FieldCursor {
 public:
  FieldCursor(std::string_view text, std::string_view key) : text_(text), key_(key) {}

  // The key's offset at or after `at`, or not_found. REQUIRES: `at` never decreases.
  std::size_t at_or_after(std::size_t at) {
    if (!searched_ || (found_ != not_found && found_ < at)) {
      found_ = text_.find(key_, at);
      searched_ = true;
    }
    return found_;
  }

  std::string_view value() const { return value_at(text_, found_, key_.size()); }

 private:
  std::string_view text_;
  std::string_view key_;
  std::size_t found_ = not_found;
  bool searched_ = false;
};


// Names a scenery block in messages by its keyword and the object number after it.
std::string describe_block(std::string_view text, std::string_view keyword, std::size_t keyword_at) {
  const auto index = find_substr(text, "Index = ", ";", keyword_at);
  std::string name = quoted(keyword) + " block";
  if (!index.empty()) name += " of Index " + index;
  return name;
}

// Deletes the scenery blocks of one keyword that lie outside `area`. The text only
// shrinks, so it is edited in place: what is kept moves down behind the read position,
// and every search reads at or after that position.
void crop_pass(std::string& buffer, std::string_view keyword, const MissionArea& area, int& deleted) {
  const std::string_view text(buffer);
  const std::string key = std::string(keyword) + '\n';
  FieldCursor xpos(text, "XPos = ");
  FieldCursor zpos(text, "ZPos = ");
  std::size_t write = 0;
  const auto keep = [&](std::size_t from, std::size_t count) {
    if (write != from) std::memmove(buffer.data() + write, buffer.data() + from, count);
    write += count;
  };
  std::size_t pos = 0;
  for (auto at = text.find(key); at != not_found; at = text.find(key, pos)) {
    if (xpos.at_or_after(at) == not_found) {
      throw GenerationError(describe_block(text, keyword, at) + " has no \"XPos = \" after it");
    }
    if (zpos.at_or_after(at) == not_found) {
      throw GenerationError(describe_block(text, keyword, at) + " has no \"ZPos = \" after it");
    }
    // The block is named only on failure: finding its Index costs a search.
    const double x = parse_double_described(xpos.value(), [&] { return describe_block(text, keyword, at) + ": XPos"; });
    const double z = parse_double_described(zpos.value(), [&] { return describe_block(text, keyword, at) + ": ZPos"; });

    const auto open = text.find('{', at);
    if (open == not_found) throw GenerationError(describe_block(text, keyword, at) + " has no \"{\"");
    const auto close = closing_brace(text, open + 1);
    if (close == not_found) throw GenerationError(describe_block(text, keyword, at) + " has unbalanced braces");
    const auto close_line_end = text.find('\n', close);
    const auto end = close_line_end == not_found ? text.size() : close_line_end + 1;

    if (x < area.x_min || x > area.x_max || z < area.z_min || z > area.z_max) {
      // The block goes from the line end before its keyword line, which stays.
      // Only the stretch since `pos` is searched, so a long line cannot make this quadratic.
      const auto line_end = text.substr(pos, at - pos).rfind('\n');
      if (line_end != not_found) keep(pos, line_end);
      buffer[write++] = '\n';
      ++deleted;
    } else {
      keep(pos, end - pos);
    }
    pos = end;
  }
  keep(pos, text.size() - pos);
  buffer.resize(write);
}

// One left-to-right pass replacing each value of `marker` by `rewrite(value)`; the
// search resumes after the field, so nothing written is read again.
template <typename Rewrite>
std::string rewrite_fields(std::string_view text, std::string_view marker, Rewrite rewrite) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  std::size_t copied = 0;
  for (auto at = text.find(marker); at != not_found; at = text.find(marker, copied)) {
    const auto value = value_at(text, at, marker.size());
    const auto value_begin = at + marker.size();
    out.append(text, copied, value_begin - copied);
    out += rewrite(value);
    copied = value_begin + value.size();
  }
  out.append(text, copied);
  return out;
}

std::string field_name(std::string_view marker) {
  const auto first = marker.find_first_not_of(' ');
  const auto equals = marker.find(" = ");
  return "field " + quoted(marker.substr(first, equals - first)) + " of the generic template";
}

constexpr std::string_view single_reference_markers[] = {
    " Index = ", "MisObjID = ", "TarId = ", "CmdId = ", "LinkTrId = "};
constexpr std::string_view reference_list_markers[] = {" Targets = ", " Objects = "};
constexpr std::string_view label_markers[] = {"LCName = ", "LCDesc = ", "LCText = "};

// A number moved past the location template's numbers; one that no longer fits stops.
long long shifted(long long value, long long by, std::string_view what) {
  long long sum = 0;
  if (__builtin_add_overflow(value, by, &sum)) {
    throw GenerationError(std::string(what) + ": " + std::to_string(value) + " is too large to renumber");
  }
  return sum;
}

std::string shift_list(std::string_view value, long long imax, const std::string& what) {
  if (value == "[]") return std::string(value);
  const auto first = value.find_first_not_of("[]");
  const auto last = value.find_last_not_of("[]");
  const auto inner = first == not_found ? std::string_view{} : value.substr(first, last - first + 1);
  std::string list = "[";
  std::size_t piece_begin = 0;
  while (true) {
    const auto comma = inner.find(',', piece_begin);
    const auto piece = inner.substr(piece_begin, comma == not_found ? not_found : comma - piece_begin);
    if (piece_begin != 0) list += ',';
    list += std::to_string(shifted(parse_int(piece, what), imax, what));
    if (comma == not_found) break;
    piece_begin = comma + 1;
  }
  list += ']';
  return list;
}

}  // namespace

MissionArea mission_area(std::string_view front_line_group) {
  const auto children = group_blocks(front_line_group);
  if (children.empty()) {
    throw GenerationError("front-line group " + quoted(find_substr(front_line_group, "Name = \"", "\"")) +
                          " holds no blocks, so there is no mission area");
  }
  const Block first(children.front());
  MissionArea area{first.x, first.x, first.z, first.z};
  for (const auto& child : children) {
    const Block block(child);
    area.x_min = std::min(area.x_min, block.x);
    area.x_max = std::max(area.x_max, block.x);
    area.z_min = std::min(area.z_min, block.z);
    area.z_max = std::max(area.z_max, block.z);
  }
  return area;
}

int crop_scenery_in_place(std::string& text, const MissionArea& area) {
  int deleted = 0;
  for (const std::string_view keyword : {"Block", "Bridge", "Ground", "Airfield", "MCU_TR_Entity"}) {
    crop_pass(text, keyword, area, deleted);
  }
  return deleted;
}

CropResult crop_scenery(std::string_view text, double x_min, double x_max, double z_min, double z_max) {
  CropResult result{std::string(text), 0};
  result.deleted = crop_scenery_in_place(result.text, MissionArea{x_min, x_max, z_min, z_max});
  return result;
}

long long max_index(std::string_view text) {
  constexpr std::string_view key = "Index = ";
  auto at = text.find(key);
  if (at == not_found) throw GenerationError("location template has no \"Index = \" field");
  long long highest = 0;
  for (bool first = true; at != not_found; first = false) {
    const auto value = value_at(text, at, key.size());
    const long long index = parse_int(value, "Index field of the location template");
    highest = first ? index : std::max(highest, index);
    at = text.find(key, at + key.size() + value.size());
  }
  return highest;
}

long long max_lcname(std::string_view text) {
  constexpr std::string_view icon = "MCU_Icon";
  auto at = text.find(icon);
  if (at == not_found) throw GenerationError("location template has no \"MCU_Icon\" block");
  FieldCursor lcname(text, "LCName = ");
  FieldCursor lcdesc(text, "LCDesc = ");
  long long highest = 0;
  for (bool first = true; at != not_found; first = false) {
    if (lcname.at_or_after(at) == not_found) {
      throw GenerationError("location template: \"MCU_Icon\" with no \"LCName = \" after it");
    }
    const auto desc_at = lcdesc.at_or_after(at);
    if (desc_at == not_found) {
      throw GenerationError("location template: \"MCU_Icon\" with no \"LCDesc = \" after it");
    }
    const long long name = parse_int(lcname.value(), "LCName of an icon of the location template");
    const long long desc = parse_int(lcdesc.value(), "LCDesc of an icon of the location template");
    highest = std::max(first ? name : std::max(highest, name), desc);
    at = text.find(icon, desc_at + std::string_view("LCDesc = ").size());
  }
  return highest;
}

std::string reindex_group(std::string_view generic, long long imax, long long lcmax) {
  std::string text(generic);
  for (const auto marker : single_reference_markers) {
    const auto what = field_name(marker);
    text = rewrite_fields(text, marker, [&](std::string_view value) {
      return value == "0" ? std::string(value) : std::to_string(shifted(parse_int(value, what), imax, what));
    });
  }
  for (const auto marker : reference_list_markers) {
    const auto what = "element of " + field_name(marker);
    text = rewrite_fields(text, marker, [&](std::string_view value) { return shift_list(value, imax, what); });
  }
  for (const auto marker : label_markers) {
    const auto what = field_name(marker);
    text = rewrite_fields(text, marker,
                          [&](std::string_view value) { return std::to_string(shifted(parse_int(value, what), lcmax, what)); });
  }
  return text;
}

std::string reindex_desc(std::string_view labels, long long lcmax) {
  std::string out;
  out.reserve(labels.size() + labels.size() / 8);
  std::size_t pos = 0;
  while (pos < labels.size()) {
    const auto colon = labels.find(':', pos);
    if (colon == not_found) break;
    // Blanks and line ends before the number are part of it, so an empty line is absorbed.
    constexpr std::string_view what = "label number of the generic labels";
    out += std::to_string(shifted(parse_int(labels.substr(pos, colon - pos), what), lcmax, what));
    const auto line_end = labels.find('\n', colon);
    const auto next = line_end == not_found ? labels.size() : line_end + 1;
    out.append(labels, colon, next - colon);
    pos = next;
  }
  out.append(labels, pos);
  return out;
}

MergedTemplates merge_templates(std::string location_template, std::string_view location_labels,
                                std::string_view generic_template, std::string_view generic_labels,
                                std::string_view front_line_group, std::ostream& console,
                                GiveBackUnused give_back_unused) {
  console << "Deleting scenery outside mission area...\n";
  const MissionArea area = mission_area(front_line_group);
  const int deleted = crop_scenery_in_place(location_template, area);
  console << deleted << " blocks deleted\n";

  console << "Joining generic and location specific templates...\n";
  const long long imax = max_index(location_template);
  const long long lcmax = max_lcname(location_template);
  console << "  highest Index is" << ' ' << imax << ' ' << "  highest Label index is" << ' ' << lcmax << '\n';

  const std::string generic = reindex_group(generic_template, imax, lcmax);
  console << "Reindexing mission done...\n";
  const std::string labels = reindex_desc(generic_labels, lcmax);
  console << "Reindexing labels done...\n";

  MergedTemplates merged;
  constexpr std::string_view footer = "\n# end of file";
  const std::size_t joined_size = location_template.size() + generic.size() + footer.size();
  if (location_template.capacity() <= joined_size + joined_size / 4 ||
      (give_back_unused != nullptr && give_back_unused(location_template))) {
    // Little was cropped, or the cropped part is given back: the location template becomes
    // the joined text, uncopied (after a large crop its capacity holds the joined text).
    merged.mission = std::move(location_template);
    merged.mission.reserve(joined_size);
  } else {
    // Much was cropped: one copy into a text of the joined size frees the cropped part,
    // which the run would otherwise hold until its end.
    reserve_text(merged.mission, joined_size);
    merged.mission += location_template;
    release(location_template);
  }
  merged.mission += generic;
  merged.mission += footer;
  merged.labels.reserve(location_labels.size() + labels.size());
  merged.labels += location_labels;
  merged.labels += labels;
  return merged;
}

}  // namespace missiongen
