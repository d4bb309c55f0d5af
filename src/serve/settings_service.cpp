#include "serve/settings_service.h"

#include <functional>
#include <map>

#include "base/generation_error.h"
#include "base/ini_lines.h"
#include "base/numbers.h"
#include "base/random_source.h"
#include "commands/coded_run.h"
#include "data/maps.h"
#include "files/output_files.h"
#include "files/output_names.h"
#include "platform/platform.h"
#include "serve/setting_fields.h"
#include "serve/settings_document.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "settings/settings_text.h"
#include "settings/settings_warnings.h"
#include "settings/start_settings.h"

namespace missiongen {
namespace {

using nlohmann::json;

// A change the page asks for, checked against the document.
struct Change {
  std::size_t entry;
  std::string value;  // as the file will hold it
};

struct Changes {
  std::vector<Change> list;
  std::string refusal;  // why the request is refused (400), empty when it is not
};

// UTF-8 text in the 8-bit code page the file is read in, or the first character that
// the code page lacks. The table comes from the reading direction itself, so that the
// two agree on every byte.
struct EightBitText {
  std::string bytes;
  std::string missing;  // a character of the text the code page has no byte for
};

EightBitText to_eight_bit(std::string_view text) {
  static const std::map<std::string, char> bytes_of = [] {
    std::map<std::string, char> table;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
      const std::string character = eight_bit_to_utf8(std::string(1, static_cast<char>(byte)));
      if (!character.empty() && character != "\xEF\xBF\xBD") table.emplace(character, static_cast<char>(byte));
    }
    return table;
  }();
  EightBitText out;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::string character(text.substr(at, length));
    at += length;
    if (length == 1) {
      out.bytes += character;
      continue;
    }
    const auto found = bytes_of.find(character);
    if (found == bytes_of.end()) {
      out.missing = character;
      return out;
    }
    out.bytes += found->second;
  }
  return out;
}

// The changes of a request: each names a key the file writes, once, with a text value
// that the file can hold as one value.
Changes read_changes(const json& request, const SettingsDocument& document, const std::filesystem::path& document_name) {
  Changes changes;
  const auto refuse = [&](std::string why) {
    changes.list.clear();
    changes.refusal = std::move(why);
    return changes;
  };
  if (!request.is_object()) return refuse("the request is not a JSON object");
  const auto found = request.find("changes");
  if (found == request.end()) return changes;
  if (!found->is_array()) return refuse("\"changes\" is not a list");
  for (const json& change : *found) {
    if (!change.is_object() || !change.contains("section") || !change.contains("key") || !change.contains("value") ||
        !change["section"].is_string() || !change["key"].is_string() || !change["value"].is_string()) {
      return refuse("an entry of \"changes\" is not {section, key, value} texts");
    }
    const std::string section = change["section"], key = change["key"], value = change["value"];
    const DocumentEntry* entry = document.find(section, key);
    if (entry == nullptr) return refuse("the file has no key \"" + key + "\" in section [" + section + "]");
    const auto index = static_cast<std::size_t>(entry - document.entries().data());
    for (const Change& earlier : changes.list) {
      if (earlier.entry == index) return refuse("key \"" + key + "\" in section [" + section + "] is changed twice");
    }
    // A value the page sends back unchanged keeps its bytes, whatever they hold.
    if (document.text(*entry) == value) continue;
    if (value.find('\r') != std::string::npos || value.find('\0') != std::string::npos) {
      return refuse("the value of \"" + key + "\" holds a carriage return or a zero byte");
    }
    // Further lines of a value must read back as the value's lines.
    for (std::size_t at = value.find('\n'); at != std::string::npos; at = value.find('\n', at + 1)) {
      const auto text = value.find_first_not_of(ini_blanks, at + 1);
      if (text != std::string::npos && (value[text] == '#' || value[text] == ';')) {
        return refuse("a line of the value of \"" + key + "\" starts like a comment");
      }
    }
    if (!is_utf8(value)) return refuse("the value of \"" + key + "\" is not UTF-8 text");
    if (document.utf8()) {
      changes.list.push_back({index, value});
      continue;
    }
    const EightBitText held = to_eight_bit(value);
    if (!held.missing.empty()) {
      return refuse("the value of \"" + key + "\" holds \"" + held.missing + "\", which " + utf8_text(document_name) +
                    " cannot hold: it is 8-bit text in the system's code page; save it as UTF-8 (in Notepad: "
                    "Save as, Encoding UTF-8) to write any letter");
    }
    changes.list.push_back({index, held.bytes});
  }
  return changes;
}

// The file's bytes with the changes made. The settings are read as 8-bit text only while
// some byte of them is not UTF-8: where a change replaces the last such byte, the file's
// other 8-bit letters would read as UTF-8 next time, so the file then becomes UTF-8.
std::string changed_bytes(const SettingsDocument& document, const std::vector<Change>& changes) {
  std::vector<std::pair<std::size_t, std::string>> replacements;
  for (const Change& change : changes) replacements.emplace_back(change.entry, change.value);
  std::string bytes = replace_values(document, std::move(replacements));
  if (document.utf8()) return bytes;
  const std::size_t mark = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  const std::string_view text = std::string_view(bytes).substr(mark);
  if (!is_utf8(text)) return bytes;
  return bytes.substr(0, mark) + eight_bit_to_utf8(text);
}

