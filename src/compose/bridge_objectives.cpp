#include "compose/bridge_objectives.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "mission_text/block.h"
#include "mission_text/merge.h"
#include "mission_text/primitives.h"

namespace missiongen {
namespace {

constexpr std::string_view bridge_keyword = "Bridge\n";
constexpr std::string_view entity_keyword = "MCU_TR_Entity\n";
constexpr std::string_view counter_keyword = "MCU_Counter\n";
constexpr std::string_view events_keyword = "OnEvents\n";
constexpr std::string_view scenery_label = "the group \"Static\"";
// The entity event of an object killed or destroyed.
constexpr std::string_view killed_event = "13";

// A placed bridge objective whose counter a map bridge feeds.
struct CountedObjective {
  std::string name;          // the variant's own name, for messages
  double x = 0;
  double z = 0;
  std::string_view counter;  // its counter's Index, as written
};

// Where a keyword found at `at` starts its line, or not_found when other text comes
// before it on the line: a keyword counts on a line of its own.
std::size_t keyword_line_start(std::string_view text, std::size_t at) {
  std::size_t start = at;
  while (start > 0 && (text[start - 1] == ' ' || text[start - 1] == '\t')) --start;
  return start == 0 || text[start - 1] == '\n' ? start : not_found;
}

// The next line of `text` at or after `from` that holds `keyword` alone (after its
// indentation), as the offset of the keyword; not_found when none follows before `until`.
std::size_t find_keyword_line(std::string_view text, std::string_view keyword, std::size_t from,
                              std::size_t until = not_found) {
  for (auto at = text.find(keyword, from); at != not_found && at < until; at = text.find(keyword, at + 1)) {
    if (keyword_line_start(text, at) != not_found) return at;
  }
  return not_found;
}

// One block of `text` found by its keyword: from its keyword line through the line end
// after its closing brace.
struct FoundBlock {
  std::size_t line = 0;   // where its keyword line starts
  std::size_t open = 0;   // its "{"
  std::size_t close = 0;  // its "}"
  std::size_t end = 0;    // after the line end that follows its "}" (or the text's end)
  std::string_view indent;

