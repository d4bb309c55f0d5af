// The reader of written missions and the two tools over it, as `check` and `picture` meet
// a mission from anywhere: the input holds the mission text and its labels (as UTF-8
// text, written to the labels file's form), separated by a line of five hashes.
// The check never stops; what it prints and the picture it draws hold no byte a terminal
// or an XML reader would stumble on.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "base/generation_error.h"
#include "fuzz_input.h"
#include "mission_model/label_table.h"
#include "mission_model/mission_tree.h"
#include "mission_text/text_encoding.h"
#include "review/briefing_page.h"
#include "review/map_picture.h"
#include "review/markup_text.h"
#include "review/mission_check.h"
#include "review/mission_survey.h"

namespace {

// A console line may hold tab but no other control character (C0 or C1) and no
// bidirectional override or isolate.
void require_printable(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = [&](std::size_t at) { return at < text.size() ? static_cast<unsigned char>(text[at]) : 0; };
    if ((byte(i) < 0x20 && text[i] != '\n' && text[i] != '\t') || byte(i) == 0x7F) std::abort();
    if (byte(i) == 0xC2 && byte(i + 1) >= 0x80 && byte(i + 1) <= 0x9F) std::abort();
    if (byte(i) == 0xE2 && ((byte(i + 1) == 0x80 && byte(i + 2) >= 0xAA && byte(i + 2) <= 0xAE) ||
                            (byte(i + 1) == 0x81 && byte(i + 2) >= 0xA6 && byte(i + 2) <= 0xA9))) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace missiongen;
  const auto parts = fuzz::split_parts(fuzz::as_text(data, size), "\n#####\n", 2);
  const std::string_view mission_text = parts[0];
  const std::string labels_bytes = encode_labels(parts[1]);

  // Both as the labels file is written and as its bytes came, which is seldom UTF-16.
  for (const std::string_view labels : {std::string_view(labels_bytes), parts[1]}) {
    const CheckReport report = check_mission(mission_text, "fuzz.mission", labels, "fuzz.eng");
    std::ostringstream printed;
    print_check_report(report, "fuzz.mission", printed);
    require_printable(printed.str());

    // Read in small pieces, with every block above a few lines read by its own fields,
    // the check finds the same.
    const MissionTextPieces pieces = [&](const std::function<void(std::string_view)>& take) {
      for (std::size_t at = 0; at < mission_text.size(); at += 7) take(mission_text.substr(at, 7));
      return std::string();
    };
    MissionSurvey survey("fuzz.mission", 64);
    (void)pieces([&](std::string_view piece) { survey.take(piece); });
    survey.finish();
    std::ostringstream in_pieces;
    print_check_report(check_surveyed_mission(survey, pieces, "fuzz.mission", labels, "fuzz.eng"), "fuzz.mission",
                       in_pieces);
    if (in_pieces.str() != printed.str()) std::abort();
  }

  fuzz::tolerate_stops([&] {
    const MissionTree mission = read_mission_in_place(mission_text, "fuzz.mission");
    std::optional<LabelTable> labels;
    fuzz::tolerate_stops([&] { labels = read_label_table(decode_labels(labels_bytes, "fuzz.eng"), "fuzz.eng"); });
    for (const bool objects : {false, true}) {
      for (const PictureSide side : {PictureSide::allied, PictureSide::axis}) {
        fuzz::tolerate_stops([&] {
          PictureOptions options;
          options.side = side;
          options.objects = objects;
          options.mission_name = "fuzz";
          const MapPicture picture = draw_map_picture(mission, labels ? &*labels : nullptr, options);
          if (!is_xml_text(picture.svg)) std::abort();
          const std::string page = briefing_page_html(mission, labels ? &*labels : nullptr, {picture}, "fuzz");
          if (!is_xml_text(page)) std::abort();
        });
      }
    }
  });
  return 0;
}
