#pragma once

#include <string>

// Memory calls that differ between Windows and POSIX systems; one file each.
namespace missiongen {

// Gives the whole pages of the unused capacity of `text` back to the system while the text
// keeps that capacity: for a large text that shrank and is kept, where a copy into a text
// of its new size would hold both at once. Returns false where the system offers no such
// call; the text is then as it was.
bool give_back_unused_pages(std::string& text);

}  // namespace missiongen
