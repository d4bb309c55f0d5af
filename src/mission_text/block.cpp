#include "mission_text/block.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "mission_text/primitives.h"

namespace missiongen {
namespace {

struct PoseField {
  std::string_view name;
  std::string_view key;
};

constexpr std::array<PoseField, 6> pose_fields = {{{"XPos", "XPos = "},
                                                   {"YPos", "YPos = "},
                                                   {"ZPos", "ZPos = "},
                                                   {"XOri", "XOri = "},
                                                   {"YOri", "YOri = "},
                                                   {"ZOri", "ZOri = "}}};

std::array<double, 6> pose_values(const Position& pose) {
  return {pose.x, pose.y, pose.z, pose.rx, pose.ry, pose.rz};
}

Position pose_from(const std::array<double, 6>& v) { return {v[0], v[1], v[2], v[3], v[4], v[5]}; }

// The value after the first `key` at or after `from`, up to the next ";" (or the end of
// the text); nothing when the key is absent.
std::optional<std::string_view> field_value(std::string_view text, std::string_view key, std::size_t from) {
  const auto at = from > text.size() ? not_found : text.find(key, from);
  if (at == not_found) return std::nullopt;
  const auto begin = at + key.size();
  const auto end = text.find(';', begin);
  return text.substr(begin, end == not_found ? not_found : end - begin);
}

// The text with the six pose values after `from` rewritten with three decimals, each in
// the first occurrence of its key, appended to `out`. The result equals six replace_substr
// calls made one after the other, but the text is copied once: a replaced value never
// holds a key or a ";", so a key's first occurrence in the edited text is its first
// original one that does not lie inside a value already replaced; a value without its own
// ";" swallows the earlier edits it runs over.
void append_rewritten_pose(std::string& out, std::string_view text, const Position& pose, std::size_t from,
                           const Block::PoseSpans* first = nullptr) {
  struct Edit {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string value;
  };
  // Disjoint, in text order: the first `count`. Each key adds at most one, so they fit
  // without a vector's allocations, made for every block of every group moved.
  std::array<Edit, pose_fields.size()> edits;
  std::size_t count = 0;
  const auto values = pose_values(pose);
  for (std::size_t i = 0; i < pose_fields.size(); ++i) {
    const auto edits_end = edits.begin() + static_cast<std::ptrdiff_t>(count);
    const auto key = pose_fields[i].key;
    // The spans found when the block was read hold the first occurrence from the start.
    auto at = first != nullptr ? first->key[i] : from > text.size() ? not_found : text.find(key, from);
    bool first_occurrence = first != nullptr;
    while (at != not_found) {
      const auto inside = std::find_if(edits.begin(), edits_end,
                                       [at](const Edit& edit) { return edit.begin <= at && at < edit.end; });
      if (inside == edits_end) break;
      at = text.find(key, inside->end);
      first_occurrence = false;
    }
    if (at == not_found) continue;
    const auto begin = at + key.size();
    auto end = first_occurrence ? first->value_end[i] : text.find(';', begin);
    if (end == not_found) end = text.size();
    const auto kept_end =
        std::remove_if(edits.begin(), edits_end, [&](const Edit& edit) { return edit.begin >= begin && edit.end <= end; });
    const auto place = std::find_if(edits.begin(), kept_end, [&](const Edit& edit) { return edit.begin > begin; });
    std::move_backward(place, kept_end, kept_end + 1);
    *place = Edit{begin, end, format_fixed3(values[i])};
    count = static_cast<std::size_t>(kept_end - edits.begin()) + 1;
  }
  std::size_t copied = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Edit& edit = edits[i];
    out.append(text, copied, edit.begin - copied);
    out += edit.value;
    copied = edit.end;
  }
  out.append(text, copied);
}

std::string rewrite_pose(std::string_view text, const Position& pose, std::size_t from) {
  std::string result;
  result.reserve(text.size() + 6 * 16);
  append_rewritten_pose(result, text, pose, from);
  return result;
}

// The block's Name value (quotes included) for messages. The blank before the key keeps
// "LCName = " out.
std::string block_label(std::string_view text) {
  const auto name = field_value(text, " Name = ", 0);
  return name ? "block " + std::string(*name) : std::string("a block without a Name");
}

std::string group_label(std::string_view group) {
  const auto name = field_value(group, "Name = ", 0);
  return name ? "group " + std::string(*name) : std::string("a group without a Name");
}


// The start of the line before the line holding `brace`, looking back no further than
// `floor` (the start of the text still to be split); `floor` when there is no such line.
std::size_t keyword_line_start(std::string_view text, std::size_t floor, std::size_t brace) {
  const auto window = text.substr(floor, brace - floor);
  const auto keyword_line_end = window.rfind('\n');
  if (keyword_line_end == not_found || keyword_line_end == 0) return floor;
  const auto before_keyword_line = window.rfind('\n', keyword_line_end - 1);
  return before_keyword_line == not_found ? floor : floor + before_keyword_line + 1;
}

std::vector<Block> make_blocks(std::string_view group) {
  auto texts = group_blocks(group);
  std::vector<Block> blocks;
  blocks.reserve(texts.size());
  for (auto& text : texts) blocks.emplace_back(std::move(text));
  return blocks;
}

Position bounding_centre(const std::vector<Block>& blocks, std::string_view group) {
  if (blocks.empty()) throw GenerationError(group_label(group) + " has no objects to place");
  Position low = blocks.front();
  Position high = blocks.front();
  for (const auto& block : blocks) {
    low.x = std::min(low.x, block.x);
    low.y = std::min(low.y, block.y);
    low.z = std::min(low.z, block.z);
    high.x = std::max(high.x, block.x);
    high.y = std::max(high.y, block.y);
    high.z = std::max(high.z, block.z);
  }
  return {low.x + (high.x - low.x) / 2, low.y + (high.y - low.y) / 2, low.z + (high.z - low.z) / 2};
}

// The group head from the first Name, Index and Desc values, which are the group's own.
std::string rebuilt_group(std::string_view group, const std::vector<Block>& blocks) {
  std::string result;
  result.reserve(group.size() + blocks.size() * 6 * 8 + 64);
  result += "Group\n{\n  Name = ";
  result += find_substr(group, "Name = ", ";");
  result += ";\n  Index = ";
  result += find_substr(group, "Index = ", ";");
  result += ";\n  Desc = ";
  result += find_substr(group, "Desc = ", ";");
  result += ";\n";
  for (const auto& block : blocks) block.append_text_form(result);
  result += "}\n\n";
  return result;
}

}  // namespace

