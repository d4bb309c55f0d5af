#include "serve/serve_command.h"

#include <thread>

#include "base/generation_error.h"
#include "platform/platform.h"
#include "serve/page_server.h"
#include "settings/settings_file.h"

namespace missiongen {

int serve_command(const ServeCommand& line, std::ostream& console) {
  // The page is of no use without its settings file: a missing one stops here, as a run would.
  (void)read_settings_file(line.runs.config ? *line.runs.config : std::filesystem::path("config.ini"));
  PageServer server(line.runs);
  if (!server.bind(line.port)) {
    throw GenerationError("port " + std::to_string(line.port) +
                          " on 127.0.0.1 cannot be opened (is another program, or another settings page, using "
                          "it?); start with --port N to use another port");
  }
  console << "Settings page: " << server.address() << '\n'
          << "It answers on this computer only. Stop it with Ctrl+C or by closing this window.\n";
  console.flush();
  if (line.open_page) {
    // A browser that is slow to start must not hold up the page. Its command line shows
    // the one-time address, not the token.
    std::thread([address = server.opening_address()] { (void)open_in_browser(address); }).detach();
  }
  server.listen();
  return 0;
}

}  // namespace missiongen
