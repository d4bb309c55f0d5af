#include "settings/settings.h"

#include <algorithm>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "base/choice.h"
#include "base/generation_error.h"
#include "base/ini_lines.h"
#include "base/numbers.h"
#include "base/text.h"
#include "platform/platform.h"
#include "settings/settings_file.h"
#include "settings/settings_text.h"

namespace missiongen {
namespace {

// Percent references may nest this deep before the value counts as unreadable; this
// also ends reference cycles.
constexpr int max_reference_depth = 10;
// No setting needs more; references that multiply could otherwise fill the memory.
constexpr std::size_t longest_value = 1 << 20;

// The length of the reference "%(name)s" at the start of `text`, or 0 when none stands there.
std::size_t reference_length(std::string_view text) {
  if (!text.starts_with("%(")) return 0;
  const auto close = text.find(')', 2);
  if (close == std::string_view::npos || close == 2 || text.substr(close + 1, 1) != "s") return 0;
  return close + 2;
}

// `text` with each percent sign that belongs to no "%%" and no reference doubled: what the
// value should have said.
std::string percents_doubled(std::string_view text) {
  std::string doubled;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const std::size_t reference = reference_length(text.substr(at));
    if (text.substr(at, 2) == "%%" || reference > 0) {
      const std::size_t length = reference > 0 ? reference : 2;
      doubled += text.substr(at, length);
      at += length - 1;
      continue;
    }
    doubled += text[at];
    if (text[at] == '%') doubled += '%';
  }
  return doubled;
}

// What a percent sign at the start of `rest` that starts no reference says to the user: a
// Windows variable such as %ProgramFiles% is never expanded, a reference lacks its end, or
// a percent sign of its own is written twice.
std::string lone_percent_fault(std::string_view whole, std::string_view rest) {
  const auto end = rest.find('%', 1);
  const std::string_view name = rest.substr(1, end == std::string_view::npos ? 0 : end - 1);
  if (!name.empty() && name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_()") ==
                           std::string_view::npos) {
    return missiongen::quoted(rest.substr(0, end + 1)) +
           " is a Windows variable, which the settings do not expand: write the folder it stands for instead";
  }
  if (rest.starts_with("%(")) {
    return missiongen::quoted(rest.substr(0, rest.find_first_of(" \t%", 1))) +
           " is a reference without its end: write %(name)s for the value of setting name, or %% for a percent sign";
  }
  return "a % in a value must be written %%, as in " + missiongen::quoted(percents_doubled(whole));
}

std::string section_head(std::string_view section) { return "[" + std::string(section) + "]"; }

std::string setting_label(std::string_view key, std::string_view section) {
  return "setting " + missiongen::quoted(key) + " in section " + section_head(section);
}

// Settings values nest two levels deep at most; a far deeper one is a broken file, and
// following it would only exhaust the stack.
constexpr int deepest_json = 64;

// A value the JSON reader cannot take, said in the settings' terms: where it stops, the
// text up to there and what to look at, never the reader's own message.
std::string unreadable_json(const std::string& what, std::string_view text, const nlohmann::json::exception& error,
                            std::string_view hint) {
  std::string message = what + ": cannot be read";
  if (const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&error); parse && parse->byte > 0) {
    const std::size_t end = std::min<std::size_t>(parse->byte, text.size());
    constexpr std::size_t shown = 30;
    const std::size_t start = end > shown ? end - shown : 0;
    message += " at character " + std::to_string(end) + " (" + (start > 0 ? "..." : "") +
               std::string(text.substr(start, end - start)) + ")";
  }
  if (trimmed(text, ini_blanks).empty()) message = what + ": the value is empty";
  return message + "; " + std::string(hint.empty() ? "check its brackets, quotes and commas" : hint);
}

std::string too_deep(const std::string& what) { return what + ": nested deeper than " + std::to_string(deepest_json); }

// What to look at in a list or table that must be written with double quotes.
std::string_view double_quote_hint(std::string_view text) {
  return text.find('\'') != std::string_view::npos && text.find('"') == std::string_view::npos
             ? "write its texts in double quotes (\"A\"), not single ones"
             : std::string_view();
}

// Reads `text` into `out`; returns why it cannot, or an empty text. A value nested too
// deep is dropped as it is met, so that the reader never holds it.
std::string parse_json(std::string_view text, const std::string& what, nlohmann::ordered_json& out) {
  bool nested_too_deep = false;
  const auto limit_depth = [&](int depth, nlohmann::ordered_json::parse_event_t, nlohmann::ordered_json&) {
    if (depth > deepest_json) nested_too_deep = true;
    return !nested_too_deep;
  };
  try {
    out = nlohmann::ordered_json::parse(text, limit_depth);
  } catch (const nlohmann::ordered_json::exception& error) {  // the JSON library's only way to say a text is no JSON
    return nested_too_deep ? too_deep(what) : unreadable_json(what, text, error, double_quote_hint(text));
  }
  return nested_too_deep ? too_deep(what) : std::string();
}

