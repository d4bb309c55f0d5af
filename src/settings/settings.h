#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace missiongen {

// The name of the section whose keys every other section also sees.
inline constexpr std::string_view default_section = "DEFAULT";
// The run's own choices, and the aircraft lists used when not historical.
inline constexpr std::string_view mission_section = "MISSION";
inline constexpr std::string_view custom_section = "Custom";

struct SettingsReading;

// The settings file, held as read. Values are looked up and converted only when the run
// asks for them, so a key that a run never reads may be absent or wrong.
// Every lookup of an absent section or key, and every value outside its kind, stops the
// run with a message naming the key and section (or the value). The text, integer and
// list readers have find_ twins for what looks at a value the run may never read (the
// warnings, the page): the same value, or none where the reader would stop.
class Settings {
 public:
  // Parses the bytes of an INI file (LF or CR LF line ends), decoded by
  // decode_settings_text: every text the settings give is UTF-8. A section or key given
  // twice, a key line before the first section head, a key line with no key name, or a
  // line that is none of the known kinds stops the run, naming the file and the line.
  [[nodiscard]] static Settings parse(std::string_view bytes, std::string_view file_name = "config.ini");
  // The same, for a file that may not read (the page's): the settings, or why not.
  [[nodiscard]] static SettingsReading read(std::string_view bytes, std::string_view file_name = "config.ini");
  // Reads the file whole; a file that cannot be read stops the run, naming it.
  // `named_by_option`: the file was named with --config (the message for a missing file
  // then says so).
  [[nodiscard]] static Settings load(const std::filesystem::path& file, bool named_by_option = false);

  // Whether the file opens a section of exactly this name (DEFAULT only if written).
  [[nodiscard]] bool has_section(std::string_view section) const;

  // Whether `section` itself writes `key` (any case): a DEFAULT value seen through the
  // section does not count.
  [[nodiscard]] bool writes(std::string_view section, std::string_view key) const;

  // The value, blanks removed, percent references resolved. Keys ignore case; a section
  // other than DEFAULT falls back to DEFAULT's keys, but must itself exist. DEFAULT always
  // exists, empty if the file does not write it.
  [[nodiscard]] std::string text(std::string_view section, std::string_view key) const;
  // The same value, or none where text() would stop.
  [[nodiscard]] std::optional<std::string> find_text(std::string_view section, std::string_view key) const;
  // The value must be one of `accepted`, compared exactly; returns its position there.
  [[nodiscard]] std::size_t choice(std::string_view section, std::string_view key,
                                   const std::vector<std::string_view>& accepted) const;
  // "0"/"1" or "False"/"True" as given by `off` and `on`; anything else stops the run.
  [[nodiscard]] bool strict_flag(std::string_view section, std::string_view key, std::string_view off,
                                 std::string_view on) const;
  // On exactly when the value is "True"; any other value is off (an absent key still
  // stops the run).
  [[nodiscard]] bool loose_flag(std::string_view section, std::string_view key) const;
  [[nodiscard]] long long integer(std::string_view section, std::string_view key) const;
  [[nodiscard]] std::optional<long long> find_integer(std::string_view section, std::string_view key) const;
  // A brace list of 'label': 'plane id' pairs (single quotes become double quotes first);
  // an array of [label, plane id] pairs is taken the same way. Returns the plane ids in the
  // order written, a repeated label keeping its first place and its last id.
  [[nodiscard]] std::vector<std::string> aircraft_list(std::string_view section, std::string_view key) const;
  [[nodiscard]] std::optional<std::vector<std::string>> find_aircraft_list(std::string_view section,
                                                                          std::string_view key) const;
  // A JSON object of texts (double quotes required), as name -> text; entries whose
  // value is no text are left out. Any other JSON value reads as an empty table.
  using TextTable = std::map<std::string, std::string, std::less<>>;
  [[nodiscard]] TextTable text_table(std::string_view section, std::string_view key) const;
  [[nodiscard]] std::optional<TextTable> find_text_table(std::string_view section, std::string_view key) const;
  // A JSON list of texts. A value that is no list stops the run as "not a list of
  // <things>", an element that is no text as "which is not <thing>".
  [[nodiscard]] std::vector<std::string> text_list(std::string_view section, std::string_view key,
                                                   std::string_view things, std::string_view thing) const;
  [[nodiscard]] std::optional<std::vector<std::string>> find_text_list(std::string_view section,
                                                                       std::string_view key) const;

  // Calls visit_section(name, key count) for each section the file opens, then
  // visit_value(key, value) for each of its keys: sections and keys in the order of their
  // names, keys in lower case, values as written (percent references unresolved).
  template <class VisitSection, class VisitValue>
  void for_each_entry(VisitSection visit_section, VisitValue visit_value) const {
    for (const auto& [name, section] : sections_) {
      visit_section(std::string_view(name), section.values.size());
      for (const auto& [key, value] : section.values) visit_value(std::string_view(key), std::string_view(value));
    }
  }

  // Sets `key` of `section` to `value` as if the file had said so, adding the section or
  // the key where the file lacks them.
  void replace(std::string_view section, std::string_view key, std::string value);

  // One key as the file writes it: its section, its name in lower case and its value
  // before percent references are resolved.
  struct WrittenKey {
    std::string_view section, key, value;
  };
  // Every section the file opens, in name order.
  [[nodiscard]] std::vector<std::string_view> section_names() const;
  // Every key of every section, sections in name order, keys in name order within each.
  [[nodiscard]] std::vector<WrittenKey> written_keys() const;

 private:
  struct Section {
    std::map<std::string, std::string, std::less<>> values;  // key in lower case -> raw value
  };
  // The raw value in `section` or DEFAULT, or null; `key` must be in lower case.
  [[nodiscard]] const std::string* raw(std::string_view section, std::string_view key) const;
  // Appends `rest` with its percent references resolved to `out`; returns why it cannot,
  // or an empty text.
  [[nodiscard]] std::string interpolate(std::string_view section, std::string_view key, std::string_view rest,
                                        std::string& out, int depth) const;
  // The value of text(), or why there is none.
  [[nodiscard]] std::string resolve(std::string_view section, std::string_view key, std::string& out) const;
  // The readers behind each pair of a stopping and a find_ reader: each fills `out` and
  // returns why the value does not read, or an empty text.
  [[nodiscard]] std::string read_aircraft_list(std::string_view section, std::string_view key,
                                               std::vector<std::string>& out) const;
  [[nodiscard]] std::string read_text_table(std::string_view section, std::string_view key, TextTable& out) const;
  [[nodiscard]] std::string read_text_list(std::string_view section, std::string_view key, std::string_view things,
                                           std::string_view thing, std::vector<std::string>& out) const;

  std::map<std::string, Section, std::less<>> sections_;
  std::string file_name_;
};

// A settings file read: the settings, or none and the message that says why.
struct SettingsReading {
  std::optional<Settings> settings;
  std::string fault;
};

// A settings value that replaces the file's for one run.
struct SettingOverride {
  std::string section, key, value;
};

}  // namespace missiongen
