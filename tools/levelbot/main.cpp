// levelbot: plays shipped levels headless through the real game, one process per level over
// the machine's cores, and prints what the bot did with each. Exits with 1 when any level is
// lost or a volley never ends.
//   levelbot --assets assets --levels 1-500 [--jobs 8] [--record tools/levelgen/results.csv]
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/levelbot/LevelBot.h"

namespace fs = std::filesystem;

namespace {

// The defaults describe a level with no usable answer; main and record() count it as not won.
struct Row {
  int level = 0;
  std::string result = "unreadable";
  int volleys = 0, score = 0;
  std::string angles;
};

// "1-20,35,40-42" into level numbers.
bool parseLevels(const std::string& text, std::vector<int>& out) {
  // Order and duplicates are kept as given. An empty item or one without a leading number makes
  // stoi throw, which ends in false, as does a range that runs backwards or starts below 1.
  std::stringstream parts(text);
  std::string part;
  while (std::getline(parts, part, ',')) {
    const size_t dash = part.find('-');
    try {
      // "40-42" splits at the dash into 40 and 42. For "35" there is no dash, so substr takes the
      // whole item and `last` equals `first`.
      const int first = std::stoi(part.substr(0, dash));
      const int last = dash == std::string::npos ? first : std::stoi(part.substr(dash + 1));
      if (first < 1 || last < first) return false;
      for (int level = first; level <= last; ++level) out.push_back(level);
    } catch (const std::exception&) {
      return false;
    }
  }
  return !out.empty();
}

// The child's whole work: play one level and write one line to `fd`.
[[noreturn]] void playInChild(int level, const std::string& assets, int maxVolleys,
                              LevelBot::Window window, int fd) {
  // mkdtemp replaces the X's in place, so this must be a writable array. Each child gets its own
  // folder, which keeps games running side by side from sharing a save.
  char dir[] = "/tmp/levelbot-XXXXXX";
  // Prepared beforehand, so the parent gets a complete line for this level even when no folder can
  // be made.
  std::string line = std::to_string(level) + " unreadable 0 0 -\n";
  if (mkdtemp(dir)) {
    LevelBot bot(assets, dir);
    bot.aimLikeWindow(window);
    const BotResult r = bot.play(level, maxVolleys);
    std::string angles;
    // The cast loses nothing, as fan() holds whole degrees. The list has no spaces because
    // parseRow reads it as a single word; "-" stands in for an empty list.
    for (float a : r.angles) angles += (angles.empty() ? "" : ",") + std::to_string(int(a));
    line = std::to_string(level) + " " + BotResult::name(r.outcome) + " " +
           std::to_string(r.volleys) + " " + std::to_string(r.score) + " " +
           (angles.empty() ? "-" : angles) + "\n";
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  (void)!write(fd, line.data(), line.size());
  // _exit skips the exit handlers and stream buffers copied from the parent by fork, which must
  // not run or be written a second time.
  _exit(0);
}

// Reads the five words playInChild writes. From an empty text, left by a child that died before
// writing, comes a row with its defaults.
Row parseRow(const std::string& line) {
  Row row;
  std::istringstream in(line);
  in >> row.level >> row.result >> row.volleys >> row.score >> row.angles;
  return row;
}

// The parent's side of one child: `fd` is the read end of its pipe, and `text` gathers what
// arrives until the pipe ends.
struct Running {
  pid_t pid;
  int fd;
  std::string text;
};

// One loop does everything: start children until `jobs` are running, wait on their pipes, collect
// those that finished. Levels finish in any order, so the rows are sorted at the end.
std::vector<Row> playAll(const std::vector<int>& levels, const std::string& assets, int jobs,
                         int maxVolleys, LevelBot::Window window) {
  std::vector<Row> rows;
  std::vector<Running> running;
  size_t next = 0;
  const auto start = std::chrono::steady_clock::now();
  // Children must not inherit half-written buffers.
  std::cout.flush();
  std::cerr.flush();
  while (next < levels.size() || !running.empty()) {
    while (next < levels.size() && int(running.size()) < jobs) {
      int fds[2];
      // `next` has not moved yet, so the level is tried again on a later pass.
      if (pipe(fds) != 0) break;
      const pid_t pid = fork();
      if (pid == 0) {
        close(fds[0]);
        playInChild(levels[next], assets, maxVolleys, window, fds[1]);
      }
      // The parent must drop its copy of the write end, or the pipe would never report its end.
      // Doing it before the next fork also keeps later children from inheriting it.
      close(fds[1]);
      running.push_back({pid, fds[0], ""});
      ++next;
    }
    // Built anew on each pass in the order of `running`, so polls[i] belongs to running[i].
    std::vector<pollfd> polls;
    for (const Running& r : running) polls.push_back({r.fd, POLLIN, 0});
    poll(polls.data(), polls.size(), 1000);
    // Going backwards matters: erasing entry i shifts only entries already handled, so the lower
    // indexes still match `polls`.
    for (size_t i = running.size(); i-- > 0;) {
      // POLLHUP is needed as well: a child that has closed its end with nothing left to read may
      // report only that.
      if (!(polls[i].revents & (POLLIN | POLLHUP))) continue;
      char buffer[4096];
      const ssize_t got = read(running[i].fd, buffer, sizeof buffer);
      // Data alone does not finish a child. Its row is made on a later pass, when read returns 0
      // at the end of the pipe.
      if (got > 0) {
        running[i].text.append(buffer, size_t(got));
        continue;
      }
      close(running[i].fd);
      // Reaps the ended child so that no zombie stays behind; its exit status is not used, as the
      // outcome is in the text.
      waitpid(running[i].pid, nullptr, 0);
      rows.push_back(parseRow(running[i].text));
      running.erase(running.begin() + long(i));
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      const Row& done = rows.back();
      // The carriage return redraws one line, and the trailing spaces cover the rest of a longer
      // one. Being on standard error, it stays out of the table.
      std::fprintf(stderr, "\rlevelbot: %zu/%zu levels, %.0f s, level %d %s        ", rows.size(),
                   levels.size(), seconds, done.level, done.result.c_str());
    }
  }
  std::fprintf(stderr, "\n");
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.level < b.level; });
  return rows;
}