// The entries of a JSON object (name, value) or array (null, element) in the order
// written, a repeated name included. The JSON library's ordered objects look names up one
// by one, which would make a list of many thousand entries take seconds; the entries are
// taken from the parser as they come instead, into a document whose names are sorted.
struct TopLevelEntries {
  enum Kind { other, object, array } kind = other;
  std::vector<std::pair<nlohmann::ordered_json, nlohmann::ordered_json>> entries;
};

// Reads the entries of `text` into `out`; returns why it cannot, or an empty text.
std::string parse_entries(std::string_view text, const std::string& what, std::string_view hint,
                          TopLevelEntries& out) {
  using Event = nlohmann::json::parse_event_t;
  bool nested_too_deep = false;
  nlohmann::ordered_json name;
  const auto take = [&](int depth, Event event, nlohmann::json& parsed) {
    if (depth == 0) {
      if (event == Event::object_start) out.kind = TopLevelEntries::object;
      if (event == Event::array_start) out.kind = TopLevelEntries::array;
      return true;
    }
    if (depth > deepest_json) nested_too_deep = true;
    if (nested_too_deep) return false;
    if (depth != 1) return true;
    if (event == Event::key) {
      name = parsed;
      return true;
    }
    if (event == Event::value || event == Event::object_end || event == Event::array_end) {
      out.entries.emplace_back(name, nlohmann::ordered_json(parsed));
      return false;  // taken; the document need not keep it
    }
    return true;
  };
  try {
    [[maybe_unused]] const auto document = nlohmann::json::parse(text, take);
  } catch (const nlohmann::json::exception& error) {  // the JSON library's only way to say a text is no JSON
    return nested_too_deep ? too_deep(what) : unreadable_json(what, text, error, hint);
  }
  return nested_too_deep ? too_deep(what) : std::string();
}

}  // namespace

SettingsReading Settings::read(std::string_view bytes, std::string_view file_name) {
  const std::string decoded = decode_settings_text(bytes);
  Settings settings;
  settings.file_name_ = file_name;
  const auto fault = [&](const IniItem& item, const std::string& what) {
    return SettingsReading{std::nullopt,
                           std::string(file_name) + ", line " + std::to_string(item.line) + ": " + what};
  };

  Section* section = nullptr;
  std::string section_name;
  IniScanner lines(decoded);
  while (std::optional<IniItem> item = lines.next()) {
    if (item->kind == IniItem::Kind::section) {
      section_name = item->name;
      const auto [place, added] = settings.sections_.try_emplace(section_name);
      if (!added) return fault(*item, "section " + section_head(section_name) + " given twice");
      section = &place->second;
      continue;
    }
    if (item->kind == IniItem::Kind::unreadable) {
      return fault(*item, "neither a section head nor a key line: " + missiongen::quoted(item->written));
    }
    if (section == nullptr) {
      return fault(*item, "key " + missiongen::quoted(item->name) + " stands before the first section head");
    }
    std::string key = ascii_lowered(item->name);
    if (key.empty()) {
      return fault(*item, "key line without a key name: " + missiongen::quoted(item->written));
    }
    const auto [place, added] = section->values.try_emplace(key, std::move(item->value));
    if (!added) {
      return fault(*item, "key " + missiongen::quoted(key) + " given twice in section " + section_head(section_name));
    }
  }
  return {std::move(settings), {}};
}

Settings Settings::parse(std::string_view bytes, std::string_view file_name) {
  SettingsReading reading = read(bytes, file_name);
  if (!reading.settings) throw GenerationError(reading.fault);
  return std::move(*reading.settings);
}

Settings Settings::load(const std::filesystem::path& file, bool named_by_option) {
  return parse(read_settings_file(file, named_by_option), utf8_text(file));
}

bool Settings::has_section(std::string_view section) const { return sections_.find(section) != sections_.end(); }

bool Settings::writes(std::string_view section, std::string_view key) const {
  const auto found = sections_.find(section);
  if (found == sections_.end()) return false;
  return found->second.values.contains(ascii_lowered(key));
}

const std::string* Settings::raw(std::string_view section, std::string_view key) const {
  for (const std::string_view name : {section, default_section}) {
    const auto found = sections_.find(name);
    if (found == sections_.end()) continue;
    const auto value = found->second.values.find(key);
    if (value != found->second.values.end()) return &value->second;
  }
  return nullptr;
}