Position get_coords(std::string_view text, std::string_view name, std::string_view where) {
  return get_coords_at(text, TextSearch(name).find(text), name, where);
}

Position get_coords_at(std::string_view text, std::size_t at, std::string_view name, std::string_view where) {
  if (at == not_found) {
    throw GenerationError("point " + quoted(name) + " not found" + (where.empty() ? "" : " in " + std::string(where)));
  }
  std::array<double, 6> values{};
  for (std::size_t i = 0; i < pose_fields.size(); ++i) {
    const auto& field = pose_fields[i];
    const auto what = [&] { return std::string(field.name) + " of point " + quoted(name); };
    // Each field is searched from the name on its own, as find_substr would.
    const auto value = field_value(text, field.key, at);
    if (!value) throw GenerationError(what() + " not found");
    values[i] = parse_double_described(*value, what);
  }
  return pose_from(values);
}

std::string set_coords(std::string_view text, const Position& pose, std::string_view name) {
  const auto at = TextSearch(name).find(text);
  if (at == not_found) return std::string(text);
  return rewrite_pose(text, pose, at);
}

namespace {

constexpr std::array<std::string_view, 3> position_keys{"XPos = ", "YPos = ", "ZPos = "};

// The value of `key` in the block that holds `from`: before the block's closing brace.
std::optional<std::string_view> block_field(std::string_view text, std::string_view key, std::size_t from) {
  const auto value = field_value(text, key, from);
  if (!value) return std::nullopt;
  const auto end = text.find('}', from);
  if (end != not_found && static_cast<std::size_t>(value->data() - text.data()) > end) return std::nullopt;
  return value;
}

// Where the block of "Index = <index>;" starts its Index line in `text`, or not_found.
std::size_t index_line(std::string_view text, std::string_view index) {
  const std::string field = "Index = " + std::string(index) + ";";
  for (auto at = text.find(field); at != not_found; at = text.find(field, at + 1)) {
    const auto line = text.rfind('\n', at);
    const auto indent = line == not_found ? text.substr(0, at) : text.substr(line + 1, at - line - 1);
    if (indent.find_first_not_of(' ') == not_found) return at;
  }
  return not_found;
}

}  // namespace

std::string entities_on_their_objects(std::string_view group) {
  constexpr std::string_view link_key = "LinkTrId = ";
  std::string result(group);
  for (auto link = result.find(link_key); link != not_found; link = result.find(link_key, link + 1)) {
    const auto entity_index = block_field(result, link_key, link);
    if (!entity_index || *entity_index == "0") continue;
    const auto object_line = result.rfind("Index = ", link);
    if (object_line == not_found) continue;
    const auto object_index = field_value(result, "Index = ", object_line);
    const auto entity = index_line(result, *entity_index);
    if (!object_index || entity == not_found) continue;
    const auto named = block_field(result, "MisObjID = ", entity);
    if (!named || *named != *object_index) continue;
    std::array<std::string, 3> position;
    bool read = true;
    for (std::size_t i = 0; i < position_keys.size() && read; ++i) {
      const auto value = block_field(result, position_keys[i], link);
      const auto number = value ? read_double(*value) : std::nullopt;
      if (number) position[i] = format_fixed3(*number);
      read = number.has_value();
    }
    if (!read) continue;
    for (std::size_t i = 0; i < position_keys.size(); ++i) {
      const auto value = block_field(result, position_keys[i], entity);
      if (!value) continue;
      const auto begin = static_cast<std::size_t>(value->data() - result.data());
      const auto old_size = value->size();
      result.replace(begin, old_size, position[i]);
      // An entity before its object moves the object's text along.
      if (begin < link) link = link + position[i].size() - old_size;
    }
  }
  return result;
}

