#include "review/mission_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "base/numbers.h"
#include "base/read_result.h"
#include "base/shown_text.h"
#include "base/text.h"
#include "mission_model/label_table.h"
#include "mission_model/mission_tree.h"
#include "mission_text/text_encoding.h"
#include "review/game_rules.h"
#include "review/map_layout.h"
#include "review/map_warnings.h"
#include "review/markup_text.h"

namespace missiongen {
namespace {

constexpr std::string_view version_line = "# Mission File Version = 1.0;";
constexpr std::string_view end_line = "# end of file";

// Fields that name one object by its Index; 0 and negative values name none.
constexpr std::string_view single_references[] = {"LinkTrId", "MisObjID", "TarId", "CmdId", "FirstId", "SecondId"};
// Fields that hold label numbers.
constexpr std::string_view label_references[] = {"LCName", "LCDesc", "LCText", "LCAuthor"};
// A position's fields, each checked where it is first given.
constexpr std::array<std::string_view, 3> position_keys = {"XPos", "YPos", "ZPos"};

std::string at(std::string_view file, std::size_t line) {
  return std::string(file) + ":" + std::to_string(line) + ": ";
}

std::string describe(const MissionBlock& block) {
  std::string text(block.type);
  if (const std::optional<MissionField> index = block.field("Index")) {
    text += ' ';
    text += index->value;
  }
  return text;
}

bool is_static_type(std::string_view type) {
  return type == "Block" || type == "Bridge" || type == "Ground" || type == "Airfield" || type == "Flag";
}

// Walks the blocks once and keeps what the reference checks need.
class ReferenceCheck {
 public:
  ReferenceCheck(const MissionTree& tree, std::vector<std::string>& problems, GameRules& rules)
      : tree_(tree), file_(tree.source()), problems_(problems), rules_(rules) {}

  void run() {
    collect_indexes();
    for_each_block(tree_.root(), [&](const MissionBlock& block, int) { check_block(block); });
  }

  // The fields a label names, with their blocks, in the order of the text.
  [[nodiscard]] const std::vector<std::pair<const MissionBlock*, MissionField>>& label_fields() const {
    return label_fields_;
  }

 private:
  // Every block's Index, sorted: a list rather than a hash map, since a large mission has
  // a hundred thousand of them. An Index given again, or one that does not read, is
  // reported in the order of the text.
  void collect_indexes() {
    std::vector<std::pair<std::size_t, std::string>> found_problems;  // by line
    for_each_block(tree_.root(), [&](const MissionBlock& block, int) {
      const std::optional<MissionField> field = block.field("Index");
      if (!field) return;
      ReadResult<long long> index = read_field_integer(*field, file_);
      if (index) {
        by_index_.push_back({*index.value, field->line, &block});
      } else {
        found_problems.emplace_back(field->line, std::move(index.fault));
      }
    });
    std::sort(by_index_.begin(), by_index_.end(), [](const IndexedBlock& a, const IndexedBlock& b) {
      return a.index != b.index ? a.index < b.index : a.line < b.line;
    });
    std::size_t first = 0;  // of the Indexes equal to the one at `next`
    for (std::size_t next = 1; next < by_index_.size(); ++next) {
      const IndexedBlock& repeat = by_index_[next];
      if (repeat.index != by_index_[first].index) {
        first = next;
        continue;
      }
      found_problems.emplace_back(repeat.line, at(file_, repeat.line) + "Index " + std::to_string(repeat.index) +
                                                   " is used again (first on line " +
                                                   std::to_string(by_index_[first].line) + ")");
    }
    std::stable_sort(found_problems.begin(), found_problems.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [line, problem] : found_problems) problems_.push_back(std::move(problem));
  }

  // One walk over the block's fields: a large mission has millions of them.
  void check_block(const MissionBlock& block) {
    std::array<std::optional<MissionField>, position_keys.size()> position;
    rules_.begin_block(block);
    for (const MissionField& field : block.fields()) {
      rules_.take(field);
      if (field.key == "Targets" || field.key == "Objects") {
        check_list(block, field);
      } else if (std::ranges::find(single_references, field.key) != std::end(single_references)) {
        check_single(block, field);
      } else if (std::ranges::find(label_references, field.key) != std::end(label_references)) {
        label_fields_.emplace_back(&block, field);
      } else if (const auto key = std::ranges::find(position_keys, field.key); key != position_keys.end()) {
        auto& first = position[static_cast<std::size_t>(key - position_keys.begin())];
        if (!first) first = field;
      }
    }
    rules_.end_block();
    if (block.type == "MCU_TR_Entity") check_entity_link(block);
    check_position(block, position);
  }