// The field a run's message is about: the key it quotes (in the section it names, if
// any), a date message's date, or else the field just changed.
json field_of(std::string_view message, const SettingsDocument& document, const json& changed) {
  const DocumentEntry* best = nullptr;
  for (const DocumentEntry& entry : document.entries()) {
    if (message.find("\"" + entry.key + "\"") == std::string_view::npos) continue;
    const bool in_section = message.find("[" + entry.section + "]") != std::string_view::npos;
    if (best == nullptr || (in_section && message.find("[" + best->section + "]") == std::string_view::npos)) {
      best = &entry;
    }
  }
  if (best == nullptr && message.starts_with("date ")) best = document.find(mission_section, "date");
  if (best != nullptr) return {{"section", best->section}, {"key", best->key}};
  if (changed.is_object() && changed.contains("section") && changed.contains("key")) {
    return {{"section", changed["section"]}, {"key", changed["key"]}};
  }
  return nullptr;
}

// The settings warnings (unknown keys, odd switch values), as notes of the page: each
// {kind: "warning", section, key, message}, shown beside the key's field, or above the
// fields when it is about a whole section (empty key).
json warning_notes(const Settings& settings) {
  json notes = json::array();
  for (const SettingsWarning& w : settings_warnings(settings)) {
    notes.push_back({{"kind", "warning"}, {"section", w.section}, {"key", w.key}, {"message", w.message}});
  }
  return notes;
}

// Why il2_path does not name the game's folder (it must hold data and the game type's
// mission folder), or an empty text. Relative paths start at the settings file's folder,
// as the run's do.
std::string game_folder_fault(const std::filesystem::path& settings_file, const Settings& settings) {
  const auto start = [&]() -> std::optional<StartSettings> {
    try {
      return read_start_settings(settings);
    } catch (const GenerationError&) {  // the run's own notes say why the start keys do not read
      return std::nullopt;
    }
  }();
  if (!start) return {};
  const std::filesystem::path folder = settings_file.parent_path().empty() ? "." : settings_file.parent_path();
  const std::filesystem::path game = std::filesystem::absolute(folder / native_path(start->run.il2_path));
  std::string fault = mission_folder_fault(game, native_path("data"));
  if (fault.empty()) fault = mission_folder_fault(game, native_path(mission_folder_of(start->run.game_type)));
  if (fault.empty()) return {};
  return "setting \"il2_path\" in section [DEFAULT] " + fault +
         ": it must name the game's folder, the one that holds data and bin";
}

// The map, battle and period dates the settings choose, for the page's preview.
json preview_of(const Settings& settings) {
  const auto text = [&](std::string_view section, std::string_view key) {
    return settings.find_text(section, key).value_or("");
  };
  const std::string map_name = text(mission_section, "map");
  const MapRecord* map = nullptr;
  for (const MapRecord& known : known_maps()) {
    if (known.name == map_name) map = &known;
  }
  if (map == nullptr) return nullptr;
  const auto day_text = [](std::int32_t day) {
    const auto two = [](int number) {
      std::string digits = std::to_string(number);
      if (digits.size() < 2) digits.insert(digits.begin(), '0');
      return digits;
    };
    return two(day % 100) + "." + two(day / 100 % 100) + "." + std::to_string(day / 10000);
  };
  json periods = json::array();
  for (const PeriodRange& period : map->periods) {
    periods.push_back({{"letter", std::string(period.letter)},
                       {"label", std::string(period.label)},
                       {"first", day_text(period.first)},
                       {"last", day_text(period.last)}});
  }
  std::string date = text(map_name, "date");
  if (date.empty()) date = text(mission_section, "date");
  return {{"map", map_name},
          {"battle", std::string(map->battle)},
          {"period", text(mission_section, "period")},
          {"date", date},
          {"game_type", text(mission_section, "game_type")},
          {"periods", std::move(periods)}};
}

