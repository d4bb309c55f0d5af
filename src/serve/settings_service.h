#pragma once

#include <filesystem>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace missiongen {

// An answer of the page's interface: an HTTP status and a JSON body.
struct PageReply {
  int status = 200;
  nlohmann::json body;
};

// The settings file behind the page: read into fields, checked with the run's own code,
// saved back with only the changed values replaced. Every call reads the file anew, so
// the page always works on what is on disk.
class SettingsService {
 public:
  explicit SettingsService(std::filesystem::path settings_file);

  // {version, file, groups, notes}: the fields of the file as it stands, the version that a
  // save names to say what it changes, and the notes of a check of the file.
  [[nodiscard]] PageReply read() const;
  // Request {changes: [{section, key, value}], changed: {section, key}}: the fields with
  // the changes made (their choices follow the new values) and the notes a run on them
  // gives: the message that stops it, next to the field it names (else next to `changed`),
  // and the settings warnings.
  [[nodiscard]] PageReply check(const nlohmann::json& request) const;
  // Request {changes, version, overwrite}: writes the file with the changes, whole or not
  // at all. A file that differs from `version` is left alone (409) unless `overwrite`.
  // Saves go one at a time, each reading, comparing and writing the file before the next
  // reads it: of two saves naming the same version, the second finds the file changed.
  [[nodiscard]] PageReply save(const nlohmann::json& request) const;

  [[nodiscard]] const std::filesystem::path& settings_file() const { return settings_file_; }

 private:
  std::filesystem::path settings_file_;
  mutable std::mutex save_mutex_;
};

// The version of a settings file's bytes as the page names it.
[[nodiscard]] std::string settings_version(std::string_view bytes);

}  // namespace missiongen
