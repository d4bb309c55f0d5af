/*
 * Builds the briefing page as one string: style, switch between sides, pictures, then name, author
 * and text. The texts come from the mission's labels through label_of, with the caller's mission
 * name as a fallback for the title. Radio buttons, labels, pictures and style rules are joined
 * only by ids made from name_of(side), so a change to one of these ids must be made in both
 * page_style and briefing_page_html.
 */
#include "review/briefing_page.h"

#include "base/numbers.h"
#include "base/text.h"
#include "review/markup_text.h"

namespace missiongen {
namespace {

// Looks through the root's direct children for the first Options block with the field; its number
// is the key into the label table. That block decides, even if the table lacks the number. A
// missing table, field or label all give empty text.
std::string label_of(const MissionTree& mission, const LabelTable* labels, std::string_view key) {
  if (!labels) return {};
  for (const MissionBlock& block : mission.root().children) {
    if (block.type != "Options" || !block.field(key)) continue;
    const std::string* text = labels->find(block.integer(key, mission.source()));
    return text ? *text : std::string();
  }
  return {};
}

// Changes only a first letter from a to z, so "left" becomes "Left"; a first byte outside that
// range, as in multi-byte UTF-8, stays untouched.
std::string capitalised(std::string_view word) {
  std::string text(word);
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// The style of the page. The map keeps the picture's proportions; the briefing column
// wraps below it when the window cannot hold both side by side.
std::string page_style(const std::vector<MapPicture>& pictures) {
  // The first picture's size sets the column for all of them; the fixed numbers only shape the
  // page when there is no picture.
  const double width = pictures.empty() ? 1200 : pictures.front().width;
  const double height = pictures.empty() ? 1000 : pictures.front().height;
  // The width is the smallest of the picture's own, the row's, and the one at which the picture is
  // as high as the window: for 1200 by 1000 that is 120vh wide, thus 100vh high.
  std::string style =
      "body { margin: 0; background: #ffffff; color: #1d1d1d; font-family: sans-serif; }\n"
      "#page { display: flex; flex-wrap: wrap; align-items: flex-start; }\n"
      "#map { flex: none; width: min(" + format_fixed(width, 0) + "px, 100%, " +
      format_fixed(100 * width / height, 0) + "vh); }\n"
      "#map svg { display: block; width: 100%; height: auto; }\n"
      "#briefing { flex: 1 1 340px; max-width: 560px; min-width: 0; box-sizing: border-box; padding: 0 20px; "
      "font-size: 16px; line-height: 1.45; overflow-wrap: anywhere; }\n"
      "#briefing h1 { font-size: 26px; margin: 20px 0 12px; }\n"
      ".author { color: #555; font-style: italic; }\n";
  if (pictures.size() > 1) {
    style +=
        ".side-choice { display: none; }\n"
        "#sides label { display: inline-block; padding: 4px 12px; margin-right: 6px; border: 1px solid #888; "
        "border-radius: 4px; cursor: pointer; }\n";
    for (const MapPicture& picture : pictures) {
      const std::string side(name_of(picture.side));
      // The ~ sign reaches only later siblings, so the radio buttons must stand before #page and
      // on its level. The checked button hides every picture but its own and darkens its label.
      style += "#side-" + side + ":checked ~ #page .picture:not(#map-" + side + ") { display: none; }\n" +
               "#side-" + side + ":checked ~ #page label[for=side-" + side +
               "] { background: #1d1d1d; color: #fff; }\n";
    }
  }
  return style;
}

}  // namespace

std::string briefing_page_html(const MissionTree& mission, const LabelTable* labels,
                               const std::vector<MapPicture>& pictures, std::string_view mission_name) {
  std::string name = plain_label_text(label_of(mission, labels, "LCName"));
  // Covers a missing label as well as one that is empty once turned into plain text.
  if (name.empty()) name = std::string(mission_name);
  const std::string author = plain_label_text(label_of(mission, labels, "LCAuthor"));
  // The name is escaped both here and in the heading, since a label may hold characters such as <
  // or &.
  std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                     "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
                     escape_markup(name) + "</title>\n<style>\n" + page_style(pictures) + "</style>\n</head>\n<body>\n";
  // The switch between the sides' pictures works without scripts: radio buttons, hidden,
  // whose labels are the buttons, and a rule per side that hides the other pictures.
  if (pictures.size() > 1) {
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      const std::string side(name_of(pictures[i].side));
      // The shared name lets only one button be checked at a time; checking the first shows a
      // single picture from the start.
      page += "<input type=\"radio\" class=\"side-choice\" name=\"side\" id=\"side-" + side + "\"" +
              (i == 0 ? " checked" : "") + ">\n";
    }
  }
  page += "<div id=\"page\">\n<div id=\"map\">\n";
  for (const MapPicture& picture : pictures) {
    // The picture goes in as markup; escaping it would show its source text instead.
    page += "<div class=\"picture\" id=\"map-" + std::string(name_of(picture.side)) + "\">\n" + picture.svg + "</div>\n";
  }
  page += "</div>\n<div id=\"briefing\">\n<h1>" + escape_markup(name) + "</h1>\n";
  if (pictures.size() > 1) {
    page += "<p id=\"sides\">Map of the ";
    for (const MapPicture& picture : pictures) {
      const std::string side(name_of(picture.side));
      // `for` must equal the id of the hidden button: a click on the label then checks it.
      page += "<label for=\"side-" + side + "\">" + capitalised(side) + " side</label>";
    }
    page += "</p>\n";
  }
  if (!author.empty()) page += "<p class=\"author\">by " + escape_markup(author) + "</p>\n";
  // Unlike the name and author, the result of label_html goes in without a further escape.
  page += "<div id=\"text\">" + label_html(label_of(mission, labels, "LCDesc")) + "</div>\n</div>\n</div>\n</body>\n</html>\n";
  return page;
}

}  // namespace missiongen
