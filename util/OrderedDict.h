#pragma once
// A map that enumerates its keys in the order they were first added; replacing a value keeps
// the key's place. The game's tables are walked "in dictionary order", which is insertion order.
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V>
class OrderedDict {
 public:
  using Entry = std::pair<K, V>;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  /// Adds `key` at the end, or replaces its value in place when it is already there.
  V& set(const K& key, V value) {
    auto it = m_index.find(key);
    if (it != m_index.end()) return m_entries[it->second].second = std::move(value);
    m_index.emplace(key, m_entries.size());
    m_entries.emplace_back(key, std::move(value));
    return m_entries.back().second;
  }
  /// The value under `key`, added default-constructed at the end when missing.
  V& operator[](const K& key) {
    auto it = m_index.find(key);
    if (it != m_index.end()) return m_entries[it->second].second;
    return set(key, V{});
  }
  /// The value under `key` or null. Transient: do not keep across an insertion.
  const V* find(const K& key) const {
    auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_entries[it->second].second;
  }
  V* find(const K& key) {
    auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_entries[it->second].second;
  }
  bool contains(const K& key) const { return m_index.count(key) != 0; }
  size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }
  void clear() {
    m_entries.clear();
    m_index.clear();
  }
  const_iterator begin() const { return m_entries.begin(); }
  const_iterator end() const { return m_entries.end(); }
  /// Keys in enumeration order.
  std::vector<K> keys() const {
    std::vector<K> out;
    out.reserve(m_entries.size());
    for (const auto& e : m_entries) out.push_back(e.first);
    return out;
  }

 private:
  std::vector<Entry> m_entries;
  std::unordered_map<K, size_t> m_index;
};
