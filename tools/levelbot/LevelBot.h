#pragma once
// Plays one level headless through the real game with the default ball and no props. Before
// each volley it tries every angle of a fan from the turn's state, going back to it after each
// try with the game's own undo of the last volley (after a try that loses, from a fresh game
// with the same seed and the volleys so far replayed), and fires the one the heuristic rates
// best:
//   a win beats everything, a loss is worst; otherwise the fewest numbers left on the bricks,
//   less a penalty that grows with the square of how close each brick stands to the death
//   line (within four rows), and on a tie the higher score. Played as a window will replay it
//   (aimLikeWindow), a shot that leaves the board as it was comes last.
#include <string>
#include <vector>

struct BotResult {
  enum class Outcome { Won, Lost, Stuck, Unreadable };
  Outcome outcome = Outcome::Unreadable;
  int volleys = 0;
  int score = 0;
  std::vector<float> angles;

  static const char* name(Outcome outcome);
};

class LevelBot {
 public:
  /// `assets` is the shipped assets folder; `data` an empty folder for the game's save.
  LevelBot(std::string assets, std::string data)
      : m_assets(std::move(assets)), m_data(std::move(data)) {}

  /// How a window replays the bot's aims: as a mouse does at whole pixels of a window
  /// `pixelsAcross` wide, in frames of `frameSeconds`.
  struct Window {
    int pixelsAcross = 0;
    double frameSeconds = 1.0 / 60.0;
  };
  /// Plays as `window` will, and starts every try and each chosen aim from a fresh game with
  /// the volleys so far replayed, so the angles found replay there frame for frame (a try and
  /// its undo leave the game's random numbers elsewhere). A width of 0: the plain search.
  void aimLikeWindow(Window window) { m_window = window; }

  /// Plays `level` to its end, or gives up after `maxVolleys`.
  BotResult play(int level, int maxVolleys = 80) const;

  /// The angles tried before each volley, degrees clockwise from straight up.
  static std::vector<float> fan();

 private:
  class Game;

  std::string m_assets, m_data;
  Window m_window;
};
