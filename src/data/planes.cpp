/*
 * Compile-time checks guard the PLANES table, and the functions below look up rows in it and in
 * its two side tables by linear scan. A miss takes one of two forms: an empty result the caller
 * must test, or a GenerationError from plane() and PlaneIndex::id(). PlaneIndex covers the
 * opposite direction, from display name to id, with a map filled in its constructor. Results that
 * are pointers, references or views refer to the constexpr tables, so callers own nothing and need
 * not copy.
 */
#include "data/planes.h"

#include <string>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"

namespace missiongen {
namespace {

// Peels off decimal digits from the right: 1001 yields 1, 0, 0, 1 and passes, while 1201 fails at
// its 2. Zero passes without entering the loop; a negative mask would do so too, hence the check
// before it.
constexpr bool digits_are_bits(int mask) {
  if (mask < 0) return false;
  for (; mask > 0; mask /= 10) {
    if (mask % 10 > 1) return false;
  }
  return true;
}

constexpr bool mod_masks_are_bits() {
  for (const PlaneRecord& row : PLANES) {
    if (!digits_are_bits(row.attack.mod_mask) || !digits_are_bits(row.bombing.mod_mask)) return false;
  }
  return true;
}

constexpr bool ids_and_display_names_unique() {
  for (std::size_t i = 0; i < PLANES.size(); ++i) {
    // Starting at i + 1 compares each pair once and keeps a row from matching itself.
    for (std::size_t j = i + 1; j < PLANES.size(); ++j) {
      if (PLANES[i].id == PLANES[j].id || PLANES[i].display_name == PLANES[j].display_name) return false;
    }
  }
  return true;
}

static_assert(mod_masks_are_bits(), "a mod mask has a decimal digit other than 0 or 1");
// The display name index relies on this.
static_assert(ids_and_display_names_unique(), "two PLANES rows share an id or a display name");

}  // namespace

const PlaneRecord* find_plane(std::string_view id) {
  for (const PlaneRecord& row : PLANES) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

std::string no_plane_message(std::string_view id) { return "PLANES has no aircraft " + quoted(id); }

const PlaneRecord& plane(std::string_view id) {
  if (const PlaneRecord* record = find_plane(id)) return *record;
  throw GenerationError(no_plane_message(id));
}

std::optional<std::string_view> country_skin(std::string_view id, Country country) {
  for (const CountrySkin& skin : plane(id).country_skins) {
    // An unused slot holds an empty optional, which never equals a real country, so it needs no
    // separate test.
    if (skin.country == country) return skin.file;
  }
  return std::nullopt;
}

std::optional<std::string_view> winter_skin(std::string_view id) {
  // An id that PLANES lacks gives an empty result here as well, whereas country_skin() throws for
  // it.
  for (const WinterSkinRow& row : WINTER_SKINS) {
    if (row.id == id) return row.file;
  }
  return std::nullopt;
}

std::optional<std::string_view> transport_payload(std::string_view id) {
  for (const TransportPayloadRow& row : TRANSPORT_PAYLOAD) {
    if (row.id == id) return row.payload_id;
  }
  return std::nullopt;
}

PlaneIndex::PlaneIndex() {
  // emplace keeps the first entry when a key repeats and drops the later one silently, so a
  // duplicate display name would make an aircraft unreachable.
  for (const PlaneRecord& row : PLANES) ids_.emplace(row.display_name, row.id);
}

std::optional<std::string_view> PlaneIndex::find_id(std::string_view display_name) const {
  // The match is exact, including case and spaces: "B-25D" gives "b25draf", but "b-25d" gives
  // nothing.
  const auto found = ids_.find(display_name);
  if (found == ids_.end()) return std::nullopt;
  return found->second;
}

std::string_view PlaneIndex::id(std::string_view display_name) const {
  if (const auto found = find_id(display_name)) return *found;
  throw GenerationError("PLANES has no aircraft with display name " + quoted(display_name));
}

}  // namespace missiongen