  // The value of one of its fields (" <key> = " up to ";"), read inside its braces only:
  // empty when it has none.
  [[nodiscard]] std::string_view field(std::string_view text, std::string_view key) const {
    const std::string_view body = text.substr(open, close - open);
    std::string marker = " ";  // appended, not "lit" + string: GCC 12's -Wrestrict misreads that
    marker.append(key).append(" = ");
    const auto at = body.find(marker);
    if (at == not_found) return {};
    const auto value = at + marker.size();
    const auto stop = body.find(';', value);
    if (stop == not_found) return {};
    return body.substr(value, stop - value);
  }
};

FoundBlock block_at(std::string_view text, std::size_t keyword_at, std::string_view describe) {
  FoundBlock block;
  block.line = keyword_line_start(text, keyword_at);
  block.indent = text.substr(block.line, keyword_at - block.line);
  block.open = text.find('{', keyword_at);
  if (block.open == not_found) throw GenerationError(std::string(describe) + " has no \"{\"");
  block.close = closing_brace(text, block.open + 1);
  if (block.close == not_found) throw GenerationError(std::string(describe) + " has unbalanced braces");
  const auto line_end = text.find('\n', block.close);
  block.end = line_end == not_found ? text.size() : line_end + 1;
  return block;
}

// The objectives of both sides that count a map bridge: "bridge" objectives with a
// counter and no target entity of their own (a variant that brings its bridges counts
// those).
std::vector<CountedObjective> counted_objectives(const std::array<SidePlan, 2>& plans) {
  std::vector<CountedObjective> found;
  for (const SidePlan& plan : plans) {
    const PlacedObjectives& placed = plan.objectives;
    for (std::size_t i = 0; i < placed.types.size() && i < placed.groups.size(); ++i) {
      if (placed.types[i] != "bridge") continue;
      const std::string_view group = placed.groups[i];
      if (group.find(entity_keyword) != not_found) continue;
      const auto counter_at = find_keyword_line(group, counter_keyword, 0);
      if (counter_at == not_found) continue;
      CountedObjective objective;
      objective.name = "bridge objective ";
      objective.name += quoted(find_substr(group, "Name = \"", "\""));
      const FoundBlock counter = block_at(group, counter_at, "the counter of the " + objective.name);
      objective.counter = counter.field(group, "Index");
      if (!read_int(objective.counter)) {
        throw GenerationError("the counter of the " + objective.name + " has no Index that reads: " +
                              quoted(objective.counter));
      }
      const Position point = get_coords(group, "primary_objective", objective.name);
      objective.x = point.x;
      objective.z = point.z;
      found.push_back(std::move(objective));
    }
  }
  return found;
}

// A Bridge block of the scenery with the fields the linking reads.
struct MapBridge {
  FoundBlock block;
  std::string_view index;
  std::string_view link;
  double distance = 0;  // from the objective it serves
};

std::string describe_bridge(std::string_view scenery, std::size_t keyword_at) {
  const auto index = find_substr(scenery, "Index = ", ";", keyword_at);
  std::string described = "the Bridge block";
  if (!index.empty()) described.append(" of Index ").append(index);
  return described.append(" in ").append(scenery_label);
}

double read_position(std::string_view scenery, const FoundBlock& block, std::string_view key,
                     std::size_t keyword_at) {
  const std::string_view value = block.field(scenery, key);
  if (value.empty()) {
    throw GenerationError(describe_bridge(scenery, keyword_at) + " has no \"" + std::string(key) + " = \"");
  }
  return parse_double_described(value, [&] { return describe_bridge(scenery, keyword_at) + " " + std::string(key); });
}

// For each objective, the nearest Bridge of the scenery within reach (the first of equals).
std::vector<MapBridge> nearest_bridges(std::string_view scenery, const std::vector<CountedObjective>& objectives) {
  std::vector<std::optional<MapBridge>> nearest(objectives.size());
  for (auto at = find_keyword_line(scenery, bridge_keyword, 0); at != not_found;
       at = find_keyword_line(scenery, bridge_keyword, at + 1)) {
    const std::string describe = describe_bridge(scenery, at);
    const FoundBlock block = block_at(scenery, at, describe);
    const double x = read_position(scenery, block, "XPos", at);
    const double z = read_position(scenery, block, "ZPos", at);
    for (std::size_t i = 0; i < objectives.size(); ++i) {
      const double distance = std::hypot(x - objectives[i].x, z - objectives[i].z);
      if (distance > bridge_objective_reach || (nearest[i] && nearest[i]->distance <= distance)) continue;
      nearest[i] = MapBridge{block, block.field(scenery, "Index"), block.field(scenery, "LinkTrId"), distance};
      if (!read_int(nearest[i]->index) || !read_int(nearest[i]->link)) {
        throw GenerationError(describe + " has no Index and LinkTrId that read");
      }
    }
    at = block.close;
  }
  std::vector<MapBridge> found;
  for (std::size_t i = 0; i < objectives.size(); ++i) {
    if (!nearest[i]) {
      throw GenerationError("the " + objectives[i].name + " at (" + format_fixed3(objectives[i].x) + ", " +
                            format_fixed3(objectives[i].z) + ") has no Bridge block within " +
                            format_fixed(bridge_objective_reach, 0) + " m in " + std::string(scenery_label) +
                            " whose destruction it could count");
    }
    found.push_back(*nearest[i]);
  }
  return found;
}

// An edit of the scenery: `erase` bytes at `at` give way to `insert`.
struct Edit {
  std::size_t at = 0;
  std::size_t erase = 0;
  std::string insert;
};

// The OnEvent lines, one per counter, indented below an OnEvents block at `indent`.
std::string kill_events(const std::vector<std::string_view>& counters, std::string_view indent) {
  const std::string pad = std::string(indent) + "  ";
  std::string text;
  for (const std::string_view counter : counters) {
    text += pad + "OnEvent\n" + pad + "{\n";
    text += pad + "  Type = " + std::string(killed_event) + ";\n";
    text += pad + "  TarId = " + std::string(counter) + ";\n";
    text += pad + "}\n";
  }
  return text;
}

std::string events_block(const std::vector<std::string_view>& counters, std::string_view indent) {
  return std::string(indent) + "OnEvents\n" + std::string(indent) + "{\n" + kill_events(counters, indent) +
         std::string(indent) + "}\n";
}

// The entity the editor gives a linked bridge, on the bridge, with the kill events.
std::string bridge_entity(std::string_view scenery, const MapBridge& bridge, long long index,
                          const std::vector<std::string_view>& counters) {
  const std::string indent(bridge.block.indent);
  const std::string pad = indent + "  ";
  std::string text = indent + "MCU_TR_Entity\n" + indent + "{\n";
  const auto field = [&](std::string_view key, std::string_view value) {
    text += pad + std::string(key) + " = " + std::string(value) + ";\n";
  };
  field("Index", std::to_string(index));
  field("Name", "\"Bridge entity\"");
  field("Desc", "\"\"");
  field("Targets", "[]");
  field("Objects", "[]");
  for (const std::string_view key : {"XPos", "YPos", "ZPos"}) {
    const std::string_view value = bridge.block.field(scenery, key);
    field(key, value.empty() ? "0.000" : value);
  }
  field("XOri", "0.00");
  field("YOri", "0.00");
  field("ZOri", "0.00");
  field("Enabled", "1");
  field("MisObjID", bridge.index);
  text += events_block(counters, pad);
  text += indent + "}\n";
  return text;
}

// Where the scenery's entity of Index `index` is; nothing when it holds none.
std::optional<FoundBlock> entity_of(std::string_view scenery, std::string_view index) {
  for (auto at = find_keyword_line(scenery, entity_keyword, 0); at != not_found;
       at = find_keyword_line(scenery, entity_keyword, at + 1)) {
    const FoundBlock block = block_at(scenery, at, "an MCU_TR_Entity block in " + std::string(scenery_label));
    if (block.field(scenery, "Index") == index) return block;
    at = block.close;
  }
  return std::nullopt;
}

// `lines` put in front of the line of a block's closing brace; where other text comes
// before the brace on its line, they go right before the brace on a line of their own.
Edit before_closing(std::string_view text, const FoundBlock& block, std::string lines) {
  const auto line = keyword_line_start(text, block.close);
  if (line != not_found) return {line, 0, std::move(lines)};
  return {block.close, 0, "\n" + lines + std::string(block.indent)};
}

// The kill events added to the bridge's own entity: into its OnEvents, or as a new
// OnEvents block at its end.
Edit events_into(std::string_view scenery, const FoundBlock& entity, const std::vector<std::string_view>& counters) {
  const auto events_at = find_keyword_line(scenery, events_keyword, entity.open, entity.close);
  if (events_at == not_found) {
    return before_closing(scenery, entity, events_block(counters, std::string(entity.indent) + "  "));
  }
  const FoundBlock events = block_at(scenery, events_at, "the OnEvents of an MCU_TR_Entity");
  return before_closing(scenery, events, kill_events(counters, events.indent));
}

std::string applied(std::string_view scenery, std::vector<Edit> edits) {
  std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at < b.at; });
  std::size_t size = scenery.size();
  for (const Edit& edit : edits) size += edit.insert.size();
  std::string text;
  text.reserve(size);
  std::size_t copied = 0;
  for (const Edit& edit : edits) {
    text.append(scenery, copied, edit.at - copied);
    text += edit.insert;
    copied = edit.at + edit.erase;
  }
  text.append(scenery, copied);
  return text;
}

}  // namespace

