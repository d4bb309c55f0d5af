#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace missiongen {

// What a logic block is to the signals that run the mission's logic.
enum class LogicRole {
  source,    // fires on its own: a mission begin, a complex trigger, a server input, a date
  relay,     // does its job when a signal comes (a timer, a command, a check zone...)
  standing,  // works without any signal (an influence area)
};

// The mission's logic blocks and the Targets links between them, over the blocks' Indexes:
// which blocks a signal from an event source can reach. Entities and icons are no nodes:
// an entity's Targets name its leader and an icon's the next icon, neither a signal.
class LogicGraph {
 public:
  struct Node {
    long long index = 0;
    std::string_view type;
    std::string_view name;  // as written, quotes kept; empty when the block has none
    std::size_t line = 0;
    LogicRole role = LogicRole::relay;
    std::vector<long long> targets;
  };

  // REQUIRES: the views of `node` outlive the graph.
  void add(Node node);
  // A block an entity's or a complex trigger's event names (OnEvent or OnReport TarId):
  // the event fires it.
  void add_event_target(long long index) { event_targets_.push_back(index); }

  struct Reach {
    std::size_t relays = 0;   // blocks that need a signal
    bool has_source = false;  // a source block or an event that names a block
    // Relays no signal reaches, in text order: those that matter, and the left-overs (a
    // timer nothing starts, or a block that nothing links to and that signals nothing,
    // with the blocks only these start), as the editor's own missions hold a few.
    std::vector<const Node*> unreached;
    std::vector<const Node*> left_over;
    std::vector<long long> reached;  // the Indexes of the nodes reached, sorted
  };
  // One search along the Targets links from every source and every event's block. The
  // nodes named point into the graph.
  [[nodiscard]] Reach reach() const;

 private:
  std::vector<Node> nodes_;  // in text order
  std::unordered_map<long long, std::size_t> position_;  // of the first node with an Index
  std::vector<long long> event_targets_;
};

}  // namespace missiongen
