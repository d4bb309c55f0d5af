#pragma once

#include <ostream>

#include "commands/command_line.h"

namespace missiongen {

// "serve": the settings page for the settings file of `line`, on 127.0.0.1 at
// line.port, until the program is stopped. Prints the page's address (with its
// token) and, with line.open_page, opens the page in the default browser through a
// one-time address. A settings file that cannot be read, and a port that cannot be opened,
// stop with a GenerationError.
int serve_command(const ServeCommand& line, std::ostream& console);

}  // namespace missiongen
