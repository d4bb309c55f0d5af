/*
 * Checks a mission text together with its labels file and gathers the findings as ready-made
 * message lines, sorted into problems, warnings and notes. The text is walked twice: a finished
 * survey already knows each Index and the text's first and last lines, and a second walk then
 * hands over the blocks one by one, so a reference can be resolved even when its target stands
 * further down. For each block the reference check runs first and fills a record of first fields,
 * which the counting and the map check read afterwards. Each part collects its findings in its own
 * list, and the lists are joined at the end in a fixed order. A text the survey finds faulty gets
 * no block checks and no summary.
 */
#include "review/mission_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <unordered_map>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/read_result.h"
#include "base/shown_text.h"
#include "base/text.h"
#include "mission_model/label_table.h"
#include "mission_model/mission_tree.h"
#include "mission_text/text_encoding.h"
#include "review/first_fields.h"
#include "review/game_rules.h"
#include "review/map_layout.h"
#include "review/block_walk.h"
#include "review/map_warnings.h"
#include "review/markup_text.h"
#include "review/mission_map.h"
#include "review/mission_survey.h"

namespace missiongen {
namespace {

// Compared for exact equality once the line end is removed, so even an extra blank makes the first
// line wrong. The messages quote it too.
constexpr std::string_view version_line = "# Mission File Version = 1.0;";
constexpr std::string_view end_line = "# end of file";

// Fields that name one object by its Index; 0 and negative values name none.
constexpr std::string_view single_references[] = {"LinkTrId", "MisObjID", "TarId", "CmdId", "FirstId", "SecondId"};
// Fields that hold label numbers.
constexpr std::string_view label_references[] = {"LCName", "LCDesc", "LCText", "LCAuthor"};

std::string at(std::string_view file, std::size_t line) {
  return std::string(file) + ":" + std::to_string(line) + ": ";
}

// Names a block in a message by its type and the text of its Index, such as "Bridge 17". A block
// without an Index is named by its type alone.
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

// Moves the elements over, so `from` keeps its length but its elements must not be read
// afterwards.
template <class T>
void append(std::vector<T>& to, std::vector<T>& from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

// The same wording for a block that a reference points to. That block is not at hand during the
// walk, so its type and Index come from the survey's record.
std::string describe(const MissionSurvey& survey, const IndexedBlock& block) {
  return std::string(survey.type_name(block)) + ' ' + std::string(survey.index_text(block));
}

// The checks of one block at a time, over the Indexes the survey found: the references and
// positions of its fields, the labels they name, and the game's rules, which it feeds.
class ReferenceCheck {
 public:
  // Keeps references, views and pointers to everything it is given, so all of it must outlive this
  // object. `repeated_` points into the label table's own list of repeats, which must not change
  // meanwhile; try_emplace keeps the first entry when a number appears there again.
  ReferenceCheck(const MissionSurvey& survey, std::string_view file, const LabelTable* labels,
                 std::string_view labels_name, GameRules& rules)
      : survey_(survey), file_(file), labels_(labels), labels_name_(labels_name), rules_(rules) {
    if (labels_) {
      for (const RepeatedLabel& label : labels_->repeats) repeated_.try_emplace(label.number, &label);
    }
  }

  // One walk over the block's fields, a large mission has millions of them: it also
  // gathers the first fields the other rules look up (`first`).
  void check_block(const MissionBlock& block, FirstFields& first) {
    // The rules get the address of `first` while it is still empty. The loop below fills it, so it
    // describes the whole block only by the time end_block is called.
    rules_.begin_block(block, &first);
    for (const MissionField& field : block.fields()) {
      // Comes before the rules see the field, so that `first` already covers the current field
      // when they look at it.
      first.take(field);
      rules_.take(field);
      // Every key the references read has 5 to 8 letters; most fields have none of them.
      if (field.key.size() < 5 || field.key.size() > 8) continue;
      // A key added here or to the tables above must also pass the length test: "TarId" has 5
      // letters and "LinkTrId" has 8, the two ends of the range.
      if (field.key == "Targets" || field.key == "Objects") {
        check_list(block, field);
      } else if (std::ranges::find(single_references, field.key) != std::end(single_references)) {
        check_single(block, field);
      } else if (std::ranges::find(label_references, field.key) != std::end(label_references)) {
        check_label(block, field);
      }
    }
    rules_.end_block();
    // Needs both the Index and the MisObjID, which may stand in either order, so it waits until
    // all fields are gathered.
    if (block.type == "MCU_TR_Entity") check_entity_link(block, first);
    // A position's fields, each checked where it is first given.
    check_position(block, first.x, first.x_number);
    check_position(block, first.y, first.y_number);
    check_position(block, first.z, first.z_number);
  }

  // The problems of the references and positions, block by block in the order of the text.
  [[nodiscard]] std::vector<std::string>& problems() { return problems_; }
  // The problems of the label numbers, likewise.
  [[nodiscard]] std::vector<std::string>& label_problems() { return label_problems_; }

 private:
  // `number` is the field's value as read_double reads it.
  void check_position(const MissionBlock& block, const std::optional<MissionField>& field,
                      const std::optional<double>& number) {
    // A block that does not give this coordinate is no problem.
    if (!field) return;
    if (!number) {
      // The value is read a second time only to get the wording of the fault, which `number` does
      // not carry.
      problems_.push_back(std::move(read_field_number(*field, file_).fault));
      return;
    }
    const double value = *number;
    // The test for a finite value is needed for NaN, which compares false with any limit and would
    // pass the second test.
    if (!std::isfinite(value) || std::abs(value) > farthest_coordinate) {
      problems_.push_back(at(file_, field->line) + std::string(field->key) + " " + shown_text(field->value, 64) +
                          " of " + describe(block) + " lies on no map (farther than 10,000 km from its origin)");
    }
  }

  // Checks a field that holds several Indexes. A list that cannot be read gives one fault and goes
  // no further, neither to the rules nor to the lookup.
  void check_list(const MissionBlock& block, const MissionField& field) {
    ReadResult<std::vector<long long>> list = read_field_index_list(field, file_);
    if (!list) {
      problems_.push_back(std::move(list.fault));
      return;
    }
    const std::vector<long long>& numbers = *list.value;
    // The rules receive the whole list, including the zero and negative numbers that the loop
    // below skips.
    rules_.take_list(field, numbers);
    for (long long number : numbers) {
      if (number <= 0) continue;
      // Targets may name a block of any type that has an Index, while Objects is limited to the
      // two types tested below.
      const IndexedBlock* target = survey_.find(number);
      if (!target) {
        problems_.push_back(at(file_, field.line) + std::string(field.key) + " of " + describe(block) + " names " +
                            std::to_string(number) + ", which is no Index");
      } else if (field.key == "Objects" && survey_.type_name(*target) != "MCU_TR_Entity" &&
                 survey_.type_name(*target) != "MCU_TR_ComplexTrigger") {
        problems_.push_back(at(file_, field.line) + "Objects of " + describe(block) + " names " +
                            describe(survey_, *target) +
                            ", which is neither an entity (MCU_TR_Entity) nor a complex trigger");
      }
    }
  }

  // Checks a field that holds one Index. An unreadable value is reported by read_integer, and a
  // value of 0 or less is accepted here as naming nothing.
  void check_single(const MissionBlock& block, const MissionField& field) {
    const std::optional<long long> number = read_integer(field);
    if (number && *number > 0 && !survey_.find(*number)) {
      problems_.push_back(at(file_, field.line) + std::string(field.key) + " of " + describe(block) + " names " +
                          std::to_string(*number) + ", which is no Index");
    }
  }

  // An entity stands for one object: its MisObjID names the object, whose LinkTrId names
  // the entity back.
  void check_entity_link(const MissionBlock& entity, const FirstFields& first) {
    const std::optional<MissionField>& index = first.index;
    const std::optional<MissionField>& object_field = first.object;
    if (!index || !object_field) return;
    // An unreadable MisObjID is passed over silently, since check_single has already reported it
    // during the field loop.
    const std::optional<long long> object_number = read_int(object_field->value);
    if (!object_number) return;
    const IndexedBlock* object = *object_number > 0 ? survey_.find(*object_number) : nullptr;
    if (!object) {
      // check_single lets 0 and negative values pass, but an entity has to stand for something, so
      // MisObjID = 0 is reported here.
      if (*object_number <= 0) {
        problems_.push_back(at(file_, object_field->line) + describe(entity) + " stands for no object (MisObjID " +
                            std::string(object_field->value) + ")");
      }
      return;  // a dangling MisObjID is reported with the other references
    }
    const std::optional<std::string_view> link = survey_.link_text(*object);
    // For an entity with Index 12 and MisObjID 7, block 7 must have LinkTrId 12. The two are
    // compared as numbers; a LinkTrId that cannot be read gives an empty optional, which differs
    // from any readable Index.
    if (!link || read_int(*link) != read_int(index->value)) {
      problems_.push_back(at(file_, object_field->line) + describe(entity) + " stands for " + describe(survey_, *object) +
                          (link ? ", whose LinkTrId " + std::string(*link) + " does not name it back"
                                : ", which has no LinkTrId naming it back"));
    }
  }

  void check_label(const MissionBlock& block, const MissionField& field) {
    // Without a readable labels file each number would seem to be missing, so the check is left
    // out; read_labels has already reported the reason.
    if (!labels_) return;
    // Read here and not through read_integer, so that a fault lands among the label problems and
    // not among those of the references.
    ReadResult<long long> read = read_field_integer(field, file_);
    if (!read) {
      label_problems_.push_back(std::move(read.fault));
      return;
    }
    const long long number = *read.value;
    // A negative number is not reported as missing. A number that passes this test is then looked
    // up among the repeated ones, so a field gets at most one of the two messages.
    if (number >= 0 && !labels_->find(number)) {
      label_problems_.push_back(at(file_, field.line) + std::string(field.key) + " " + std::to_string(number) + " of " +
                                describe(block) + " has no line in " + std::string(labels_name_));
    } else if (const auto twice = repeated_.find(number); twice != repeated_.end()) {
      label_problems_.push_back(at(file_, field.line) + std::string(field.key) + " " + std::to_string(number) + " of " +
                                describe(block) + " names a label that " + std::string(labels_name_) +
                                " gives twice (lines " + std::to_string(twice->second->first.line) + " and " +
                                std::to_string(twice->second->repeat.line) + ")");
    }
  }

  // The field's integer; an unreadable value is reported once, where it is first read.
  std::optional<long long> read_integer(const MissionField& field) {
    ReadResult<long long> number = read_field_integer(field, file_);
    if (!number) problems_.push_back(std::move(number.fault));
    return number.value;
  }

  const MissionSurvey& survey_;
  std::string_view file_;
  // Null when there is no usable labels file; the label checks are then off.
  const LabelTable* labels_;
  std::string_view labels_name_;
  GameRules& rules_;
  std::unordered_map<long long, const RepeatedLabel*> repeated_;
  std::vector<std::string> problems_;
  // Kept apart from `problems_` because the report places these after the labels file's own
  // repeats.
  std::vector<std::string> label_problems_;
};

// Judges the first and last lines of the text. Both views are copies, so trimming them changes
// nothing for the caller.
void check_header_and_footer(std::string_view first, std::string_view last, std::string_view file,
                             std::size_t line_count, std::vector<std::string>& problems) {
  // Removes the CR that is left over from a CR LF line end, so that any CR still found below
  // stands inside the line.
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
  // Up to two CRs are dropped, so a last line of "# end of file" followed by CR CR is still
  // accepted.
  if (last.ends_with('\r')) last.remove_suffix(1);
  if (last.ends_with('\r')) last.remove_suffix(1);
  if (last != end_line) {
    problems.push_back(at(file, line_count) + "the file does not end with " + std::string(end_line));
  }
}

// A label's text as a message shows it: quoted, and cut where a long one would bury the message.
std::string shown_label(std::string_view text) {
  constexpr std::size_t longest = 60;
  if (text.size() <= longest) return quoted(text);
  // `cut` counts bytes, and text[60] exists because the text is longer than 60. If a two-byte
  // character fills bytes 59 and 60, text[60] is a continuation byte, so the loop steps back to 59
  // and the character is left out whole.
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

// The labels file as the simulator reads it: UTF-16 little-endian with the mark FF FE.
std::optional<LabelTable> read_labels(std::optional<std::string_view> bytes, std::string_view labels_name,
                                      std::vector<std::string>& problems) {
  // A missing labels file counts as a problem. This and each later failure adds one line and
  // returns nothing, which tells the caller to skip the label checks.
  if (!bytes) {
    problems.push_back(std::string(labels_name) + ": there is no labels file beside the mission");
    return std::nullopt;
  }
  // The size is tested first, so an empty or one-byte file is never indexed past its end.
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
  // A label with such a character is reported but stays in the table, so fields that name its
  // number are not reported as dangling as well.
  for (const auto& [number, line] : table.value->lines) {
    if (!is_xml_text(line.text)) {
      problems.push_back(at(labels_name, line.line) + "label " + std::to_string(number) +
                         " holds a character that is no text (a control character, a lone surrogate, U+FFFE or "
                         "U+FFFF): the briefing cannot show it");
    }
  }
  // The explicit move is needed because a member of a local variable would otherwise be copied on
  // return, and the table can be large.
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
    // The limit itself still passes: with the default of 100 planes, 100 give no line and 101 give
    // one.
    if (size.count > size.limit) {
      warnings.push_back(std::string(file) + ": warning: " + std::to_string(size.count) + " " + size.what +
                         ", more than the " + std::to_string(size.limit) + " a server carries well");
    }
  }
}

}  // namespace

// Adds one block to the counter its type belongs to; a block of any other type is not counted.
// `has_index` matters for planes alone, so callers may pass anything for other types.
void count_block(MissionSummary& summary, const MissionBlock& block, bool has_index) {
  const std::string_view type = block.type;
  if (type == "Plane") {
    if (has_index) ++summary.planes;
  } else if (type == "Vehicle" || type == "Train") {
    ++summary.vehicles;
  } else if (type == "Ship") {
    ++summary.ships;
  } else if (is_static_type(type)) {
    ++summary.static_blocks;
  } else if (type == "MCU_Icon") {
    // Has to come before the prefix test below, which an icon's type matches too; in the other
    // order icons would be counted as logic blocks.
    ++summary.icons;
  } else if (type.starts_with("MCU_")) {
    ++summary.logic_blocks;
  }
}

MissionSummary summarise(const MissionTree& tree) {
  MissionSummary summary;
  for_each_block(tree.root(), [&](const MissionBlock& block, int) {
    // The type is tested first, so the search for an Index field is made for planes alone.
    count_block(summary, block, block.type == "Plane" && block.field("Index"));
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
  // Only problems decide this ending. A report with warnings or notes but no problems still says
  // "no problems".
  if (problems.empty()) return line + "no problems";
  return line + std::to_string(problems.size()) + (problems.size() == 1 ? " problem" : " problems");
}

CheckReport check_surveyed_mission(const MissionSurvey& survey, const MissionTextPieces& pieces,
                                   std::string_view mission_name, std::optional<std::string_view> labels_bytes,
                                   std::string_view labels_name, const CheckThresholds& thresholds) {
  CheckReport report;
  check_header_and_footer(survey.first_line(), survey.last_line(), mission_name, survey.line_count(),
                          report.problems);
  if (!survey.fault().empty()) report.problems.push_back(survey.fault());
  // The labels file is read even when the survey has a fault, so its own problems are reported in
  // the same run. Only then does the function return early, with the summary left empty.
  const std::optional<LabelTable> labels = read_labels(labels_bytes, labels_name, report.problems);
  if (!survey.fault().empty()) return report;

  for (const auto& [line, problem] : survey.index_problems()) report.problems.push_back(problem);
  // The map's names are the Options block's, read before the blocks they judge.
  std::optional<MissionTree> options;
  // A line number of 0 means the survey found no Options block.
  if (survey.options_line() != 0) {
    // Only the value is kept and a fault is dropped; `options` is then empty and the map check
    // starts with default names.
    options = std::move(read_mission_in_place_or_fault(survey.options_text(), mission_name, survey.options_line()).value);
  }
  const MissionMapNames names = options ? mission_map_names(*options) : MissionMapNames{};
  std::vector<std::string> map_warnings, map_notes;
  // Declared after `names` and the two lists it writes to, so it is destroyed before them, as
  // MapWarnings requires of `names`.
  MapWarnings map(names, mission_name, thresholds, map_warnings, map_notes);
  GameRules rules(mission_name);
  ReferenceCheck references(survey, mission_name, labels ? &*labels : nullptr, labels_name, rules);
  MissionSummary summary;
  BlockWalk walk(survey, mission_name, [&](const MissionBlock& block) {
    // A new record for each block; one carried over would show the fields of an earlier block as
    // this one's.
    FirstFields first;
    // Must run first: it fills `first`, from which the count takes the plane's Index and the map
    // check its fields.
    references.check_block(block, first);
    count_block(summary, block, first.index.has_value());
    map.take(block, first);
  });
  const std::string again = pieces([&](std::string_view piece) { walk.take(piece); });
  walk.finish();
  // The survey passed this text without a fault, so a fault now means the two walks saw different
  // texts and their findings cannot be combined. The reader's reason is preferred, as a text cut
  // short may cause the walk's fault by itself.
  if (!again.empty() || !walk.fault().empty()) {
    throw GenerationError(again.empty() ? walk.fault() : again);  // the file changed while it was checked
  }

  append(report.problems, references.problems());
  // The repeats in the labels file come first, then the mission's fields that name a missing or
  // repeated label.
  if (labels) {
    check_repeated_labels(*labels, labels_name, report.problems);
    append(report.problems, references.label_problems());
  }
  // Called only after the walk, when the rules have been fed every block.
  rules.report(report.problems, report.notes);
  append(report.notes, map_notes);
  report.summary = summary;
  warn_about_size(summary, thresholds, mission_name, report.warnings);
  // Both kinds of warning end up in one list, sizes first, so this count tells how many entries at
  // its end come from the map.
  report.map_warnings = map.count();
  append(report.warnings, map_warnings);
  return report;
}

CheckReport check_mission(std::string_view mission_bytes, std::string_view mission_name,
                          std::optional<std::string_view> labels_bytes, std::string_view labels_name,
                          const CheckThresholds& thresholds) {
  // Hands over the whole text as a single piece and returns "", since a text in memory cannot fail
  // to be read. It holds `mission_bytes` by reference and can be called again, as both walks need.
  const MissionTextPieces whole = [&](const std::function<void(std::string_view)>& take) {
    take(mission_bytes);
    return std::string();
  };
  MissionSurvey survey(mission_name);
  (void)whole([&](std::string_view piece) { survey.take(piece); });
  // The survey must be finished before it is passed on, because the second walk looks up Indexes
  // in it.
  survey.finish();
  return check_surveyed_mission(survey, whole, mission_name, labels_bytes, labels_name, thresholds);
}

void print_check_report(const CheckReport& report, std::string_view mission_name, std::ostream& out) {
  // The lines quote the mission's own bytes: shown so that none steers the terminal.
  for (const std::string& problem : report.problems) out << shown_text(problem, 4096) << '\n';
  for (const std::string& warning : report.warnings) out << shown_text(warning, 4096) << '\n';
  for (const std::string& note : report.notes) out << shown_text(note, 4096) << '\n';
  // The summary gets the same treatment because it starts with the mission's name; the line end is
  // added outside shown_text, so it is written as it is.
  out << shown_text(report.summary_line(mission_name), 4096) << '\n';
}

}  // namespace missiongen