std::string Settings::interpolate(std::string_view section, std::string_view key, std::string_view rest,
                                  std::string& out, int depth) const {
  if (depth > max_reference_depth) {
    return setting_label(key, section) + ": percent references nested deeper than " +
           std::to_string(max_reference_depth) + " levels";
  }
  const std::string_view whole = rest;
  while (!rest.empty()) {
    const auto percent = rest.find('%');
    out.append(rest.substr(0, percent));
    if (percent == std::string_view::npos) return {};
    rest.remove_prefix(percent);
    if (rest.starts_with("%%")) {
      out += '%';
      rest.remove_prefix(2);
      continue;
    }
    const std::size_t reference = reference_length(rest);
    if (reference == 0) return setting_label(key, section) + ": " + lone_percent_fault(whole, rest);
    const std::size_t close = reference - 2;
    const std::string name = ascii_lowered(rest.substr(2, close - 2));
    const std::string* value = raw(section, name);
    if (value == nullptr) {
      return setting_label(key, section) + ": " + missiongen::quoted(rest.substr(0, close + 2)) +
             " names no setting of the section or DEFAULT";
    }
    rest.remove_prefix(close + 2);
    if (value->find('%') == std::string::npos) {
      out += *value;
    } else if (std::string fault = interpolate(section, key, *value, out, depth + 1); !fault.empty()) {
      return fault;
    }
    // References within references multiply; a value no settings file needs stops here.
    if (out.size() > longest_value) {
      return setting_label(key, section) + ": its references expand beyond " + std::to_string(longest_value) +
             " characters";
    }
  }
  return {};
}

std::string Settings::resolve(std::string_view section, std::string_view key, std::string& out) const {
  if (section != default_section && !has_section(section)) {
    return "section " + section_head(section) + " missing from " + file_name_ + " (reading " +
           missiongen::quoted(key) + ")";
  }
  const std::string* value = raw(section, ascii_lowered(key));
  if (value == nullptr) return "setting " + missiongen::quoted(key) + " missing in section " + section_head(section);
  out.reserve(value->size());
  return interpolate(section, key, *value, out, 1);
}

std::string Settings::text(std::string_view section, std::string_view key) const {
  std::string value;
  if (std::string fault = resolve(section, key, value); !fault.empty()) throw GenerationError(fault);
  return value;
}

std::optional<std::string> Settings::find_text(std::string_view section, std::string_view key) const {
  std::string value;
  if (!resolve(section, key, value).empty()) return std::nullopt;
  return value;
}

std::size_t Settings::choice(std::string_view section, std::string_view key,
                             const std::vector<std::string_view>& accepted) const {
  return choose_value(text(section, key), accepted, setting_label(key, section));
}

bool Settings::strict_flag(std::string_view section, std::string_view key, std::string_view off,
                           std::string_view on) const {
  return choice(section, key, {off, on}) == 1;
}

bool Settings::loose_flag(std::string_view section, std::string_view key) const {
  return text(section, key) == "True";
}

long long Settings::integer(std::string_view section, std::string_view key) const {
  return parse_int(text(section, key), setting_label(key, section));
}

std::optional<long long> Settings::find_integer(std::string_view section, std::string_view key) const {
  const std::optional<std::string> value = find_text(section, key);
  return value ? read_int(*value) : std::nullopt;
}

