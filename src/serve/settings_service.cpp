#include "serve/settings_service.h"

#include <functional>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/random_source.h"
#include "commands/coded_run.h"
#include "files/output_files.h"
#include "platform/platform.h"
#include "serve/setting_fields.h"
#include "serve/settings_document.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "settings/settings_text.h"
#include "settings/settings_warnings.h"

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

// The changes of a request: each names a key the file writes, once, with a text value
// that the file can hold as one value.
Changes read_changes(const json& request, const SettingsDocument& document) {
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
  const bool utf8_file = is_utf8(document.bytes());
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
    if (value.find('\r') != std::string::npos || value.find('\0') != std::string::npos) {
      return refuse("the value of \"" + key + "\" holds a carriage return or a zero byte");
    }
    // Further lines of a value must read back as the value's lines.
    for (std::size_t at = value.find('\n'); at != std::string::npos; at = value.find('\n', at + 1)) {
      const auto text = value.find_first_not_of(" \t", at + 1);
      if (text != std::string::npos && (value[text] == '#' || value[text] == ';')) {
        return refuse("a line of the value of \"" + key + "\" starts like a comment");
      }
    }
    if (!is_utf8(value)) return refuse("the value of \"" + key + "\" is not UTF-8 text");
    const bool ascii = std::all_of(value.begin(), value.end(), [](char c) { return (c & 0x80) == 0; });
    if (!utf8_file && !ascii) {
      return refuse("the settings file is 8-bit text: the value of \"" + key + "\" must keep to ASCII letters");
    }
    // A value the page sends back unchanged keeps its bytes.
    if (decode_settings_text(document.value(*entry)) == value) continue;
    changes.list.push_back({index, value});
  }
  return changes;
}

std::string changed_bytes(const SettingsDocument& document, const std::vector<Change>& changes) {
  std::vector<std::pair<std::size_t, std::string>> replacements;
  for (const Change& change : changes) replacements.emplace_back(change.entry, change.value);
  return replace_values(document, std::move(replacements));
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

// The notes of a run on the settings file with `changes`: what stops it, and the
// warnings. The run is the command line's, in memory, writing nothing.
json run_notes(const std::filesystem::path& settings_file, const SettingsDocument& document, const std::string& bytes,
               const std::vector<Change>& changes, const json& changed) {
  json notes = json::array();
  const auto note = [&](const std::string& message, std::string_view kind) {
    json place = field_of(message, document, changed);
    json entry{{"kind", kind}, {"message", message}};
    if (!place.is_null()) entry.update(place);
    notes.push_back(std::move(entry));
  };
  try {
    const Settings settings = Settings::parse(bytes, utf8_text(settings_file));
    for (const json& warning : warning_notes(settings)) notes.push_back(warning);
  } catch (const GenerationError& error) {
    note(error.what(), "error");
    return notes;
  }
  CommandLine line;
  line.config = settings_file;
  std::ostream silent(nullptr);
  RunContext context = context_for(line, silent);
  context.write_output = false;
  context.started_as_program = false;
  for (const Change& change : changes) {
    const DocumentEntry& entry = document.entries()[change.entry];
    context.overrides.push_back({entry.section, entry.key, change.value});
  }
  RandomSource random(1);
  context.random = &random;
  try {
    (void)generate_mission(context);
  } catch (const GenerationError& error) {
    note(error.what(), "error");
  } catch (const std::exception& error) {
    note(error.what(), "error");
  }
  return notes;
}

json fields_of(const std::string& bytes, const std::filesystem::path& settings_file) {
  const SettingsDocument document(bytes);
  try {
    return page_fields(document, Settings::parse(bytes, utf8_text(settings_file)));
  } catch (const GenerationError&) {
    // A file the reader refuses still shows its fields, without the choices that need it.
    return page_fields(document, Settings::parse("", utf8_text(settings_file)));
  }
}

}  // namespace

std::string settings_version(std::string_view bytes) {
  return std::to_string(bytes.size()) + "-" + std::to_string(std::hash<std::string_view>{}(bytes));
}

SettingsService::SettingsService(std::filesystem::path settings_file) : settings_file_(std::move(settings_file)) {}

PageReply SettingsService::read() const {
  const std::string bytes = read_settings_file(settings_file_);
  const SettingsDocument document(bytes);
  return {200,
          {{"version", settings_version(bytes)},
           {"file", utf8_text(settings_file_.filename())},
           {"groups", fields_of(bytes, settings_file_)},
           {"notes", run_notes(settings_file_, document, bytes, {}, nullptr)}}};
}

PageReply SettingsService::check(const json& request) const {
  const std::string bytes = read_settings_file(settings_file_);
  const SettingsDocument document(bytes);
  const Changes changes = read_changes(request, document);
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
           {"notes", run_notes(settings_file_, document, changed, changes.list, request.value("changed", json()))}}};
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
  const std::string bytes = read_settings_file(settings_file_);
  const SettingsDocument document(bytes);
  if (request["version"].get<std::string>() != settings_version(bytes) && !overwrite) {
    return {409,
            {{"error", utf8_text(settings_file_.filename()) +
                           " was changed on disk since the page read it; save again to write your changes into it anyway"}}};
  }
  const Changes changes = read_changes(request, document);
  if (!changes.refusal.empty()) return {400, {{"error", changes.refusal}}};
  const std::string changed = changed_bytes(document, changes.list);
  if (changed != bytes) write_output_files({{settings_file_, changed}});
  return {200, {{"version", settings_version(changed)}, {"changed", changes.list.size()}}};
}

}  // namespace missiongen
