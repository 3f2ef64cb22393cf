/*
 * Sends each message and its level through one shared, replaceable sink, which starts out as
 * stderr; an empty sink drops the message.
 */
#include "engine/core/Debug.h"

#include <cstdio>

namespace {
Debug::Sink& currentSink() {
  // Built on first use, so logging from another file's static initialiser still finds a sink.
  static Debug::Sink sink = &Debug::writeToStderr;
  return sink;
}
void emit(LogLevel level, std::string_view message) {
  if (currentSink()) currentSink()(level, message);
}
}  // namespace

void Debug::Log(std::string_view message) {
  emit(LogLevel::Log, message);
}
void Debug::LogWarning(std::string_view message) {
  emit(LogLevel::Warning, message);
}
void Debug::LogError(std::string_view message) {
  emit(LogLevel::Error, message);
}

Debug::Sink Debug::setSink(Sink sink) {
  Sink previous = std::move(currentSink());
  currentSink() = std::move(sink);
  return previous;
}

void Debug::writeToStderr(LogLevel level, std::string_view message) {
  const char* tag =
      level == LogLevel::Error ? "error" : (level == LogLevel::Warning ? "warn" : "log");
  // The view need not be null-terminated, so its length goes in as the precision.
  std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(message.size()), message.data());
}