// The notes of a run on the settings file with `changes`: what stops it, and the
// warnings. The run is the command line's, in memory, writing nothing. A stop at a changed
// value is noted and the run made again with that value as saved, so that every bad
// value of the changes is marked, not only the first.
json run_notes(const std::filesystem::path& settings_file, const SettingsDocument& document, const std::string& bytes,
               const std::vector<Change>& changes, const json& changed) {
  json notes = json::array();
  const auto note = [&](const std::string& message, std::string_view kind) {
    json place = field_of(message, document, changed);
    json entry{{"kind", kind}, {"message", message}};
    if (!place.is_null()) entry.update(place);
    notes.push_back(std::move(entry));
    return place;
  };
  const SettingsReading reading = Settings::read(bytes, utf8_text(settings_file));
  if (!reading.settings) {
    note(reading.fault, "error");
    return notes;
  }
  for (const json& warning : warning_notes(*reading.settings)) notes.push_back(warning);
  if (const std::string fault = game_folder_fault(settings_file, *reading.settings); !fault.empty()) note(fault, "error");
  std::vector<Change> trying = changes;
  for (;;) {
    GenerateCommand line;
    line.config = settings_file;
    std::ostream silent(nullptr);
    RunContext context = context_for(line);
    context.write_output = false;
    context.started_as_program = false;
    for (const Change& change : trying) {
      const DocumentEntry& entry = document.entries()[change.entry];
      context.overrides.push_back({entry.section, entry.key, change.value});
    }
    RandomSource random(1);
    json place;
    try {
      (void)generate_mission({silent, silent, random, system_clock()}, context);
      return notes;
    } catch (const std::exception& error) {  // the check is a whole run: its stop is the note to show
      place = note(error.what(), "error");
    }
    // The value at fault, when it is one of the changes, goes back to the file's.
    const auto at_fault = std::find_if(trying.begin(), trying.end(), [&](const Change& change) {
      const DocumentEntry& entry = document.entries()[change.entry];
      return place.is_object() && place["section"] == entry.section && place["key"] == entry.key;
    });
    if (at_fault == trying.end()) return notes;
    trying.erase(at_fault);
  }
}

json fields_of(const std::string& bytes, const std::filesystem::path& settings_file) {
  const SettingsReading reading = Settings::read(bytes, utf8_text(settings_file));
  // A file the reader refuses still shows its fields, without the choices that need it.
  const Settings none{};
  return page_fields(SettingsDocument(bytes), reading.settings ? *reading.settings : none);
}

json preview_for(const std::string& bytes, const std::filesystem::path& settings_file) {
  const SettingsReading reading = Settings::read(bytes, utf8_text(settings_file));
  return reading.settings ? preview_of(*reading.settings) : nullptr;
}

// A settings file that cannot be read, as the page's answer.
PageReply unreadable_file(const SettingsFileReading& reading) { return {422, {{"error", reading.fault}}}; }

}  // namespace

std::string settings_version(std::string_view bytes) {
  return std::to_string(bytes.size()) + "-" + std::to_string(std::hash<std::string_view>{}(bytes));
}

SettingsService::SettingsService(std::filesystem::path settings_file) : settings_file_(std::move(settings_file)) {}

PageReply SettingsService::read() const {
  const SettingsFileReading file = settings_file_bytes(settings_file_);
  if (!file.bytes) return unreadable_file(file);
  const std::string& bytes = *file.bytes;
  const SettingsDocument document(bytes);
  return {200,
          {{"version", settings_version(bytes)},
           {"file", utf8_text(settings_file_.filename())},
           {"groups", fields_of(bytes, settings_file_)},
           {"notes", run_notes(settings_file_, document, bytes, {}, nullptr)},
           {"preview", preview_for(bytes, settings_file_)}}};
}

PageReply SettingsService::check(const json& request) const {
  const SettingsFileReading file = settings_file_bytes(settings_file_);
  if (!file.bytes) return unreadable_file(file);
  const SettingsDocument document(*file.bytes);
  const Changes changes = read_changes(request, document, settings_file_.filename());
  if (!changes.refusal.empty()) return {400, {{"error", changes.refusal}}};
  const auto changed_field = request.find("changed");
  if (changed_field != request.end() && !changed_field->is_null() &&
      (!changed_field->is_object() || !changed_field->value("section", json()).is_string() ||
       !changed_field->value("key", json()).is_string())) {
    return {400, {{"error", "\"changed\" is not {section, key} texts"}}};
  }
  const std::string changed = changed_bytes(document, changes.list);
  return {200,
          {{"groups", fields_of(changed, settings_file_)},
           {"notes", run_notes(settings_file_, document, changed, changes.list, request.value("changed", json()))},
           {"preview", preview_for(changed, settings_file_)}}};
}

PageReply SettingsService::save(const json& request) const {
  if (!request.is_object() || !request.contains("version") || !request["version"].is_string()) {
    return {400, {{"error", "\"version\" is not the text of a version of the settings file"}}};
  }
  const auto asked = request.find("overwrite");
  if (asked != request.end() && !asked->is_boolean() && !asked->is_null()) {
    return {400, {{"error", "\"overwrite\" is not true or false"}}};
  }
  const bool overwrite = asked != request.end() && asked->is_boolean() && asked->get<bool>();
  const std::lock_guard one_save_at_a_time(save_mutex_);
  const SettingsFileReading file = settings_file_bytes(settings_file_);
  if (!file.bytes) return unreadable_file(file);
  const std::string& bytes = *file.bytes;
  const SettingsDocument document(bytes);
  if (request["version"].get<std::string>() != settings_version(bytes) && !overwrite) {
    return {409,
            {{"error", utf8_text(settings_file_.filename()) +
                           " was changed on disk since the page read it; save again to write your changes into it anyway"}}};
  }
  const Changes changes = read_changes(request, document, settings_file_.filename());
  if (!changes.refusal.empty()) return {400, {{"error", changes.refusal}}};
  const std::string changed = changed_bytes(document, changes.list);
  if (changed != bytes) write_settings_file(settings_file_, changed);
  return {200, {{"version", settings_version(changed)}, {"changed", changes.list.size()}}};
}

}  // namespace missiongen
