/*
 * Walks a JSON value and its schema side by side and gathers violations as text lines.
 * Validator::check handles the keywords for one value and hands objects and arrays to its two
 * helpers, which call it again for each member or item with a longer path. Violations of the value
 * go into the shared list, while a schema that this code cannot follow, such as one with an
 * unknown type name, throws.
 */
#include "support/json_schema.h"

#include <stdexcept>

namespace missiongen::testing {
namespace {

using nlohmann::json;

// Goes by how the parser stored the number: 5 is both integer and number, but 5.0 is a number
// only.
bool has_type(const json& value, const std::string& type) {
  if (type == "integer") return value.is_number_integer();
  if (type == "number") return value.is_number();
  if (type == "string") return value.is_string();
  if (type == "object") return value.is_object();
  if (type == "array") return value.is_array();
  if (type == "boolean") return value.is_boolean();
  if (type == "null") return value.is_null();
  throw std::runtime_error("schema names an unknown type " + type);
}

// Holds the root schema by reference, so the root must outlive it. check needs the root because a
// "$ref" starts there, however deep the schema that uses it.
class Validator {
 public:
  explicit Validator(const json& root) : root_(root) {}

  void check(const json& schema, const json& value, const std::string& where, std::vector<std::string>& out) const {
    // The root's path is empty and is shown as "/".
    const auto fail = [&](const std::string& why) { out.push_back((where.empty() ? "/" : where) + ": " + why); };
    if (schema.contains("$ref")) {
      const std::string ref = schema["$ref"];
      const std::string prefix = "#/$defs/";
      if (ref.rfind(prefix, 0) != 0) throw std::runtime_error("unsupported $ref " + ref);
      // "#/$defs/plane" leaves "plane" after the prefix; at() throws if no such definition exists.
      // Keywords beside the "$ref" are still checked afterwards.
      check(root_.at("$defs").at(ref.substr(prefix.size())), value, where, out);
    }
    if (schema.contains("type")) {
      bool fits = false;
      if (schema["type"].is_array()) {
        for (const auto& type : schema["type"]) fits = fits || has_type(value, type);
      } else {
        fits = has_type(value, schema["type"]);
      }
      // A wrong type ends the check of this value, so no follow-up faults from the other keywords
      // pile up.
      if (!fits) return fail("not of type " + schema["type"].dump());
    }
    if (schema.contains("enum")) {
      bool listed = false;
      for (const auto& allowed : schema["enum"]) listed = listed || allowed == value;
      if (!listed) fail(value.dump() + " not in " + schema["enum"].dump());
    }
    if (schema.contains("const") && schema["const"] != value) fail(value.dump() + " is not " + schema["const"].dump());
    // Without a "type" the value may be no number at all, and get<double> would throw on a text.
    if (schema.contains("minimum") && value.is_number() && value.get<double>() < schema["minimum"].get<double>()) {
      fail("below the minimum");
    }
    if (schema.contains("maximum") && value.is_number() && value.get<double>() > schema["maximum"].get<double>()) {
      fail("above the maximum");
    }
    if (value.is_object()) check_object(schema, value, where, out);
    if (value.is_array()) check_array(schema, value, where, out);
    if (schema.contains("oneOf")) {
      int matches = 0;
      for (const auto& option : schema["oneOf"]) {
        // Each option is tried with a list of its own, because failing one option is not yet a
        // violation. With two options, both fitting is as wrong as none.
        std::vector<std::string> ignored;
        check(option, value, where, ignored);
        if (ignored.empty()) ++matches;
      }
      if (matches != 1) fail("matches " + std::to_string(matches) + " of the oneOf schemas, not exactly one");
    }
  }

 private:
  void check_object(const json& schema, const json& value, const std::string& where,
                    std::vector<std::string>& out) const {
    if (schema.contains("required")) {
      for (const auto& key : schema["required"]) {
        if (!value.contains(key.get<std::string>())) out.push_back(where + "/" + key.get<std::string>() + ": missing");
      }
    }
    // Without "properties" the empty object makes each member an unlisted one.
    const json properties = schema.value("properties", json::object());
    for (const auto& [key, member] : value.items()) {
      if (properties.contains(key)) {
        // Unlisted members are refused only for a literal false; if "additionalProperties" holds a
        // schema, they pass unchecked.
        check(properties[key], member, where + "/" + key, out);
      } else if (schema.contains("additionalProperties") && schema["additionalProperties"] == false) {
        out.push_back(where + "/" + key + ": not allowed");
      }
    }
  }

  void check_array(const json& schema, const json& value, const std::string& where,
                   std::vector<std::string>& out) const {
    if (schema.contains("minItems") && value.size() < schema["minItems"].get<std::size_t>()) {
      out.push_back(where + ": fewer items than " + schema["minItems"].dump());
    }
    if (schema.contains("maxItems") && value.size() > schema["maxItems"].get<std::size_t>()) {
      out.push_back(where + ": more items than " + schema["maxItems"].dump());
    }
    // Without "items" the elements may be anything; just their number was checked.
    if (!schema.contains("items")) return;
    for (std::size_t i = 0; i < value.size(); ++i)
      check(schema["items"], value[i], where + "/" + std::to_string(i), out);
  }

  const json& root_;
};

}  // namespace

std::vector<std::string> schema_violations(const nlohmann::json& schema, const nlohmann::json& value) {
  std::vector<std::string> violations;
  // The schema goes in twice: as the root for references and as the schema to start from.
  Validator(schema).check(schema, value, "", violations);
  return violations;
}

nlohmann::json json_block_of(const std::string& markdown) {
  const std::string open = "```json\n";
  const auto start = markdown.find(open);
  if (start == std::string::npos) throw std::runtime_error("no ```json block");
  // The search starts behind the opening fence and wants a line break first, so backticks within a
  // line do not end the block.
  const auto end = markdown.find("\n```", start + open.size());
  return nlohmann::json::parse(markdown.substr(start + open.size(), end - start - open.size()));
}

}  // namespace missiongen::testing
