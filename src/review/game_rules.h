#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mission_model/mission_tree.h"
#include "review/first_fields.h"
#include "review/kept_text.h"
#include "review/logic_graph.h"

namespace missiongen {

// What the game makes of a mission, learnt from the missions its editor saves: fed each
// block and its fields during the check's one walk over the tree, it then reports
// - logic that can never fire: a mission with logic but no event source, and logic blocks
//   no event source reaches through Targets (a timer nothing starts, a block linked to
//   nothing, and what only they start, are a note: the editor's missions hold a few);
// - planes that start on the ground as AI with no take-off command reaching them or the
//   leader they follow (planes that follow a player take off with the player);
// - a single-player mission (MissionType 0) without exactly one plane for the player;
// - object countries missing from the Countries table of Options, or neutral there;
// - skins that are no file of the plane's own folder;
// - block kinds the editor does not write;
// - as a note, entities that stand off their objects.
// The rules of who flies (take-off, player) are left out, with a note, for a MissionType
// that is none of single (0), cooperative (1) and dogfight (2).
class GameRules {
 public:
  // The rules keep what they report of the blocks: a block and its fields need live only
  // while they are taken.
  explicit GameRules(std::string_view file) : file_(file) {}

  // Called for each block in text order, parents first: begin_block, then take for each
  // of its fields in order (take_list for a Targets or Objects field that reads), then
  // end_block. `first`, when given, gathers the block's first fields while they are taken,
  // each before take sees it: the rules use the numbers it has read.
  void begin_block(const MissionBlock& block, const FirstFields* first = nullptr);
  void take(const MissionField& field);
  void take_list(const MissionField& field, const std::vector<long long>& numbers);
  void end_block();

  // Appends one line per finding.
  void report(std::vector<std::string>& problems, std::vector<std::string>& notes) const;

 private:
  struct Plane {
    long long index = 0;
    std::string_view name;
    std::size_t line = 0;
    long long entity = 0;
    std::optional<long long> start_in_air, ai_level, coop_start;
    std::optional<MissionField> start_field;
    std::string_view script;
  };
  struct Entity {
    long long object = 0;
    long long leader = 0;  // the first entity its Targets name: the plane it follows
    std::size_t line = 0;
    std::optional<double> x, z;
  };
  struct Placed {  // an object an entity stands for
    std::string_view type;
    std::optional<double> x, z;
  };
  struct Tally {  // a finding met on several blocks
    std::size_t line = 0;
    std::string first;
    std::size_t count = 0;
  };

  // The block being walked: what its fields said.
  struct Current {
    enum class Kind { countries, event, options, other };  // how its fields are read
    const MissionBlock* block = nullptr;
    const FirstFields* first = nullptr;
    Kind kind = Kind::other;
    std::optional<long long> index;
    std::string_view name;
    std::optional<long long> link, object, country, start_in_air, ai_level, coop_start;
    std::optional<MissionField> country_field, start_field, skin_field;
    std::optional<double> x, z;
    std::string_view script, model;
    std::vector<long long> targets, objects;
  };

  [[nodiscard]] MissionField kept(const MissionField& field);
  void end_logic_block();
  void end_object();
  void check_skin();
  [[nodiscard]] std::string described(const Current& block) const;
  void report_logic(const LogicGraph::Reach& reach, std::vector<std::string>& problems,
                    std::vector<std::string>& notes) const;
  void report_take_off(const LogicGraph::Reach& reach, std::vector<std::string>& problems) const;
  void report_player(std::vector<std::string>& problems, std::vector<std::string>& notes) const;
  void report_countries(std::vector<std::string>& problems) const;
  void report_entities(std::vector<std::string>& notes) const;

  std::string file_;
  KeptText kept_;  // what the findings below name of the blocks
  Current current_;
  LogicGraph graph_;
  std::vector<Plane> planes_;  // with an Index, in text order
  std::map<long long, Entity> entities_;
  std::map<long long, Placed> placed_;  // objects that name an entity
  std::map<long long, std::vector<long long>> take_offs_;  // Index -> Objects
  std::optional<MissionField> mission_type_, player_config_;
  std::size_t options_line_ = 0;
  struct TableRow {
    long long country = 0;
    std::optional<long long> coalition;
  };
  std::optional<std::vector<TableRow>> table_countries_;  // the Countries rows, once seen
  std::map<long long, Tally> object_countries_;
  using SkinFault = std::pair<std::string, std::string>;  // the value as written, what is wrong
  std::map<SkinFault, Tally> skins_;
  std::map<std::string_view, Tally> unknown_kinds_;
};

}  // namespace missiongen