  void check_position(const MissionBlock& block,
                      const std::array<std::optional<MissionField>, position_keys.size()>& position) {
    for (const std::optional<MissionField>& field : position) {
      if (!field) continue;
      ReadResult<double> read = read_field_number(*field, file_);
      if (!read) {
        problems_.push_back(std::move(read.fault));
        continue;
      }
      const double value = *read.value;
      if (!std::isfinite(value) || std::abs(value) > farthest_coordinate) {
        problems_.push_back(at(file_, field->line) + std::string(field->key) + " " + shown_text(field->value, 64) +
                            " of " + describe(block) + " lies on no map (farther than 10,000 km from its origin)");
      }
    }
  }

  void check_list(const MissionBlock& block, const MissionField& field) {
    ReadResult<std::vector<long long>> list = read_field_index_list(field, file_);
    if (!list) {
      problems_.push_back(std::move(list.fault));
      return;
    }
    const std::vector<long long>& numbers = *list.value;
    rules_.take_list(field, numbers);
    for (long long number : numbers) {
      if (number <= 0) continue;
      const MissionBlock* target = find(number);
      if (!target) {
        problems_.push_back(at(file_, field.line) + std::string(field.key) + " of " + describe(block) + " names " +
                            std::to_string(number) + ", which is no Index");
      } else if (field.key == "Objects" && target->type != "MCU_TR_Entity" &&
                 target->type != "MCU_TR_ComplexTrigger") {
        problems_.push_back(at(file_, field.line) + "Objects of " + describe(block) + " names " + describe(*target) +
                            ", which is neither an entity (MCU_TR_Entity) nor a complex trigger");
      }
    }
  }

  void check_single(const MissionBlock& block, const MissionField& field) {
    const std::optional<long long> number = read_integer(field);
    if (number && *number > 0 && !find(*number)) {
      problems_.push_back(at(file_, field.line) + std::string(field.key) + " of " + describe(block) + " names " +
                          std::to_string(*number) + ", which is no Index");
    }
  }

  // An entity stands for one object: its MisObjID names the object, whose LinkTrId names
  // the entity back.
  void check_entity_link(const MissionBlock& entity) {
    const std::optional<MissionField> index = entity.field("Index");
    const std::optional<MissionField> object_field = entity.field("MisObjID");
    if (!index || !object_field) return;
    const std::optional<long long> object_number = field_integer_or_none(*object_field);
    if (!object_number) return;
    const MissionBlock* object = *object_number > 0 ? find(*object_number) : nullptr;
    if (!object) {
      if (*object_number <= 0) {
        problems_.push_back(at(file_, object_field->line) + describe(entity) + " stands for no object (MisObjID " +
                            std::string(object_field->value) + ")");
      }
      return;  // a dangling MisObjID is reported with the other references
    }
    const std::optional<MissionField> link = object->field("LinkTrId");
    if (!link || field_integer_or_none(*link) != field_integer_or_none(*index)) {
      problems_.push_back(at(file_, object_field->line) + describe(entity) + " stands for " + describe(*object) +
                          (link ? ", whose LinkTrId " + std::string(link->value) + " does not name it back"
                                : ", which has no LinkTrId naming it back"));
    }
  }

  // The field's integer; an unreadable value is reported once, where it is first read.
  std::optional<long long> read_integer(const MissionField& field) {
    ReadResult<long long> number = read_field_integer(field, file_);
    if (!number) problems_.push_back(std::move(number.fault));
    return number.value;
  }

  static std::optional<long long> field_integer_or_none(const MissionField& field) { return read_int(field.value); }

  // The first block with this Index.
  const MissionBlock* find(long long index) const {
    const auto found = std::lower_bound(by_index_.begin(), by_index_.end(), index,
                                        [](const IndexedBlock& entry, long long wanted) { return entry.index < wanted; });
    return found == by_index_.end() || found->index != index ? nullptr : found->block;
  }

