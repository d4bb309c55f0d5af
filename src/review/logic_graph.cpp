/*
 * Finds which logic blocks a signal can come to, by walking the Targets links as a directed graph.
 * add fills the node list and the Index lookup; reach then turns targets into positions, searches
 * from the sources and event blocks, and splits the relays it missed into left-overs and the rest.
 */
#include "review/logic_graph.h"

#include <algorithm>
#include <utility>

namespace missiongen {

void LogicGraph::add(Node node) {
  // The size is read before the push, so it is the new node's own position. A repeated Index keeps
  // its first position: the later node is stored too, but links lead to the first.
  position_.try_emplace(node.index, nodes_.size());
  nodes_.push_back(std::move(node));
}

LogicGraph::Reach LogicGraph::reach() const {
  Reach reach;
  std::vector<std::size_t> linked_from(nodes_.size(), 0);  // Targets links from other nodes
  std::vector<std::vector<std::size_t>> next(nodes_.size());
  for (std::size_t from = 0; from < nodes_.size(); ++from) {
    for (long long target : nodes_[from].targets) {
      const auto to = position_.find(target);
      if (to == position_.end()) continue;  // an entity, an icon, or no block at all
      next[from].push_back(to->second);
      // A link to itself does not count, so a timer that only restarts itself can still be a
      // left-over.
      if (to->second != from) ++linked_from[to->second];
    }
  }

  std::vector<bool> reached(nodes_.size(), false);
  std::vector<std::size_t> pending;
  const auto visit = [&](std::size_t node) {
    if (reached[node]) return;
    // Marked before it is pushed, so a ring of links ends.
    reached[node] = true;
    pending.push_back(node);
  };
  for (std::size_t node = 0; node < nodes_.size(); ++node) {
    if (nodes_[node].role == LogicRole::source) {
      reach.has_source = true;
      visit(node);
    }
  }
  for (long long index : event_targets_) {
    reach.has_source = true;
    if (const auto node = position_.find(index); node != position_.end()) visit(node->second);
  }
  while (!pending.empty()) {
    const std::size_t node = pending.back();
    pending.pop_back();
    for (std::size_t to : next[node]) visit(to);
  }

  // Left-overs: from each unreached block that nothing links to and that is a timer or
  // links to no logic, through the unreached blocks it starts.
  std::vector<bool> left_over(nodes_.size(), false);
  for (std::size_t node = 0; node < nodes_.size(); ++node) {
    // In an unreached ring each block is linked from another, so none starts a chain here; its
    // relays count as unreached unless a left-over leads to them.
    if (reached[node] || linked_from[node] > 0) continue;
    if (nodes_[node].type != "MCU_Timer" && !next[node].empty()) continue;
    pending.push_back(node);
    left_over[node] = true;
    while (!pending.empty()) {
      const std::size_t from = pending.back();
      pending.pop_back();
      for (std::size_t to : next[from]) {
        if (reached[to] || left_over[to]) continue;
        left_over[to] = true;
        pending.push_back(to);
      }
    }
  }
  for (std::size_t node = 0; node < nodes_.size(); ++node) {
    if (reached[node]) reach.reached.push_back(nodes_[node].index);
    if (nodes_[node].role != LogicRole::relay) continue;
    ++reach.relays;
    if (reached[node]) continue;
    (left_over[node] ? reach.left_over : reach.unreached).push_back(&nodes_[node]);
  }
  std::sort(reach.reached.begin(), reach.reached.end());
  return reach;
}

}  // namespace missiongen
