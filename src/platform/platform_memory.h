#pragma once

#include <cstddef>
#include <string>

// Memory calls that differ between Windows and POSIX systems; one file each.
namespace missiongen {

// Gives the whole pages of the unused capacity of `text` back to the system while the text
// keeps that capacity: for a large text that shrank and is kept, where a copy into a text
// of its new size would hold both at once. Returns false where the system offers no such
// call; the text is then as it was.
bool give_back_unused_pages(std::string& text);

// Reserves room for `size` bytes in `text`. Where the system offers it, a text of several
// megabytes asks for large pages: filling a 50 MB text page by page costs several times
// the copy itself in page faults, on virtual machines most of all.
void reserve_text(std::string& text, std::size_t size);

}  // namespace missiongen