  const MissionTree& tree_;
  const std::string& file_;
  std::vector<std::string>& problems_;
  GameRules& rules_;
  struct IndexedBlock {
    long long index;
    std::size_t line;  // of the Index field
    const MissionBlock* block;
  };
  std::vector<IndexedBlock> by_index_;
  std::vector<std::pair<const MissionBlock*, MissionField>> label_fields_;
};

void check_header_and_footer(std::string_view text, std::string_view file, std::size_t line_count,
                             std::vector<std::string>& problems) {
  std::string_view first = text.substr(0, text.find('\n'));
  if (first.ends_with('\r')) first.remove_suffix(1);
  // A file whose lines end in CR alone is one line to every reader of missions: its start
  // and end are not wrong, its line ends are.
  if (first.find('\r') != std::string_view::npos) {
    problems.push_back(at(file, 1) +
                       "the lines end in a carriage return (CR) alone; a mission's lines end in CR LF (or LF)");
    return;
  }
  if (first != version_line) {
    problems.push_back(at(file, 1) + "the file does not start with " + std::string(version_line));
  }
  std::string_view last = text;
  if (last.ends_with('\n')) last.remove_suffix(1);
  if (last.ends_with('\r')) last.remove_suffix(1);
  const auto line_start = last.rfind('\n');
  last = line_start == std::string_view::npos ? last : last.substr(line_start + 1);
  if (last.ends_with('\r')) last.remove_suffix(1);
  if (last != end_line) {
    problems.push_back(at(file, line_count) + "the file does not end with " + std::string(end_line));
  }
}

// A label's text as a message shows it: quoted, and cut where a long one would bury the message.
std::string shown_label(std::string_view text) {
  constexpr std::size_t longest = 60;
  if (text.size() <= longest) return quoted(text);
  std::size_t cut = longest;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 character
  return quoted(std::string(text.substr(0, cut)) + "...");
}

// The simulator shows one text for a number given twice, so the other one is lost.
void check_repeated_labels(const LabelTable& labels, std::string_view labels_name, std::vector<std::string>& problems) {
  for (const RepeatedLabel& repeated : labels.repeats) {
    problems.push_back(at(labels_name, repeated.repeat.line) + "label " + std::to_string(repeated.number) +
                       " is given twice, on line " + std::to_string(repeated.first.line) + " (" +
                       shown_label(repeated.first.text) + ") and line " + std::to_string(repeated.repeat.line) + " (" +
                       shown_label(repeated.repeat.text) + ")");
  }
}

void check_labels(const std::vector<std::pair<const MissionBlock*, MissionField>>& label_fields,
                  std::string_view file, const LabelTable& labels, std::string_view labels_name,
                  std::vector<std::string>& problems) {
  check_repeated_labels(labels, labels_name, problems);
  std::unordered_map<long long, const RepeatedLabel*> repeated;
  for (const RepeatedLabel& label : labels.repeats) repeated.try_emplace(label.number, &label);
  for (const auto& [block, field] : label_fields) {
    ReadResult<long long> read = read_field_integer(field, file);
    if (!read) {
      problems.push_back(std::move(read.fault));
      continue;
    }
    const long long number = *read.value;
    if (number >= 0 && !labels.find(number)) {
      problems.push_back(at(file, field.line) + std::string(field.key) + " " + std::to_string(number) + " of " +
                         describe(*block) + " has no line in " + std::string(labels_name));
    } else if (const auto twice = repeated.find(number); twice != repeated.end()) {
      problems.push_back(at(file, field.line) + std::string(field.key) + " " + std::to_string(number) + " of " +
                         describe(*block) + " names a label that " + std::string(labels_name) +
                         " gives twice (lines " + std::to_string(twice->second->first.line) + " and " +
                         std::to_string(twice->second->repeat.line) + ")");
    }
  }
}

// The labels file as the simulator reads it: UTF-16 little-endian with the mark FF FE.
std::optional<LabelTable> read_labels(std::optional<std::string_view> bytes, std::string_view labels_name,
                                      std::vector<std::string>& problems) {
  if (!bytes) {
    problems.push_back(std::string(labels_name) + ": there is no labels file beside the mission");
    return std::nullopt;
  }
  if (bytes->size() < 2 || (*bytes)[0] != '\xFF' || (*bytes)[1] != '\xFE') {
    problems.push_back(at(labels_name, 1) + "the labels file is not UTF-16LE with a byte-order mark (FF FE)");
    return std::nullopt;
  }
  ReadResult<std::string> text = decode_labels_or_fault(*bytes, labels_name);
  if (!text) {
    problems.push_back(std::move(text.fault));
    return std::nullopt;
  }
  ReadResult<LabelTable> table = read_label_table_or_fault(*text.value, labels_name);
  if (!table) {
    problems.push_back(std::move(table.fault));
    return std::nullopt;
  }
  for (const auto& [number, line] : table.value->lines) {
    if (!is_xml_text(line.text)) {
      problems.push_back(at(labels_name, line.line) + "label " + std::to_string(number) +
                         " holds a character that is no text (a control character, a lone surrogate, U+FFFE or "
                         "U+FFFF): the briefing cannot show it");
    }
  }
  return std::move(table.value);
}

void warn_about_size(const MissionSummary& summary, const CheckThresholds& limits, std::string_view file,
                     std::vector<std::string>& warnings) {
  const struct {
    std::size_t count;
    std::size_t limit;
    const char* what;
  } sizes[] = {
      {summary.planes, limits.planes, "planes"},
      {summary.vehicles, limits.vehicles, "vehicles"},
      {summary.ships, limits.ships, "ships"},
      {summary.static_blocks, limits.static_blocks, "static blocks"},
      {summary.logic_blocks, limits.logic_blocks, "logic blocks"},
      {summary.icons, limits.icons, "icons"},
  };
  for (const auto& size : sizes) {
    if (size.count > size.limit) {
      warnings.push_back(std::string(file) + ": warning: " + std::to_string(size.count) + " " + size.what +
                         ", more than the " + std::to_string(size.limit) + " a server carries well");
    }
  }
}

}  // namespace

MissionSummary summarise(const MissionTree& tree) {
  MissionSummary summary;
  for_each_block(tree.root(), [&](const MissionBlock& block, int) {
    const std::string_view type = block.type;
    if (type == "Plane") {
      if (block.field("Index")) ++summary.planes;
    } else if (type == "Vehicle" || type == "Train") {
      ++summary.vehicles;
    } else if (type == "Ship") {
      ++summary.ships;
    } else if (is_static_type(type)) {
      ++summary.static_blocks;
    } else if (type == "MCU_Icon") {
      ++summary.icons;
    } else if (type.starts_with("MCU_")) {
      ++summary.logic_blocks;
    }
  });
  return summary;
}

std::string CheckReport::summary_line(std::string_view mission_name) const {
  std::string line = std::string(mission_name) + ": ";
  if (summary) {
    line += std::to_string(summary->planes) + " planes, " + std::to_string(summary->vehicles) + " vehicles, " +
            std::to_string(summary->ships) + " ships, " + std::to_string(summary->static_blocks) +
            " static blocks, " + std::to_string(summary->logic_blocks) + " logic blocks, " +
            std::to_string(summary->icons) + " icons; ";
  } else {
    line += "not read into blocks; ";
  }
  if (problems.empty()) return line + "no problems";
  return line + std::to_string(problems.size()) + (problems.size() == 1 ? " problem" : " problems");
}

CheckReport check_mission(std::string_view mission_bytes, std::string_view mission_name,
                          std::optional<std::string_view> labels_bytes, std::string_view labels_name,
                          const CheckThresholds& thresholds) {
  CheckReport report;
  ReadResult<MissionTree> read = read_mission_in_place_or_fault(mission_bytes, mission_name);
  if (!read) report.problems.push_back(std::move(read.fault));
  std::optional<MissionTree>& tree = read.value;
  const std::size_t line_count = tree ? tree->line_count() : 1 + static_cast<std::size_t>(std::count(
                                                                     mission_bytes.begin(), mission_bytes.end(), '\n'));
  std::vector<std::string> header_problems;
  check_header_and_footer(mission_bytes, mission_name, line_count, header_problems);
  report.problems.insert(report.problems.begin(), header_problems.begin(), header_problems.end());
  const std::optional<LabelTable> labels = read_labels(labels_bytes, labels_name, report.problems);
  if (!tree) return report;

  GameRules rules(tree->source());
  ReferenceCheck references(*tree, report.problems, rules);
  references.run();
  if (labels) check_labels(references.label_fields(), tree->source(), *labels, labels_name, report.problems);
  rules.report(report.problems, report.notes);
  report.summary = summarise(*tree);
  warn_about_size(*report.summary, thresholds, mission_name, report.warnings);
  report.map_warnings = check_against_map(*tree, thresholds, report.warnings, report.notes);
  return report;
}

void print_check_report(const CheckReport& report, std::string_view mission_name, std::ostream& out) {
  // The lines quote the mission's own bytes: shown so that none steers the terminal.
  for (const std::string& problem : report.problems) out << shown_text(problem, 4096) << '\n';
  for (const std::string& warning : report.warnings) out << shown_text(warning, 4096) << '\n';
  for (const std::string& note : report.notes) out << shown_text(note, 4096) << '\n';
  out << shown_text(report.summary_line(mission_name), 4096) << '\n';
}

}  // namespace missiongen
