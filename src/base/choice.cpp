/*
 * Matches a value against a list of accepted spellings and stops the run with a message when none
 * is equal. Both hints return either nothing or text starting with "; ", so the message can append
 * them unconditionally.
 */
#include "base/choice.h"

#include "base/generation_error.h"
#include "base/nearest_name.h"
#include "base/text.h"

namespace missiongen {

std::string quotes_hint(std::string_view value) {
  // The size test keeps a lone quote from matching itself at both ends, which would make size() -
  // 2 wrap around.
  const bool quoted_value = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                            value.back() == value.front();
  return quoted_value ? "; settings values are written without quotes: " + std::string(value.substr(1, value.size() - 2))
                      : std::string();
}

std::string case_hint(std::string_view value, const std::vector<std::string_view>& accepted) {
  for (const std::string_view name : accepted) {
    if (equal_ignoring_case(value, name)) return "; did you mean " + quoted(name) + "? (the case of its letters counts)";
  }
  return {};
}

std::size_t choose_value(std::string_view value, const std::vector<std::string_view>& accepted,
                         const std::string& what) {
  for (std::size_t i = 0; i < accepted.size(); ++i) {
    if (accepted[i] == value) return i;
  }
  std::string message = what + ": " + quoted(value) + " is not one of ";
  for (std::size_t i = 0; i < accepted.size(); ++i) {
    if (i > 0) message += ", ";
    message += quoted(accepted[i]);
  }
  // For 'kuban' written with its quotes only the quotes hint appears, since the case comparison
  // includes the quotes.
  throw GenerationError(message + case_hint(value, accepted) + quotes_hint(value));
}

std::size_t choose(std::string_view value, const std::vector<std::string_view>& accepted, std::string_view key) {
  return choose_value(value, accepted, "setting " + quoted(key));
}

}  // namespace missiongen