namespace {

// Where the key of pose field `i` first stands in `text`, and where its value ends.
void find_pose_span(std::string_view text, std::size_t i, Block::PoseSpans& spans) {
  spans.key[i] = text.find(pose_fields[i].key);
  spans.value_end[i] =
      spans.key[i] == not_found ? not_found : text.find(';', spans.key[i] + pose_fields[i].key.size());
}

}  // namespace

Block::Block(std::string block_text) : text_(std::move(block_text)) {
  std::array<double, 6> values{};
  for (std::size_t i = 0; i < pose_fields.size(); ++i) {
    const auto& field = pose_fields[i];
    // As field_value reads it: the first occurrence of the key, up to the next ";".
    find_pose_span(text_, i, spans_);
    if (spans_.key[i] == not_found) throw GenerationError(std::string(field.name) + " missing in " + block_label(text_));
    const std::size_t begin = spans_.key[i] + field.key.size();
    const std::size_t end = spans_.value_end[i];
    const std::string_view value = std::string_view(text_).substr(begin, end == not_found ? not_found : end - begin);
    values[i] = parse_double_described(value, [&] { return std::string(field.name) + " of " + block_label(text_); });
  }
  static_cast<Position&>(*this) = pose_from(values);
}

void Block::append_text_form(std::string& out) const { append_rewritten_pose(out, text_, *this, 0, &spans_); }

const std::string& Block::text_form() {
  std::string rewritten;
  rewritten.reserve(text_.size() + 6 * 16);
  append_rewritten_pose(rewritten, text_, *this, 0, &spans_);
  text_ = std::move(rewritten);
  for (std::size_t i = 0; i < pose_fields.size(); ++i) find_pose_span(text_, i, spans_);
  return text_;
}

std::string Block::diagnostic() const {
  return "Block located at: (" + std::to_string(cut_towards_zero(x)) + ", " + std::to_string(cut_towards_zero(y)) +
         ", " + std::to_string(cut_towards_zero(z)) + ")";
}

std::vector<std::string> group_blocks(std::string_view group) {
  std::vector<std::string> children;
  const auto own_brace = group.find('{');
  if (own_brace == not_found || group.find('{', own_brace + 1) == not_found) return children;
  // Every child carries one Index field; the first one in the text is the group's own.
  const auto index_fields = count_occurrences(group, " Index = ");
  if (index_fields < 2) return children;
  const auto count = index_fields - 1;
  std::size_t rest = 0;  // start of the text still to be split
  std::size_t search = own_brace + 1;
  for (std::size_t i = 0; i < count; ++i) {
    const auto open = group.find('{', search);
    if (open == not_found) break;
    const auto begin = keyword_line_start(group, rest, open);
    const auto close = closing_brace(group, open + 1);
    if (close == not_found) throw GenerationError(group_label(group) + ": the braces of a child never close");
    // The closing brace and its line end, then the empty line that follows every block.
    const auto end = std::min(close + 2, group.size());
    std::string child;
    child.reserve(end - begin + 1);
    child.append(group, begin, end - begin);
    child += '\n';
    children.push_back(std::move(child));
    rest = end;
    search = end;
  }
  return children;
}

Position get_group_coords(std::string_view group) { return bounding_centre(make_blocks(group), group); }

std::optional<Position> group_centre(std::string_view group) {
  const std::vector<Block> blocks = make_blocks(group);
  if (blocks.empty()) return std::nullopt;
  return bounding_centre(blocks, group);
}

std::string position_group(std::string_view group, const Position& target) {
  auto blocks = make_blocks(group);
  Position centre = bounding_centre(blocks, group);
  centre.ry = target.ry;
  const Position shift = target - centre;
  for (auto& block : blocks) block.rotate(centre).translate(shift);
  return rebuilt_group(group, blocks);
}

std::string move_group(std::string_view group, const Position& shift, const Position& pivot) {
  auto blocks = make_blocks(group);
  // A pivot at a place with heading 0 still counts: its turn by 0 reduces the headings.
  const bool turn = pivot != Position();
  for (auto& block : blocks) {
    block.translate(shift);
    if (turn) block.rotate(pivot);
  }
  return rebuilt_group(group, blocks);
}

}  // namespace missiongen
