/*
 * Builds an HTML page as one string. The texts come from the labels that the Options block points
 * to; each is either stripped of tags and escaped, or turned into restricted HTML, before it joins
 * the page. The picture's SVG goes in unchanged, as markup.
 */
#include "tools/briefing_page.h"

#include "base/numbers.h"
#include "base/text.h"
#include "tools/markup_text.h"

namespace missiongen {
namespace {

std::string label_of(const MissionTree& mission, const LabelTable* labels, std::string_view key) {
  if (!labels) return {};
  for (const MissionBlock& block : mission.root().children) {
    // An Options block without this field is passed over, so the first one that has it decides.
    if (block.type != "Options" || !block.field(key)) continue;
    const std::string* text = labels->find(block.integer(key, mission.source()));
    return text ? *text : std::string();
  }
  return {};
}

}  // namespace

std::string briefing_page_html(const MissionTree& mission, const LabelTable* labels, const MapPicture& picture,
                               std::string_view mission_name) {
  // Title and heading take plain text, so tags go first and escape_markup handles what is left.
  std::string name = plain_label_text(label_of(mission, labels, "LCName"));
  if (name.empty()) name = std::string(mission_name);
  const std::string author = plain_label_text(label_of(mission, labels, "LCAuthor"));
  // Leaves a gap of 20 pixels beside the picture: a width of 1000 gives "1020".
  const std::string briefing_left = format_fixed(picture.width + 20, 0);
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + escape_markup(name) +
      "</title>\n<style>\n"
      "body { margin: 0; background: #ffffff; color: #1d1d1d; font-family: sans-serif; }\n"
      "#map { position: absolute; left: 0; top: 0; }\n"
      "#briefing { position: absolute; left: " + briefing_left + "px; top: 0; width: 560px; font-size: 16px; "
      "line-height: 1.45; }\n"
      "#briefing h1 { font-size: 26px; margin: 20px 0 12px; }\n"
      ".author { color: #555; font-style: italic; }\n"
      "</style>\n</head>\n<body>\n<div id=\"map\">\n" + picture.svg + "</div>\n<div id=\"briefing\">\n<h1>" +
      escape_markup(name) + "</h1>\n";
  if (!author.empty()) page += "<p class=\"author\">by " + escape_markup(author) + "</p>\n";
  // Unlike name and author, the briefing keeps its formatting tags, so it must not pass through
  // escape_markup as well.
  page += "<div id=\"text\">" + label_html(label_of(mission, labels, "LCDesc")) + "</div>\n</div>\n</body>\n</html>\n";
  return page;
}

}  // namespace missiongen
