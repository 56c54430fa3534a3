#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Vorlane {

// A dictionary that enumerates in insertion order and finds keys by hash: the store's tables are walked
// in the order the server sent them and looked up by exact key.
template <class V, class K = std::string>
class OrderedDictionary {
 public:
  using Entry = std::pair<K, V>;

  bool Contains(const K& key) const { return index_.contains(key); }
  // The value under the key, or null.
  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const V* Find(const K& key) const { return const_cast<OrderedDictionary*>(this)->Find(key); }
  // Adds the key at the end, or replaces the value in place (the key keeps its position).
  V& Set(const K& key, V value) {
    if (V* found = Find(key)) return *found = std::move(value);
    index_.emplace(key, entries_.size());
    return entries_.emplace_back(key, std::move(value)).second;
  }
  // Adds only when the key is new; true when it was added.
  bool TryAdd(const K& key, V value) {
    if (Contains(key)) return false;
    Set(key, std::move(value));
    return true;
  }
  V& operator[](const K& key) {
    if (V* found = Find(key)) return *found;
    return Set(key, V{});
  }
  void Clear() {
    entries_.clear();
    index_.clear();
  }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<K, size_t> index_;
};

}  // namespace Vorlane
