#pragma once
// Owns every tween and steps them once per frame (internal to engine/tween; the game uses
// Tween and Sequence).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/TweenRecord.h"

class TweenManager {
 public:
  static TweenManager& instance();

  /// A fresh record of `kind`; returns its slot.
  std::uint32_t create(TweenRecord::Kind kind, float duration);
  std::uint32_t generationOf(std::uint32_t slot) const { return m_records[slot]->generation; }
  /// The live record at `slot` with `generation`, or null.
  TweenRecord* find(std::uint32_t slot, std::uint32_t generation);

  /// Advances every playing top-level tween by its frame time.
  void step();
  /// A tween at `slot` may play again (Play after Pause): step visits it.
  void mayPlay(std::uint32_t slot) { m_mayPlay[slot] = 1; }
  /// Ends a tween; with `complete` it first jumps to its end and runs OnComplete.
  void kill(std::uint32_t slot, bool complete);
  /// Kills every tween whose target is `target`; returns how many.
  int killTarget(const Object* target, bool complete);
  bool hasTarget(const Object* target) const;
  /// Ends every tween without callbacks (a new engine starts empty).
  void clear();

  /// Puts a tween under a sequence, which steps it from then on.
  bool adopt(std::uint32_t slot, std::uint32_t generation);

 private:
  TweenManager() = default;
  void goTo(std::uint32_t slot, double position);
  void begin(TweenRecord& r);
  void apply(TweenRecord& r, float progress);
  void driveSequence(std::uint32_t slot, float active);
  void finish(std::uint32_t slot);
  void release(std::uint32_t slot);
  void recycle(std::uint32_t slot);
  bool isLive(std::uint32_t slot, std::uint32_t generation) const;
  static bool targetGone(TweenRecord& r);

  // While alive, calls into game code are under way; released records wait for them to end.
  class CallScope {
   public:
    explicit CallScope(TweenManager& manager) : m_manager(manager) { ++m_manager.m_callDepth; }
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

   private:
    TweenManager& m_manager;
  };

  // Records never move, so a reference survives callbacks that create tweens.
  std::vector<std::unique_ptr<TweenRecord>> m_records;
  // Beside m_records: 0 once step saw the record paused, dead or in a sequence, so that steps
  // pass over it without touching it while nothing was destroyed (a paused tween only needs
  // its target looked at).
  std::vector<unsigned char> m_mayPlay;
  // Object::destroyedCount() when step last looked at the targets of paused tweens.
  unsigned long long m_pausedCheckedAt = 0;
  std::vector<std::uint32_t> m_free;
  std::vector<std::uint32_t> m_deferred;
  int m_callDepth = 0;
};