std::optional<std::string> link_bridge_objectives(std::string_view scenery_inside, std::string_view joined,
                                                  const std::array<SidePlan, 2>& plans) {
  const std::vector<CountedObjective> objectives = counted_objectives(plans);
  if (objectives.empty()) return std::nullopt;
  const std::vector<MapBridge> bridges = nearest_bridges(scenery_inside, objectives);

  // The counters each bridge feeds, by where the bridge stands in the scenery: two
  // objectives on one bridge share its entity.
  std::map<std::size_t, std::pair<const MapBridge*, std::vector<std::string_view>>> fed;
  for (std::size_t i = 0; i < bridges.size(); ++i) {
    auto& entry = fed[bridges[i].block.line];
    entry.first = &bridges[i];
    entry.second.push_back(objectives[i].counter);
  }

  long long next_index = max_index(joined);
  std::vector<Edit> edits;
  for (const auto& [at, entry] : fed) {
    const auto& [bridge, counters] = entry;
    if (bridge->link != "0") {
      const auto entity = entity_of(scenery_inside, bridge->link);
      if (!entity) {
        throw GenerationError(describe_bridge(scenery_inside, bridge->block.line + bridge->block.indent.size()) +
                              " has LinkTrId " + std::string(bridge->link) + ", and no MCU_TR_Entity of that Index "
                              "stands in " + std::string(scenery_label) + " to count its destruction");
      }
      edits.push_back(events_into(scenery_inside, *entity, counters));
      continue;
    }
    ++next_index;
    const auto link_at = static_cast<std::size_t>(bridge->link.data() - scenery_inside.data());
    edits.push_back({link_at, bridge->link.size(), std::to_string(next_index)});
    std::string entity = "\n";  // appended: GCC 12's -Wrestrict misreads "lit" + a new string
    entity += bridge_entity(scenery_inside, *bridge, next_index, counters);
    edits.push_back({bridge->block.end, 0, std::move(entity)});
  }
  return applied(scenery_inside, std::move(edits));
}

}  // namespace missiongen