// Maps a level to its scores for two and three stars. A file that cannot be loaded gives an empty
// map, and main then shows zeros.
std::map<int, std::pair<int, int>> readThresholds(const std::string& assets) {
  std::map<int, std::pair<int, int>> out;
  pugi::xml_document doc;
  if (!doc.load_file((fs::path(assets) / "xml/map/gk_basemap/mapbasedata.xml").c_str())) return out;
  for (pugi::xml_node row : doc.child("root").children())
    out[row.attribute("id").as_int()] = {row.attribute("DoubStars").as_int(),
                                         row.attribute("TriStars").as_int()};
  return out;
}

// Keeps the rows of levels not played; a level not won is drawn again (attempt + 1). `stars`
// is the score the level's star thresholds were set from: kept while the level stays won as
// drawn, so a change of play leaves the shipped thresholds alone; a new draw takes its score.
void record(const std::string& path, const std::vector<Row>& rows) {
  struct Recorded {
    std::string line;
    int attempt = 0;
    bool won = false;
    int stars = 0;
  };
  std::map<int, Recorded> recorded;
  {
    std::ifstream in(path);
    std::string line;
    // Drops the heading, which is written anew below. With no file yet, both reads fail and the
    // record starts empty.
    std::getline(in, line);
    while (std::getline(in, line)) {
      std::vector<std::string> fields;
      std::stringstream split(line);
      for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
      // atoi stops at the first comma, so the whole line yields its level number. Of two lines for
      // one level the later wins.
      Recorded& r = recorded[std::atoi(line.c_str())];
      r.line = line;
      r.attempt = fields.size() > 1 ? std::atoi(fields[1].c_str()) : 0;
      r.won = fields.size() > 2 && fields[2] == "won";
      // A line with five fields has no stars column, so its score is taken; a shorter one counts
      // as 0.
      r.stars = std::atoi(fields.size() > 5   ? fields[5].c_str()
                          : fields.size() > 4 ? fields[4].c_str()
                                              : "0");
    }
  }
  for (const Row& r : rows) {
    const auto before = recorded.find(r.level);
    const bool drawnBefore = before != recorded.end();
    // Say a level stands at attempt 2, won. Losing it now makes attempt 3. A win in the next run
    // stays at 3 but takes its new score as `stars`, since the line before was no win; further
    // wins keep that value.
    const int attempt = (drawnBefore ? before->second.attempt : 0) + (r.result == "won" ? 0 : 1);
    const bool keepStars =
        drawnBefore && before->second.won && r.result == "won" && attempt == before->second.attempt;
    const int stars = keepStars ? before->second.stars : r.score;
    // Only `line` changes, so a level listed twice in `rows` is still counted from the attempt
    // read from the file.
    recorded[r.level].line = std::to_string(r.level) + "," + std::to_string(attempt) + "," +
                             r.result + "," + std::to_string(r.volleys) + "," +
                             std::to_string(r.score) + "," + std::to_string(stars);
  }
  std::ofstream out(path);
  out << "level,attempt,result,volleys,score,stars\n";
  for (const auto& [level, r] : recorded) out << r.line << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"levelbot: plays levels headless and reports what the bot did"};
  std::string assets = "assets", levelText, recordPath;
  // hardware_concurrency may return 0 when the number is unknown, hence the floor of one job.
  int jobs = int(std::max(1u, std::thread::hardware_concurrency()));
  int maxVolleys = 80;
  LevelBot::Window window;
  int windowFps = 60;
  bool showAngles = false;
  app.add_option("--assets", assets, "the shipped assets folder");
  app.add_option("--levels", levelText, "levels to play, e.g. 1-20,35 (default: every level)");
  app.add_option("--jobs", jobs, "levels played at once")->check(CLI::PositiveNumber);
  app.add_option("--max-volleys", maxVolleys, "volleys before a level counts as lost");
  app.add_option("--record", recordPath, "results file to update (levelgen reads it)");
  app.add_flag("--angles", showAngles, "print the angles fired");
  app.add_option("--window-width", window.pixelsAcross,
                 "aim at whole pixels of a window this wide and fire each chosen aim from a "
                 "replay, so the angles replay in that window (results differ from the plain "
                 "search; keep them out of --record)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--window-fps", windowFps, "frames a second of that window")
      ->check(CLI::PositiveNumber);
  CLI11_PARSE(app, argc, argv);
  // Worked out after parsing, when windowFps has its final value; the PositiveNumber check rules
  // out a division by zero.
  window.frameSeconds = 1.0 / windowFps;
  // Without --levels the range is built from the game's own data and takes the same path through
  // parseLevels. If the file cannot be read the number is 0, and "1-0" is refused as a backwards
  // range.
  if (levelText.empty()) {
    pugi::xml_document doc;
    doc.load_file((fs::path(assets) / "xml/map/gk_basemap/gamedate.xml").c_str());
    levelText =
        "1-" + std::to_string(doc.child("root").first_child().attribute("basemaxmap").as_int());
  }
  std::vector<int> levels;
  if (!parseLevels(levelText, levels)) {
    std::cerr << "levelbot: bad --levels " << levelText << "\n";
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const std::vector<Row> rows = playAll(levels, assets, jobs, maxVolleys, window);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto thresholds = readThresholds(assets);
  std::printf("%6s  %-10s  %7s  %8s  %9s  %9s\n", "level", "result", "volleys", "score", "2 stars",
              "3 stars");
  int failed = 0;
  for (const Row& r : rows) {
    const auto t = thresholds.count(r.level) ? thresholds.at(r.level) : std::pair<int, int>{0, 0};
    std::printf("%6d  %-10s  %7d  %8d  %9d  %9d%s%s\n", r.level, r.result.c_str(), r.volleys,
                r.score, t.first, t.second, showAngles ? "  " : "",
                showAngles ? r.angles.c_str() : "");
    // Stuck and unreadable levels count as failures too, and a single one makes the exit code 1.
    if (r.result != "won") ++failed;
  }
  std::printf("%zu levels, %d not won, %.1f s, %.1f levels per minute\n", rows.size(), failed,
              seconds, seconds > 0 ? 60.0 * double(rows.size()) / seconds : 0.0);
  if (!recordPath.empty()) record(recordPath, rows);
  return failed == 0 ? 0 : 1;
}
