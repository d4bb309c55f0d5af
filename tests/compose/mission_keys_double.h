/*
 * Parses settings text once, in the constructor, and answers lookups from the resulting map. The
 * choice and integer readers go through the text reader, so an absent key throws the same error
 * from each, and a value of the wrong kind is noticed when it is read, not when it is parsed.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/choice.h"
#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "compose/mission_keys.h"

namespace missiongen::testing {

// Mission keys written as "key = value" lines (section heads are skipped), with the
// program's messages for absent keys and values outside their kind.
class MissionKeysDouble final : public MissionKeys {
 public:
  explicit MissionKeysDouble(std::string_view lines = {}) {
    while (!lines.empty()) {
      const auto end = lines.find('\n');
      const std::string_view line = lines.substr(0, end);
      // A last line without a newline takes the whole rest, which must then be cleared to end the
      // loop.
      lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
      const auto equals = line.find('=');
      if (line.starts_with('[') || equals == std::string_view::npos) continue;
      // The first '=' splits the line, and a repeated key keeps its last value.
      values_[std::string(trim(line.substr(0, equals)))] = std::string(trim(line.substr(equals + 1)));
    }
  }
  [[nodiscard]] std::string text(std::string_view key) const override {
    const auto found = values_.find(key);
    if (found == values_.end()) throw GenerationError("setting " + quoted(key) + " missing in section [MISSION]");
    return found->second;
  }
  [[nodiscard]] std::size_t choice(std::string_view key, const std::vector<std::string_view>& accepted) const override {
    return choose_value(text(key), accepted, label(key));
  }
  [[nodiscard]] long long integer(std::string_view key) const override { return parse_int(text(key), label(key)); }

 private:
  static std::string label(std::string_view key) { return "setting " + quoted(key) + " in section [MISSION]"; }
  static std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    // Blank text must return here, because substr throws on a start of npos.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
  }
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace missiongen::testing
