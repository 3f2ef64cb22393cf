#pragma once
// The engine's debug log: plain lines at two levels (log and error).
#include <functional>
#include <string>
#include <string_view>

enum class LogLevel { Log, Warning, Error };

class Debug {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);

  /// Replaces where lines go (stderr by default); returns the previous sink.
  static Sink setSink(Sink sink);
  /// The sink that writes to stderr.
  static void writeToStderr(LogLevel level, std::string_view message);
};
