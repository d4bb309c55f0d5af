/*
 * Reads whole files for the run and turns a failed read into a GenerationError that names the
 * file; the mission and labels readers build on the same byte reader.
 */
#include "run/text_files.h"

#include <system_error>

#include "base/generation_error.h"
#include "base/text.h"
#include "mission_text/text_encoding.h"
#include "run/platform.h"
#include "run/platform_files.h"

namespace missiongen {

std::string read_file_bytes(const std::filesystem::path& file) {
  std::error_code error;
  // Calls the overload with an error code, which reports failure through `error` instead of
  // stopping the run.
  std::string bytes = read_file_bytes(file, error);
  if (error) throw GenerationError("cannot read file " + quoted(utf8_text(file)) + ": " + error.message());
  return bytes;
}

std::string read_mission_text(const std::filesystem::path& file) {
  std::string text = read_file_bytes(file);
  normalize_line_ends_in_place(text);
  return text;
}

std::string read_labels_text(const std::filesystem::path& file) {
  return decode_labels(read_file_bytes(file), utf8_text(file));
}

}  // namespace missiongen
