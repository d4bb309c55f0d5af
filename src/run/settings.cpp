/*
 * Turns the bytes of a settings file into sections of key and value strings and answers typed
 * lookups on them. parse builds the store and checks only its layout; percent references, accepted
 * words, integers and JSON are checked when a key is asked for. The typed readers go through text,
 * which demands the section, finds the raw value with default_section as fallback and expands its
 * references. Lookups leave the store unchanged, so they may come in any order once parse or load
 * has returned.
 */
#include "run/settings.h"

#include <fstream>
#include <iterator>

#include "mission_text/numbers.h"
#include "run/generation_error.h"
#include "run/platform.h"
#include "run/settings_text.h"

namespace missiongen {
namespace {

// CR counts as a blank, so a line that ends in CR LF loses its CR when stripped.
constexpr std::string_view blanks = " \t\v\f\r";
// Percent references may nest this deep before the value counts as unreadable; this
// also ends reference cycles.
constexpr int max_reference_depth = 10;
// No setting needs more; references that multiply could otherwise fill the memory.
constexpr std::size_t longest_value = 1 << 20;

std::string_view strip(std::string_view text) {
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// Changes ASCII letters only, whatever the locale. parse stores keys in this form, so each lookup
// must lower its key the same way.
std::string lower(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

std::string section_head(std::string_view section) { return "[" + std::string(section) + "]"; }

std::string setting_label(std::string_view key, std::string_view section) {
  return "setting " + missiongen::quoted(key) + " in section " + section_head(section);
}

// Compares exactly, case included, and returns the position in `accepted`, so callers depend on
// the order of their list.
std::size_t choose_value(std::string_view value, const std::vector<std::string_view>& accepted,
                         const std::string& what) {
  for (std::size_t i = 0; i < accepted.size(); ++i) {
    if (accepted[i] == value) return i;
  }
  std::string message = what + ": " + missiongen::quoted(value) + " is not one of ";
  for (std::size_t i = 0; i < accepted.size(); ++i) {
    if (i > 0) message += ", ";
    message += missiongen::quoted(accepted[i]);
  }
  throw GenerationError(message);
}

// Settings values nest two levels deep at most; a far deeper one is a broken file, and
// following it would only exhaust the stack.
constexpr int deepest_json = 64;

nlohmann::ordered_json parse_json(std::string_view text, const std::string& what) {
  // The parser passes depth 0 for the outermost value. A number inside 64 arrays arrives with
  // depth 64 and passes, inside 65 it throws. Returning true keeps the element; false would drop
  // it.
  const auto limit_depth = [&](int depth, nlohmann::ordered_json::parse_event_t, nlohmann::ordered_json&) {
    if (depth > deepest_json) throw GenerationError(what + ": nested deeper than " + std::to_string(deepest_json));
    return true;
  };
  try {
    return nlohmann::ordered_json::parse(text, limit_depth);
  } catch (const nlohmann::ordered_json::exception& error) {
    throw GenerationError(what + ": not valid JSON (" + error.what() + ")");
  }
}

}  // namespace

// Goes line by line and carries over the open section, the value that may still continue and the
// indent of its key. A section or key given twice throws, so nothing is silently overwritten or
// merged.
Settings Settings::parse(std::string_view bytes, std::string_view file_name) {
  const std::string decoded = decode_settings_text(bytes);
  const std::string_view text = decoded;
  Settings settings;
  settings.file_name_ = file_name;
  const auto fault = [&](std::size_t line_number, const std::string& what) {
    return GenerationError(std::string(file_name) + ", line " + std::to_string(line_number) + ": " + what);
  };

  Section* section = nullptr;
  std::string section_name;
  std::string* value = nullptr;  // the value that deeper indented lines continue
  std::size_t key_indent = 0;
  std::size_t pending_empty_lines = 0;  // kept only if a continuation line follows
  std::size_t line_number = 0;
  for (std::size_t start = 0; start < text.size();) {
    auto end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;

    const std::string_view stripped = strip(line);
    if (stripped.empty()) {
      if (value != nullptr) ++pending_empty_lines;
      continue;
    }
    // Stands before the continuation test, so a comment line inside a multi-line value is left out
    // instead of being joined to it.
    if (stripped.front() == '#' || stripped.front() == ';') continue;  // does not end a value
    const std::size_t indent = line.find_first_not_of(blanks);
    // Indent is counted in characters, a tab as one. With the key at column 0, an empty line and
    // then "  b" append two line breaks and "b". As this test precedes the section and key tests,
    // a deeper indented "[x]" or "k = v" is value text too.
    if (value != nullptr && indent > key_indent) {
      value->append(pending_empty_lines + 1, '\n');
      value->append(stripped);
      pending_empty_lines = 0;
      continue;
    }
    value = nullptr;
    pending_empty_lines = 0;

    if (stripped.size() >= 3 && stripped.front() == '[' && stripped.back() == ']') {
      section_name = stripped.substr(1, stripped.size() - 2);
      const auto [place, added] = settings.sections_.try_emplace(section_name);
      if (!added) throw fault(line_number, "section " + section_head(section_name) + " given twice");
      section = &place->second;
      continue;
    }
    // The first of either sign splits the line: "path = a:b" gives the value "a:b".
    const auto separator = stripped.find_first_of("=:");
    if (separator == std::string_view::npos) {
      throw fault(line_number, "neither a section head nor a key line: " + missiongen::quoted(stripped));
    }
    if (section == nullptr) throw fault(line_number, "key line before the first section head");
    std::string key = lower(strip(stripped.substr(0, separator)));
    if (key.empty()) throw fault(line_number, "key line without a key name: " + missiongen::quoted(stripped));
    const auto [place, added] = section->values.try_emplace(key, strip(stripped.substr(separator + 1)));
    if (!added) {
      throw fault(line_number,
                  "key " + missiongen::quoted(key) + " given twice in section " + section_head(section_name));
    }
    // `value` is cleared before the next insertion and `section` is reset right after one, so
    // neither is used after its container has grown.
    value = &place->second;
    key_indent = indent;
  }
  return settings;
}

Settings Settings::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text;
  if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return parse(text, utf8_text(file));
}

bool Settings::has_section(std::string_view section) const { return sections_.find(section) != sections_.end(); }

// Expects the key in lower case. A section's own value hides the one in default_section, and an
// absent section just leads on to it. Gives nullptr when neither has the key; the pointer stays
// tied to this object's store.
const std::string* Settings::raw(std::string_view section, std::string_view key) const {
  for (const std::string_view name : {section, default_section}) {
    const auto found = sections_.find(name);
    if (found == sections_.end()) continue;
    const auto value = found->second.values.find(key);
    if (value != found->second.values.end()) return &value->second;
  }
  return nullptr;
}

// For a missing section raw would quietly answer from default_section; this makes it an error.
// default_section itself may be absent, and text then reports the missing key.
void Settings::require_section(std::string_view section, std::string_view key) const {
  if (section != default_section && !has_section(section)) {
    throw GenerationError("section " + section_head(section) + " missing from " + file_name_ + " (reading " +
                          missiongen::quoted(key) + ")");
  }
}

// Appends `rest` to `out` with its references replaced. `section` and `key` stay those of the
// setting first asked for: they name it in messages, and nested references are looked up in that
// section, so a value taken from default_section picks up the section's own overrides. text starts
// at depth 1; "a = %(a)s" recurses until depth 11 and throws.
void Settings::interpolate(std::string_view section, std::string_view key, std::string_view rest,
                           std::string& out, int depth) const {
  if (depth > max_reference_depth) {
    throw GenerationError(setting_label(key, section) + ": percent references nested deeper than " +
                          std::to_string(max_reference_depth) + " levels");
  }
  while (!rest.empty()) {
    const auto percent = rest.find('%');
    out.append(rest.substr(0, percent));
    if (percent == std::string_view::npos) return;
    rest.remove_prefix(percent);
    if (rest.starts_with("%%")) {
      out += '%';
      rest.remove_prefix(2);
      continue;
    }
    const auto close = rest.starts_with("%(") ? rest.find(')', 2) : std::string_view::npos;
    // In "%(dir)s/x" `close` is 5, the name is the 3 characters from position 2, and removing
    // close + 2 = 7 characters leaves "/x". The npos test must come first, since close + 1 would
    // wrap to 0. An empty name has `close` at 2.
    if (close == std::string_view::npos || close == 2 || rest.substr(close + 1, 1) != "s") {
      throw GenerationError(setting_label(key, section) + ": a percent sign must stand as \"%%\" or \"%(name)s\": " +
                            missiongen::quoted(rest));
    }
    const std::string name = lower(rest.substr(2, close - 2));
    const std::string* value = raw(section, name);
    if (value == nullptr) {
      throw GenerationError(setting_label(key, section) + ": " + missiongen::quoted(rest.substr(0, close + 2)) +
                            " names no setting of the section or DEFAULT");
    }
    // Expanded text goes to `out` and is not scanned again, so a percent sign that came from "%%"
    // in a referenced value stays literal.
    rest.remove_prefix(close + 2);
    // A value without a percent sign is copied at this level and does not count against the depth
    // limit.
    if (value->find('%') == std::string::npos) {
      out += *value;
    } else {
      interpolate(section, key, *value, out, depth + 1);
    }
    // References within references multiply; a value no settings file needs stops here.
    if (out.size() > longest_value) {
      throw GenerationError(setting_label(key, section) + ": its references expand beyond " +
                            std::to_string(longest_value) + " characters");
    }
  }
}

std::string Settings::text(std::string_view section, std::string_view key) const {
  require_section(section, key);
  const std::string* value = raw(section, lower(key));
  if (value == nullptr) {
    throw GenerationError("setting " + missiongen::quoted(key) + " missing in section " + section_head(section));
  }
  std::string result;
  result.reserve(value->size());
  interpolate(section, key, *value, result, 1);
  return result;
}

std::size_t Settings::choice(std::string_view section, std::string_view key,
                             const std::vector<std::string_view>& accepted) const {
  return choose_value(text(section, key), accepted, setting_label(key, section));
}

std::size_t choose(std::string_view value, const std::vector<std::string_view>& accepted, std::string_view key) {
  return choose_value(value, accepted, "setting " + missiongen::quoted(key));
}

// The position in the list carries the meaning: 0 is `off`, 1 is `on`, and any other word throws
// in choice.
bool Settings::strict_flag(std::string_view section, std::string_view key, std::string_view off,
                           std::string_view on) const {
  return choice(section, key, {off, on}) == 1;
}

// Any text but exactly "True", such as "true" or "1", reads as false without an error; a missing
// setting still throws.
bool Settings::loose_flag(std::string_view section, std::string_view key) const {
  return text(section, key) == "True";
}

long long Settings::integer(std::string_view section, std::string_view key) const {
  return parse_int(text(section, key), setting_label(key, section));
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

}  // namespace

// Single quotes become double quotes first, so {'a': 'x'} parses as JSON. An object and an array
// of pairs both go through `add`; labels only settle order and repeats, and the result holds the
// plane ids alone.
std::vector<std::string> Settings::aircraft_list(std::string_view section, std::string_view key) const {
  const std::string what = setting_label(key, section);
  const auto list = parse_json(replace_all(text(section, key), "'", "\""), what);
  const auto fault = [&](const std::string& why) {
    return GenerationError(what + ": not an aircraft list of label: plane id pairs (" + why + ")");
  };

  std::vector<nlohmann::ordered_json> labels;
  std::vector<std::string> plane_ids;
  const auto add = [&](const nlohmann::ordered_json& label, const nlohmann::ordered_json& plane_id) {
    if (label.is_structured()) throw fault("label " + printable(label) + " is not a single value");
    // Lists are short; a repeated label keeps its first place and takes the last id.
    for (std::size_t i = 0; i < labels.size(); ++i) {
      // Compared as JSON values, so the text "1" and the number 1 differ.
      // [["a","x"],["b","y"],["a","z"]] gives z, y.
      if (labels[i] == label) {
        plane_ids[i] = id_text(plane_id);
        return;
      }
    }
    labels.push_back(label);
    plane_ids.push_back(id_text(plane_id));
  };
  if (list.is_object()) {
    for (const auto& [label, plane_id] : list.items()) add(nlohmann::ordered_json(label), plane_id);
  } else if (list.is_array()) {
    for (const auto& pair : list) {
      if (!pair.is_array() || pair.size() != 2) throw fault(printable(pair) + " is not a [label, plane id] pair");
      add(pair[0], pair[1]);
    }
  } else {
    throw fault("neither an object nor an array");
  }
  return plane_ids;
}

nlohmann::ordered_json Settings::json(std::string_view section, std::string_view key) const {
  return parse_json(text(section, key), setting_label(key, section));
}

}  // namespace missiongen
