#pragma once
// A list of handlers raised together, for the SDK wrappers' events.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(Args...)>;
  void operator+=(Handler handler) { m_handlers.push_back(std::move(handler)); }
  void clear() { m_handlers.clear(); }
  void Invoke(Args... args) const {
    // A handler may add handlers; those run from the next raise on.
    const auto handlers = m_handlers;
    for (const auto& handler : handlers) handler(args...);
  }

 private:
  std::vector<Handler> m_handlers;
};
