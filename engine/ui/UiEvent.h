#pragma once
// A list of listeners an interface control calls (a click, a new value).
#include <functional>
#include <vector>

/// Listeners are added at run time; a copy of a control (Instantiate) starts with none, so a
/// copied row never calls back into its template's handlers.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  UiEvent(const UiEvent&) {}
  UiEvent& operator=(const UiEvent&) { return *this; }

  void AddListener(Listener listener) { m_listeners.push_back(std::move(listener)); }
  void RemoveAllListeners() { m_listeners.clear(); }
  int listenerCount() const { return static_cast<int>(m_listeners.size()); }

  /// Calls every listener in the order added. A listener may add or clear listeners; the
  /// ones present when the call began are called.
  void Invoke(Args... args) const {
    const std::vector<Listener> current = m_listeners;
    for (const Listener& l : current) l(args...);
  }

 private:
  std::vector<Listener> m_listeners;
};
