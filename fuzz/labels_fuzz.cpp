// Labels decoding, and the round trip of what it decodes through the on-disk form.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "base/generation_error.h"
#include "mission_text/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace missiongen;
  std::string text;
  try {
    text = decode_labels(fuzz::as_text(data, size), "fuzz.eng");
  } catch (const GenerationError&) {
    return 0;
  }
  const std::string bytes = encode_labels(text);
  if (bytes.substr(0, 2) != "\xFF\xFE") std::abort();
  // What was read is written back so that the next read gives the same text.
  if (decode_labels(bytes, "fuzz.eng") != text) std::abort();
  // The mission text's form keeps every byte and the line ends.
  if (normalize_line_ends(encode_mission(text)) != text) std::abort();
  return 0;
}
