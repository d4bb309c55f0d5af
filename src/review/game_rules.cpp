/*
 * Gathers what a mission's blocks say while they are walked once, and judges them together at the
 * end, since most findings depend on blocks that may stand later in the text. Fields collect in
 * current_, which begin_block resets; end_block then sorts the finished block into the logic
 * graph, the entities, the planes or the tallies. Text that must outlast its block is copied
 * through kept_, because the fields only view the text being read. report then compares these
 * stores, runs the graph's reach once and shares the result between the logic and take-off rules.
 * It therefore has to come after the last end_block.
 */
#include "review/game_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "base/numbers.h"
#include "base/shown_text.h"
#include "base/text.h"

namespace missiongen {
namespace {

// Whether `field` is the one `first` holds: the same text.
bool is_first(const MissionField& field, const std::optional<MissionField>& first) {
  // Compares where the two values lie in memory, not what they say: a second XPos with an equal
  // value is a different field. A match lets take use the number already read instead of parsing
  // it again.
  return first && first->value.data() == field.value.data();
}

// Every block kind in the missions the editor saved, and in its catalogue of object kinds.
constexpr std::array<std::string_view, 59> editor_kinds = {
    "Airfield", "Block", "Boundary", "Bridge", "Carriages", "Chart", "Countries", "Damaged", "Effect", "Flag",
    "Ground", "Group", "MCU_Activate", "MCU_CMD_AttackArea", "MCU_CMD_AttackTarget", "MCU_CMD_Behaviour",
    "MCU_CMD_Cover", "MCU_CMD_Damage", "MCU_CMD_Effect", "MCU_CMD_Flare", "MCU_CMD_ForceComplete",
    "MCU_CMD_Formation", "MCU_CMD_Land", "MCU_CMD_TakeOff", "MCU_CheckZone", "MCU_Counter", "MCU_DateTime",
    "MCU_Deactivate", "MCU_Delete", "MCU_Icon", "MCU_ModifierAddVal", "MCU_ModifierSetVal", "MCU_Proximity",
    "MCU_Spawner", "MCU_TR_CameraOperator", "MCU_TR_ComplexTrigger", "MCU_TR_Entity", "MCU_TR_InfluenceArea",
    "MCU_TR_Media", "MCU_TR_MissionBegin", "MCU_TR_MissionEnd", "MCU_TR_MissionObjective", "MCU_TR_ServerInput",
    "MCU_TR_Subtitle", "MCU_Timer", "MCU_Waypoint", "OnEvent", "OnEvents", "OnReport", "OnReports", "Options",
    "Plane", "Planes", "Point", "Ship", "SubtitleInfo", "Train", "Vehicle", "WindLayers",
};
// begin_block looks kinds up by binary search, which needs this order, so a misplaced entry stops
// the build. The order is by character code, capitals before small letters: "MCU_CMD_TakeOff"
// comes before "MCU_CheckZone".
static_assert(std::ranges::is_sorted(editor_kinds));

// Logic blocks that fire on their own; the others wait for a signal, but for an influence
// area, which marks ground as long as it is enabled.
constexpr std::string_view source_kinds[] = {"MCU_TR_MissionBegin", "MCU_TR_ComplexTrigger", "MCU_TR_ServerInput",
                                             "MCU_DateTime"};

// How many blocks a finding met on many names before "and N more".
constexpr std::size_t named_first = 3;
// An entity farther than this from its object (on the ground plane) is noted.
constexpr double entity_distance_m = 10;

std::string at(std::string_view file, std::size_t line) {
  return std::string(file) + ":" + std::to_string(line) + ": ";
}

// Takes off one pair of quotes, and only when both are there; a lone quote mark stays as it is.
// The result views the same text as `value`, so it lives no longer than that.
std::string_view unquoted(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
  return value;
}

// A plane's own folder of skins: the one its model stands in
// ("graphics\planes\bf109e7\bf109e7.mgm"), or else its script's name
// ("LuaScripts\WorldObjects\Planes\bf109e7.txt").
std::string plane_id(std::string_view model, std::string_view script) {
  constexpr std::string_view planes_folder = "graphics\\planes\\";
  // Lowering the path makes the search for planes_folder, itself in small letters, ignore case.
  // The id comes out in small letters too, which check_skin relies on when it compares it with a
  // lowered folder.
  const std::string model_path = ascii_lowered(unquoted(model));
  if (const auto at = model_path.find(planes_folder); at != std::string::npos) {
    const std::string_view rest = std::string_view(model_path).substr(at + planes_folder.size());
    // For "graphics\planes\bf109e7\bf109e7.mgm" the rest is "bf109e7\bf109e7.mgm" and end is 7,
    // which gives "bf109e7". A model with no further backslash, or with an empty folder name,
    // falls through to the script. The result is copied because `rest` views a local string.
    if (const auto end = rest.find('\\'); end != std::string_view::npos && end > 0) return std::string(rest.substr(0, end));
  }
  std::string script_path = ascii_lowered(unquoted(script));
  // Either kind of slash ends the folder part here, while the model path is split at backslashes
  // alone. With neither a usable model nor a script the id is empty, and check_skin then leaves
  // the folder uncompared.
  const auto slash = script_path.find_last_of("\\/");
  std::string name = slash == std::string::npos ? script_path : script_path.substr(slash + 1);
  if (name.ends_with(".txt")) name.resize(name.size() - 4);
  return name;
}

// Count and noun together: 1 gives "1 block", 0 and 3 give "0 blocks" and "3 blocks".
std::string plural(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string named_list(const std::vector<const LogicGraph::Node*>& nodes) {
  std::string text;
  // Five nodes give the first three with their lines and then "and 2 more"; three or fewer give no
  // such ending. The nodes appear in the order of the list, so the caller decides which ones are
  // named.
  for (std::size_t i = 0; i < nodes.size() && i < named_first; ++i) {
    if (i > 0) text += ", ";
    const LogicGraph::Node& node = *nodes[i];
    text += std::string(node.type) + " " + std::to_string(node.index);
    if (!unquoted(node.name).empty()) text += " " + shown_text(node.name, 48);
    text += " on line " + std::to_string(node.line);
  }
  if (nodes.size() > named_first) text += " and " + std::to_string(nodes.size() - named_first) + " more";
  return text;
}

}  // namespace

void GameRules::begin_block(const MissionBlock& block, const FirstFields* first) {
  // The lists keep their buffers from block to block: most blocks give one.
  std::vector<long long> targets = std::move(current_.targets), objects = std::move(current_.objects);
  // Moved-from vectors may hold anything, and these carry the last block's numbers, so they are
  // emptied before they go back. They had to be taken out first, as assigning a fresh Current
  // would replace them along with the rest.
  targets.clear();
  objects.clear();
  current_ = Current{};
  current_.targets = std::move(targets);
  current_.objects = std::move(objects);
  current_.block = &block;
  current_.first = first;
  // Settled once per block, so that take can choose how to read a field without comparing the
  // block's type again each time.
  current_.kind = block.type == "Countries"                          ? Current::Kind::countries
                  : block.type == "OnEvent" || block.type == "OnReport" ? Current::Kind::event
                  : block.type == "Options"                          ? Current::Kind::options
                                                                     : Current::Kind::other;
  // Made once: a further Countries block adds its rows to the same table.
  if (block.type == "Countries" && !table_countries_) table_countries_.emplace();
  if (!std::ranges::binary_search(editor_kinds, block.type)) {
    // The key of the map is a view, so it must point at the kept copy of the word and not at the
    // block's own text. The line is set at the first count and so names the first block of that
    // kind in the text.
    Tally& kind = unknown_kinds_[kept_.word(block.type)];
    if (kind.count++ == 0) kind.line = block.line;
  }
}

void GameRules::take(const MissionField& field) {
  Current& block = current_;
  const std::string_view key = field.key;
  if (block.kind == Current::Kind::countries) {
    // The rows of the table are fields without a key; a field with a key is no row and is passed
    // over.
    if (!key.empty()) return;
    const std::string_view row = field.value;  // "201 : 2"
    const auto colon = row.find(':');
    if (const auto country = read_int(row.substr(0, colon))) {
      // "201 : 2" has its colon at position 4, so the country is read from "201 " and the
      // coalition from " 2". A row without a colon, or with an unreadable coalition, still enters
      // the country but leaves its coalition empty, which report_countries does not take for
      // neutral.
      table_countries_->push_back(
          {*country, colon == std::string_view::npos ? std::nullopt : read_int(row.substr(colon + 1))});
    }
    return;
  }
  if (block.kind == Current::Kind::event) {
    if (key == "TarId") {
      // Zero and negative numbers name no block here, and an unreadable target is dropped as well.
      if (const auto target = read_int(field.value); target && *target > 0) graph_.add_event_target(*target);
    }
    return;
  }
  if (block.kind == Current::Kind::options) {
    // The first MissionType counts. It is copied with its line because report needs both after the
    // block is gone.
    if (key == "MissionType" && !mission_type_) mission_type_ = kept(field);
    if (key == "PlayerConfig" && !player_config_) player_config_ = kept(field);
    return;
  }
  // By the key's length first: every field of every block comes here.
  switch (key.size()) {
    case 4:
      if (key == "Name") {
        // The first name that is not empty stays. Repeated keys are not treated alike in this
        // switch: Index and the positions keep the first value that reads as a number, while Skin,
        // Model, Script, AILevel and the links take the last.
        if (block.name.empty()) block.name = field.value;
      } else if (key == "Skin") {
        block.skin_field = field;
      } else if (key == "XPos") {
        // When this is the field `first` holds, its number is reused even if it failed to read.
        // The position then stays empty, and a later XPos can still fill it.
        if (!block.x) block.x = block.first && is_first(field, block.first->x) ? block.first->x_number : read_double(field.value);
      } else if (key == "ZPos") {
        if (!block.z) block.z = block.first && is_first(field, block.first->z) ? block.first->z_number : read_double(field.value);
      }
      return;
    case 5:
      if (key == "Index") {
        if (!block.index) block.index = read_int(field.value);
      } else if (key == "Model") {
        block.model = field.value;
      }
      return;
    case 6:
      if (key == "Script") block.script = field.value;
      return;
    case 7:
      if (key == "Country") {
        // The test is on the field and not on the number, so the first Country decides even when
        // it is unreadable; the block then has no country to tally.
        if (!block.country_field) {
          block.country_field = field;
          block.country = read_int(field.value);
        }
      } else if (key == "AILevel") {
        block.ai_level = read_int(field.value);
      }
      return;
    case 8:
      if (key == "LinkTrId") {
        block.link = read_int(field.value);
      } else if (key == "MisObjID") {
        block.object = read_int(field.value);
      }
      return;
    case 9:
      if (key == "CoopStart") block.coop_start = read_int(field.value);
      return;
    case 10:
      if (key == "StartInAir") {
        block.start_field = field;
        block.start_in_air = read_int(field.value);
      }
      return;
    default:
      return;
  }
}

// The copy's key and value live as long as kept_, so it can be stored in a member or in a Plane.
MissionField GameRules::kept(const MissionField& field) {
  return {kept_.keep(field.key), kept_.keep(field.value), field.line};
}

void GameRules::take_list(const MissionField& field, const std::vector<long long>& numbers) {
  if (field.key == "Targets") {
    // Copies into the buffer begin_block saved, and replaces the numbers of an earlier list with
    // the same key in this block.
    current_.targets.assign(numbers.begin(), numbers.end());
  } else if (field.key == "Objects") {
    current_.objects.assign(numbers.begin(), numbers.end());
  }
}

void GameRules::end_block() {
  const std::string_view type = current_.block->type;
  if (type == "Options") options_line_ = current_.block->line;
  // Countries, Options and event blocks go to end_object too. It keeps nothing of them, as take
  // returns before it fills in an index, a country or a link for those kinds.
  if (type.starts_with("MCU_")) {
    end_logic_block();
  } else {
    end_object();
  }
}

void GameRules::end_logic_block() {
  const Current& block = current_;
  const std::string_view type = block.block->type;
  // Other blocks refer to a logic block by its Index, so one without a readable Index cannot be
  // linked and is left out.
  if (!block.index) return;
  if (type == "MCU_TR_Entity") {
    Entity entity;
    entity.object = block.object.value_or(0);
    entity.line = block.block->line;
    entity.x = block.x;
    entity.z = block.z;
    // Targets 0, 14, 9 make entity 14 the leader: the first positive number counts and the others
    // are ignored. Without one the leader stays 0, which ends the chain in report_take_off.
    for (long long target : block.targets) {
      if (target > 0) {
        entity.leader = target;
        break;
      }
    }
    // For a repeated Index the first entity stays. The return that follows keeps entities out of
    // the graph's nodes, so they are not judged as logic that waits for a signal.
    entities_.try_emplace(*block.index, entity);
    return;
  }
  if (type == "MCU_Icon") return;
  // The command is stored here for the entities it orders and also goes on into the graph below,
  // since report_take_off counts the order only if the command's Index is reached.
  if (type == "MCU_CMD_TakeOff") take_offs_.try_emplace(*block.index, block.objects);
  LogicGraph::Node node;
  node.index = *block.index;
  node.type = kept_.word(type);
  node.name = kept_.keep(block.name);
  node.line = block.block->line;
  // A copy and not a move, so that current_ keeps its buffer for the next block.
  node.targets = block.targets;
  node.role = std::ranges::find(source_kinds, type) != std::end(source_kinds) ? LogicRole::source
              : type == "MCU_TR_InfluenceArea"                             ? LogicRole::standing
                                                                           : LogicRole::relay;
  graph_.add(std::move(node));
}

std::string GameRules::described(const Current& block) const {
  // Gives "Plane 12", or "Plane" alone for a block without an Index.
  std::string text(block.block->type);
  if (block.index) text += " " + std::to_string(*block.index);
  return text;
}

void GameRules::end_object() {
  const Current& block = current_;
  // Both are needed: the number is the key of the tally, and the field gives the line to report.
  if (block.country && block.country_field) {
    Tally& country = object_countries_[*block.country];
    if (country.count++ == 0) {
      country.line = block.country_field->line;
      country.first = described(block);
    }
  }
  // Filed under the object's own Index, the number an entity gives as its MisObjID, so that
  // report_entities can find the object from the entity. Objects without a positive LinkTrId have
  // no entity to compare with and are not stored.
  if (block.index && block.link && *block.link > 0) {
    placed_.try_emplace(*block.index, Placed{kept_.word(block.block->type), block.x, block.z});
  }
  if (block.block->type != "Plane") return;
  // Stands before the test for an Index so that the skins in an airfield's plane list are checked
  // as well.
  check_skin();
  if (!block.index) return;  // an entry of an airfield's plane list
  Plane plane;
  plane.index = *block.index;
  plane.name = kept_.keep(block.name);
  plane.line = block.block->line;
  // 0 stands for no entity; such a plane has no chain of leaders to follow in report_take_off.
  plane.entity = block.link.value_or(0);
  plane.start_in_air = block.start_in_air;
  plane.ai_level = block.ai_level;
  plane.coop_start = block.coop_start;
  if (block.start_field) plane.start_field = kept(*block.start_field);
  plane.script = kept_.keep(block.script);
  planes_.push_back(plane);
}

// The editor writes "" or "<the plane's id>\<file>.dds".
void GameRules::check_skin() {
  const Current& block = current_;
  if (!block.skin_field) return;
  const std::string_view skin = unquoted(block.skin_field->value);
  if (skin.empty()) return;
  const std::string id = plane_id(block.model, block.script);
  const std::string own = id.empty() ? "<plane>" : shown_text(id, 48);
  const std::string editor_form = " (the editor writes \"\" or \"" + own + "\\<file>.dds\")";
  const auto slash = skin.find('\\');
  // Without a backslash this is the whole value, but the tests below then stop at the missing
  // backslash before they compare folders.
  const std::string folder = ascii_lowered(skin.substr(0, slash));
  std::string fault;
  // "bf109e7\" has its backslash at 7 and a size of 8, so nothing follows it. This comes first
  // because the next test would also catch it, for its missing ".dds", with a less exact message.
  if (slash != std::string_view::npos && slash + 1 == skin.size()) {
    fault = "a folder without a file: the game loads no skin from it";
  } else if (slash == std::string_view::npos || slash == 0 || skin.find('\\', slash + 1) != std::string_view::npos ||
             !ascii_lowered(skin).ends_with(".dds")) {
    // What passes has exactly one backslash, something on both sides of it, and ends in ".dds" in
    // any case: "bf109e7\winter.dds" does, "winter.dds" and "a\b\c.dds" do not.
    fault = "no skin file of a plane's folder";
  } else if (!id.empty() && folder != id) {
    fault = "a skin of " + shown_text(folder, 48) + ", not of the plane's own " + own;
  } else {
    return;
  }
  // The message is part of the key because it names the plane's own folder: the same wrong skin on
  // two plane types makes two findings, on two planes of one type a single finding with a count of
  // 2.
  Tally& tally = skins_[{std::string(block.skin_field->value), fault + editor_form}];
  if (tally.count++ == 0) {
    tally.line = block.skin_field->line;
    tally.first = described(block);
  }
}

void GameRules::report(std::vector<std::string>& problems, std::vector<std::string>& notes) const {
  std::vector<std::pair<std::string_view, const Tally*>> kinds;
  for (const auto& [kind, tally] : unknown_kinds_) kinds.emplace_back(kind, &tally);
  // The map runs in alphabetical order; sorting by line puts the findings in the order of the
  // text.
  std::ranges::sort(kinds, {}, [](const auto& kind) { return kind.second->line; });
  for (const auto& [kind, tally] : kinds) {
    problems.push_back(at(file_, tally->line) + plural(tally->count, "block", "blocks") + " of the kind " +
                       shown_text(kind, 64) + ", which the game's editor does not write (the first here)");
  }
  report_countries(problems);
  std::vector<std::pair<const SkinFault*, const Tally*>> skins;
  for (const auto& [fault, tally] : skins_) skins.emplace_back(&fault, &tally);
  std::ranges::sort(skins, {}, [](const auto& skin) { return skin.second->line; });
  for (const auto& [fault, tally] : skins) {
    const bool one = tally->count == 1;
    problems.push_back(at(file_, tally->line) + "Skin " + shown_text(fault->first, 96) + " of " + tally->first +
                       (one ? "" : " and " + plural(tally->count - 1, "more plane", "more planes")) + " is " +
                       fault->second);
  }
  const LogicGraph::Reach reach = graph_.reach();
  report_logic(reach, problems, notes);
  // A mission without a MissionType passes as known: the take-off rule still runs, and
  // report_player returns at once. The value is compared as text, so anything but the bare digit
  // goes to the note.
  const bool known_type = !mission_type_ || (mission_type_->value == "0" || mission_type_->value == "1" ||
                                             mission_type_->value == "2");
  if (known_type) {
    report_take_off(reach, problems);
    report_player(problems, notes);
  } else {
    notes.push_back(at(file_, mission_type_->line) + "note: MissionType " + shown_text(mission_type_->value, 16) +
                    " is none of single (0), cooperative (1) and dogfight (2): who flies the planes is not checked");
  }
  report_entities(notes);
}

void GameRules::report_countries(std::vector<std::string>& problems) const {
  if (options_line_ == 0) return;  // no Options block: the game reads no mission without one
  std::vector<std::pair<long long, const Tally*>> countries;
  for (const auto& [country, tally] : object_countries_) countries.emplace_back(country, &tally);
  std::ranges::sort(countries, {}, [](const auto& country) { return country.second->line; });
  const std::string table = "the Countries table of Options (line " + std::to_string(options_line_) + ")";
  for (const auto& [country, tally] : countries) {
    const bool many = tally->count > 1;
    // With a count of 3 this reads "Country 201 of Plane 5 and 2 more objects".
    const std::string which = at(file_, tally->line) + "Country " + std::to_string(country) + " of " + tally->first +
                              (many ? " and " + plural(tally->count - 1, "more object", "more objects") : "");
    const TableRow* row = nullptr;
    if (table_countries_) {
      // The first row for a country decides if the table names it twice.
      const auto found = std::ranges::find(*table_countries_, country, &TableRow::country);
      if (found != table_countries_->end()) row = &*found;
    }
    if (!row) {
      problems.push_back(which + " is not in " + table + ": the game gives " + (many ? "them" : "it") +
                         " no coalition");
    } else if (country != 0 && row->coalition == 0) {
      // Country 0 may have coalition 0, but it must still have a row, as the test above applies to
      // it too.
      problems.push_back(which + " is neutral (coalition 0) in " + table + ": the game gives " + (many ? "them" : "it") +
                         " no side");
    }
  }
}

void GameRules::report_logic(const LogicGraph::Reach& reach, std::vector<std::string>& problems,
                             std::vector<std::string>& notes) const {
  // Without blocks that wait for a signal there is nothing that could fail to start, so a mission
  // without logic gets no finding.
  if (reach.relays == 0) return;
  if (!reach.has_source) {
    std::vector<const LogicGraph::Node*> all = reach.unreached;
    // With no source at all, the difference between unreached and left-over blocks means nothing,
    // so both go into one problem. Sorting them by line makes front() the earliest of them. The
    // return keeps the same blocks from being reported again below.
    all.insert(all.end(), reach.left_over.begin(), reach.left_over.end());
    std::ranges::sort(all, {}, &LogicGraph::Node::line);
    problems.push_back(at(file_, all.front()->line) + "the logic never starts: " +
                       plural(reach.relays, "logic block waits", "logic blocks wait") +
                       " for a signal, and no event source sends one (no MCU_TR_MissionBegin, no entity or complex "
                       "trigger event): " + named_list(all));
    return;
  }
  if (!reach.unreached.empty()) {
    problems.push_back(at(file_, reach.unreached.front()->line) +
                       plural(reach.unreached.size(), "logic block", "logic blocks") +
                       " that no event source reaches through Targets can never fire: " + named_list(reach.unreached));
  }
  if (!reach.left_over.empty()) {
    notes.push_back(at(file_, reach.left_over.front()->line) + "note: " +
                    plural(reach.left_over.size(), "logic block", "logic blocks") +
                    " left over, which nothing starts (a timer no signal reaches, a block linked to nothing, and "
                    "what only they start): " + named_list(reach.left_over));
  }
}

void GameRules::report_take_off(const LogicGraph::Reach& reach, std::vector<std::string>& problems) const {
  std::set<long long> ordered;  // entities a reached take-off command orders
  for (const auto& [index, objects] : take_offs_) {
    // Needs reach.reached in ascending order. A command the logic cannot reach orders nobody.
    if (std::ranges::binary_search(reach.reached, index)) ordered.insert(objects.begin(), objects.end());
  }
  std::set<long long> player_entities;
  for (const Plane& plane : planes_) {
    // An absent AILevel does not equal 0, so such a plane is the player's only through CoopStart
    // 1. A plane without an entity adds 0 here, which does no harm as the walk below stops at 0.
    if (plane.ai_level == 0 || plane.coop_start == 1) player_entities.insert(plane.entity);
  }
  std::vector<const Plane*> parked;
  for (const Plane& plane : planes_) {
    const bool on_ground = plane.start_in_air == 1 || plane.start_in_air == 2;
    const bool ai = plane.ai_level && *plane.ai_level > 0 && plane.coop_start != 1;
    if (!on_ground || !ai) continue;
    // Up the chain of leaders: an order to any of them moves the plane, and so does a
    // player among them, whom the plane follows.
    bool moves = false;
    long long entity = plane.entity;
    // If plane entity 20 follows 10 and a command orders 10, step 0 finds nothing and step 1 finds
    // the order. The limit on steps ends a ring of leaders: where 10 and 11 follow each other and
    // are the only entities, the walk stops after three steps. A plane without an entity never
    // enters the loop and counts as parked.
    for (std::size_t step = 0; entity > 0 && step <= entities_.size() && !moves; ++step) {
      // The plane's own entity is left out of the player test, since this plane is flown by AI and
      // only a player further up the chain can lead it off.
      moves = ordered.contains(entity) || (entity != plane.entity && player_entities.contains(entity));
      const auto found = entities_.find(entity);
      entity = found == entities_.end() ? 0 : found->second.leader;
    }
    if (!moves) parked.push_back(&plane);
  }
  if (parked.empty()) return;
  std::string list;
  for (std::size_t i = 0; i < parked.size() && i < named_first; ++i) {
    if (i > 0) list += ", ";
    list += "Plane " + std::to_string(parked[i]->index);
    if (!unquoted(parked[i]->name).empty()) list += " " + shown_text(parked[i]->name, 48);
    list += " on line " + std::to_string(parked[i]->line);
  }
  if (parked.size() > named_first) list += " and " + std::to_string(parked.size() - named_first) + " more";
  const bool one = parked.size() == 1;
  const Plane& first = *parked.front();
  // Points at the StartInAir field, which is the line to look at, and falls back to the plane's
  // own line.
  problems.push_back(at(file_, first.start_field ? first.start_field->line : first.line) +
                     plural(parked.size(), "plane starts", "planes start") +
                     " on the ground (StartInAir 1 or 2) as AI, and no take-off command (MCU_CMD_TakeOff) that an "
                     "event source reaches orders " + (one ? "it" : "them") + " or a leader " +
                     (one ? "it follows: it stays" : "they follow: they stay") + " parked: " + list);
}

void GameRules::report_player(std::vector<std::string>& problems, std::vector<std::string>& notes) const {
  // The other types, and a mission that names none, have no rule on the number of player planes
  // here.
  if (!mission_type_ || mission_type_->value != "0") return;
  std::vector<const Plane*> players;
  for (const Plane& plane : planes_) {
    if (plane.ai_level == 0) players.push_back(&plane);
  }
  const std::string where = at(file_, mission_type_->line) + "the mission is a single-player one (MissionType 0)";
  if (players.empty()) {
    problems.push_back(where + ", but no plane is the player's (none has AILevel = 0): nobody can fly it");
    return;
  }
  if (players.size() > 1) {
    std::string list;
    for (std::size_t i = 0; i < players.size() && i < named_first; ++i) {
      list += (i > 0 ? ", Plane " : "Plane ") + std::to_string(players[i]->index) + " on line " +
              std::to_string(players[i]->line);
    }
    if (players.size() > named_first) list += " and " + std::to_string(players.size() - named_first) + " more";
    problems.push_back(where + ", but " + std::to_string(players.size()) +
                       " planes are the player's (AILevel = 0), and the game seats the player in one: " + list);
    // With several candidates there is no single Script to hold PlayerConfig against, so that
    // comparison is skipped.
    return;
  }
  if (!player_config_) return;
  const std::string_view config = unquoted(player_config_->value);
  const std::string_view script = unquoted(players.front()->script);
  if (config.empty()) {
    notes.push_back(at(file_, player_config_->line) + "note: PlayerConfig is empty; the editor writes there the " +
                    "Script of the player's plane (Plane " + std::to_string(players.front()->index) + ": " +
                    shown_text(players.front()->script, 96) + ")");
  } else if (ascii_lowered(config) != ascii_lowered(script)) {
    // Quotes and case are ignored in the comparison, but the message shows both values as they
    // were written.
    problems.push_back(at(file_, player_config_->line) + "PlayerConfig " + shown_text(player_config_->value, 96) +
                       " is not the Script of the player's plane (Plane " + std::to_string(players.front()->index) +
                       " flies " + shown_text(players.front()->script, 96) + ")");
  }
}

void GameRules::report_entities(std::vector<std::string>& notes) const {
  std::size_t far = 0;
  std::string first;
  std::size_t first_line = 0;
  for (const auto& [index, entity] : entities_) {
    const auto object = placed_.find(entity.object);
    // An entity whose object is not stored, or where either lacks a position, cannot be measured
    // and is passed over.
    if (object == placed_.end() || !entity.x || !entity.z || !object->second.x || !object->second.z) continue;
    const double distance = std::hypot(*entity.x - *object->second.x, *entity.z - *object->second.z);
    // Exactly 10 m is still accepted: an entity at 100, 200 and its object at 106, 208 are 10 m
    // apart and give no note. Written as a negated test, it also skips a distance that is not a
    // number.
    if (!(distance > entity_distance_m)) continue;
    // The map runs by Index and not by line, so the earliest line is searched for here. The count
    // comes first in the condition and so rises for each distant entity, whether or not it becomes
    // the one named.
    if (far++ == 0 || entity.line < first_line) {
      first_line = entity.line;
      first = "MCU_TR_Entity " + std::to_string(index) + ", " + std::to_string(std::lround(distance)) + " m from " +
              std::string(object->second.type) + " " + std::to_string(entity.object);
    }
  }
  if (far == 0) return;
  notes.push_back(at(file_, first_line) + "note: " + plural(far, "entity stands", "entities stand") + " more than " +
                  std::to_string(static_cast<int>(entity_distance_m)) + " m from " + (far == 1 ? "its object" : "their objects") +
                  " (the first: " + first + "); the game puts an entity on its object, so only the editor shows it apart");
}

}  // namespace missiongen
