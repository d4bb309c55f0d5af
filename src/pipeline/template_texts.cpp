/*
 * Reads a location's four template files into one set of texts, records a digest of each, and
 * explains afterwards which flaws in the two mission texts could make a search in them miss. A
 * slot number from 0 to 3 ties each text's digest to its input kind, both while reading and when
 * the digests are noted again later.
 */
#include "pipeline/template_texts.h"

#include "base/generation_error.h"
#include "base/text.h"
#include "files/text_files.h"
#include "mission_text/brace_balance.h"
#include "mission_text/text_encoding.h"
#include "platform/platform.h"

namespace missiongen {
namespace {

constexpr std::string_view template_end_marker = "# end of file";

// The order must match the slots passed in read_template_texts: slot 2, for example, is the
// generic template in both, and a swap here would note its digest under another file.
constexpr std::array<InputFile, 4> template_inputs{InputFile::location_template, InputFile::location_labels,
                                                   InputFile::generic_template, InputFile::generic_labels};

}  // namespace

TemplateTexts read_template_texts(const TemplatePaths& paths, InputDigests* inputs) {
  TemplateTexts texts;
  // Each text is hashed once, right after it is read: the location template before its
  // end marker goes.
  const auto noted = [&](std::size_t slot, std::string text) {
    texts.digests[slot] = digest_of(text);
    if (inputs != nullptr) inputs->note_digest(template_inputs[slot], texts.digests[slot]);
    // The by-value parameter is moved out on return, so a large template is not copied.
    return text;
  };
  texts.location = noted(0, read_mission_text(paths.location));
  texts.location_labels = noted(1, read_labels_text(paths.location_labels));
  texts.generic = noted(2, read_mission_text(paths.generic));
  texts.generic_labels = noted(3, read_labels_text(paths.generic_labels));
  erase_all(texts.location, template_end_marker);
  return texts;
}

void note_template_digests(const TemplateTexts& texts, InputDigests& inputs) {
  for (std::size_t slot = 0; slot < template_inputs.size(); ++slot) {
    // The stored digests are used because the location text has since lost its end marker, and
    // hashing it again could give another value.
    inputs.note_digest(template_inputs[slot], texts.digests[slot]);
  }
}

std::vector<std::string> template_text_faults(const TemplatePaths& paths, std::string_view location,
                                              std::string_view generic) {
  // Holds at most one message per file, the location's first; braces are checked only in text that
  // is not UTF-16.
  std::vector<std::string> faults;
  for (const auto& [file, text] : {std::pair{&paths.location, location}, {&paths.generic, generic}}) {
    // Its braces and names are spread over two bytes each: no search finds anything.
    if (looks_like_utf16(text)) {
      faults.push_back(quoted(utf8_text(*file)) +
                       " is UTF-16 text, and a mission template is 8-bit text: save it as ANSI (8-bit) text");
    } else if (std::string fault = brace_fault(text); !fault.empty()) {
      faults.push_back("the braces of " + quoted(utf8_text(*file)) + " do not balance: " + fault);
    }
  }
  return faults;
}

std::vector<std::string> template_text_faults_of_files(const TemplatePaths& paths) {
  try {
    std::string location = read_mission_text(paths.location);
    erase_all(location, template_end_marker);
    return template_text_faults(paths, location, read_mission_text(paths.generic));
  } catch (const GenerationError&) {
    return {};  // expected of a file changed since: the stop being explained says enough
  }
}

}  // namespace missiongen
