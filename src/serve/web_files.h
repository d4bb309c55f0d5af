#pragma once

#include <span>
#include <string_view>

namespace missiongen {

// A file of the page (web/), built into the program.
struct WebFile {
  std::string_view name;  // its name in web/, the path it is served under
  std::string_view bytes;
};

// Every file of web/, as the build found them; made by cmake/embed_files.cmake.
[[nodiscard]] std::span<const WebFile> web_files();

}  // namespace missiongen
