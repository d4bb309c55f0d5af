#include "serve/request_json.h"

namespace missiongen {

using nlohmann::json;

RequestJson read_request_json(std::string_view body, int max_depth) {
  RequestJson read;
  if (body.empty()) {
    read.value.emplace(json::object());
    return read;
  }
  // The library's parser keeps its own stack, not the machine's; the callback keeps it from
  // building anything below `max_depth`, and says so.
  bool too_deep = false;
  const json::parser_callback_t keep = [&](int depth, json::parse_event_t, json&) {
    if (depth < max_depth) return true;
    too_deep = true;
    return false;
  };
  json parsed = json::parse(body, keep, false);
  if (too_deep) {
    read.refusal = "the request body nests deeper than " + std::to_string(max_depth) + " levels";
  } else if (parsed.is_discarded()) {
    read.refusal = "the request body is not JSON";
  } else {
    read.value.emplace(std::move(parsed));
  }
  return read;
}

}  // namespace missiongen
