#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compose/templates.h"
#include "pipeline/input_digests.h"

namespace missiongen {

// The four template files of a location, in the order a run reads them.
struct TemplatePaths {
  std::filesystem::path location, location_labels, generic, generic_labels;
};

// Their texts as a run works with them: the two mission texts with line ends normalised
// (the location template without its end marker), the labels decoded; with the digest of
// each as read, for the mission code.
struct TemplateTexts {
  std::string location, location_labels, generic, generic_labels;
  std::array<std::uint64_t, 4> digests{};  // location, its labels, generic, its labels
};

// Reads the four files in order and notes each digest in `inputs` (when set) as soon as
// its file is read, so that a run stopped by a later file still has them. A file that
// cannot be read stops the run, naming it.
[[nodiscard]] TemplateTexts read_template_texts(const TemplatePaths& paths, InputDigests* inputs);

// Notes the digests of texts read before, as read_template_texts does.
void note_template_digests(const TemplateTexts& texts, InputDigests& inputs);

// The joined templates of a location and period with what the run adds from them: the
// joined labels and the progress lines the join printed.
struct JoinedTemplates {
  Templates templates;
  std::string labels;
  std::string progress;
};

// For a stop's message, what is wrong with the text of each of the two mission templates
// that a search in it may have missed for: "<file> is UTF-16 text, ...", or "the braces of
// <file> do not balance: <where>". Line numbers are those of the files.
[[nodiscard]] std::vector<std::string> template_text_faults(const TemplatePaths& paths, std::string_view location,
                                                            std::string_view generic);

// The same for the two files read again, as read_template_texts reads them; a file that
// cannot be read now adds nothing.
[[nodiscard]] std::vector<std::string> template_text_faults_of_files(const TemplatePaths& paths);

}  // namespace missiongen
