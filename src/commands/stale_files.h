#pragma once

#include <filesystem>
#include <vector>

namespace missiongen {

// The files the program writes beside a mission only when asked (the pictures, the
// briefing page, the report) that an earlier run of the same mission name left there and
// this run did not write again: each is removed, so that none shows another mission
// beside the new one. A file goes only when it is a regular file (no link) that bears the
// marks of the program's own writing; a picture "<name>_allied.svg" or "_axis.svg" stays
// when a mission "<name>_allied" or "_axis" lies beside, whose picture it may be.
// Returns the files removed; one that cannot be removed is left in silence.
[[nodiscard]] std::vector<std::filesystem::path> remove_stale_companions(
    const std::filesystem::path& mission_file, const std::vector<std::filesystem::path>& written_now);

}  // namespace missiongen