namespace {

// JSON text for messages, whatever bytes its strings hold.
std::string printable(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// A plane id as the stages look it up. Ids are not checked here: one that is no PLANES
// row stops the run only in the stage that uses it, and unused lists may hold anything.
std::string id_text(const nlohmann::ordered_json& plane_id) {
  return plane_id.is_string() ? plane_id.get<std::string>() : printable(plane_id);
}

// Labels that compare equal as JSON values get the same key: numbers by value (1 and 1.0
// are one label), everything else by kind and text.
std::string label_key(const nlohmann::ordered_json& label) {
  if (label.is_number()) return "n" + printable(nlohmann::ordered_json(label.get<double>()));
  return (label.is_string() ? "s" : "o") + (label.is_string() ? label.get<std::string>() : printable(label));
}

}  // namespace

std::string Settings::read_aircraft_list(std::string_view section, std::string_view key,
                                        std::vector<std::string>& plane_ids) const {
  const std::string what = setting_label(key, section);
  const auto fault = [&](const std::string& why) {
    return what + ": not an aircraft list of label: plane id pairs (" + why + ")";
  };
  std::string written;
  if (std::string unread = resolve(section, key, written); !unread.empty()) return unread;
  // Single quotes become double ones, so a double quote in a name ends it early.
  const std::string_view hint =
      written.find('"') != std::string::npos
          ? "a label or plane id holds a double quote (\"), which the list cannot carry; leave it out"
          : std::string_view("write it as {'label': 'plane id', ...} and check its braces, quotes and commas");
  TopLevelEntries list;
  if (std::string unread = parse_entries(replace_all(written, "'", "\""), what, hint, list); !unread.empty()) {
    return unread;
  }

  std::unordered_map<std::string, std::size_t> places;  // label key -> place in plane_ids
  const auto add = [&](const nlohmann::ordered_json& label, const nlohmann::ordered_json& plane_id) {
    if (label.is_structured()) return fault("label " + printable(label) + " is not a single value");
    // A repeated label keeps its first place and takes the last id.
    const auto [place, added] = places.try_emplace(label_key(label), plane_ids.size());
    if (added) {
      plane_ids.push_back(id_text(plane_id));
    } else {
      plane_ids[place->second] = id_text(plane_id);
    }
    return std::string();
  };
  if (list.kind == TopLevelEntries::object) {
    for (const auto& [label, plane_id] : list.entries) {
      if (std::string unread = add(label, plane_id); !unread.empty()) return unread;
    }
  } else if (list.kind == TopLevelEntries::array) {
    for (const auto& entry : list.entries) {
      const auto& pair = entry.second;
      if (!pair.is_array() || pair.size() != 2) return fault(printable(pair) + " is not a [label, plane id] pair");
      if (std::string unread = add(pair[0], pair[1]); !unread.empty()) return unread;
    }
  } else {
    return fault("neither an object nor an array");
  }
  return {};
}

std::vector<std::string> Settings::aircraft_list(std::string_view section, std::string_view key) const {
  std::vector<std::string> plane_ids;
  if (std::string fault = read_aircraft_list(section, key, plane_ids); !fault.empty()) throw GenerationError(fault);
  return plane_ids;
}

std::optional<std::vector<std::string>> Settings::find_aircraft_list(std::string_view section,
                                                                     std::string_view key) const {
  std::vector<std::string> plane_ids;
  if (!read_aircraft_list(section, key, plane_ids).empty()) return std::nullopt;
  return plane_ids;
}

std::vector<std::string_view> Settings::section_names() const {
  std::vector<std::string_view> names;
  for (const auto& [name, section] : sections_) names.push_back(name);
  return names;
}

std::vector<Settings::WrittenKey> Settings::written_keys() const {
  std::vector<WrittenKey> keys;
  for (const auto& [name, section] : sections_) {
    for (const auto& [key, value] : section.values) keys.push_back({name, key, value});
  }
  return keys;
}

void Settings::replace(std::string_view section, std::string_view key, std::string value) {
  sections_[std::string(section)].values[ascii_lowered(key)] = std::move(value);
}

std::string Settings::read_text_table(std::string_view section, std::string_view key, TextTable& texts) const {
  std::string written;
  if (std::string unread = resolve(section, key, written); !unread.empty()) return unread;
  nlohmann::ordered_json table;
  if (std::string unread = parse_json(written, setting_label(key, section), table); !unread.empty()) return unread;
  if (!table.is_object()) return {};
  for (const auto& [name, value] : table.items()) {
    if (value.is_string()) texts.insert_or_assign(name, value.get<std::string>());
  }
  return {};
}

Settings::TextTable Settings::text_table(std::string_view section, std::string_view key) const {
  TextTable texts;
  if (std::string fault = read_text_table(section, key, texts); !fault.empty()) throw GenerationError(fault);
  return texts;
}

std::optional<Settings::TextTable> Settings::find_text_table(std::string_view section, std::string_view key) const {
  TextTable texts;
  if (!read_text_table(section, key, texts).empty()) return std::nullopt;
  return texts;
}

std::string Settings::read_text_list(std::string_view section, std::string_view key, std::string_view things,
                                     std::string_view thing, std::vector<std::string>& texts) const {
  std::string written;
  if (std::string unread = resolve(section, key, written); !unread.empty()) return unread;
  nlohmann::ordered_json list;
  if (std::string unread = parse_json(written, setting_label(key, section), list); !unread.empty()) return unread;
  if (!list.is_array()) return setting_label(key, section) + " is not a list of " + std::string(things);
  for (const auto& element : list) {
    if (!element.is_string()) {
      return setting_label(key, section) + " holds " + printable(element) + ", which is not " + std::string(thing);
    }
    texts.push_back(element.get<std::string>());
  }
  return {};
}

std::vector<std::string> Settings::text_list(std::string_view section, std::string_view key, std::string_view things,
                                             std::string_view thing) const {
  std::vector<std::string> texts;
  if (std::string fault = read_text_list(section, key, things, thing, texts); !fault.empty()) {
    throw GenerationError(fault);
  }
  return texts;
}

std::optional<std::vector<std::string>> Settings::find_text_list(std::string_view section,
                                                                 std::string_view key) const {
  std::vector<std::string> texts;
  if (!read_text_list(section, key, {}, {}, texts).empty()) return std::nullopt;
  return texts;
}

}  // namespace missiongen
