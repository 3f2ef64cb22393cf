// The game program itself, in a window: closed by the window system's close request or sent
// SIGTERM, it leaves a save that loads, and ends within a few seconds.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "harness/TempDir.h"
#include "profile/SaveFile.h"
#include "profile/UserData.h"
#include "tests/frontend/WindowCloser.h"

namespace {
using Clock = std::chrono::steady_clock;

// The game program started with its own data folder; its log is read through a pipe.
class GameProcess {
 public:
  explicit GameProcess(const std::string& dataHome) {
    int out[2];
    if (pipe(out) != 0) return;
    m_pid = fork();
    if (m_pid == 0) {
      dup2(out[1], STDERR_FILENO);
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
      execl(BV_GAME_BINARY, BV_GAME_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    m_out = out[0];
  }
  ~GameProcess() {
    if (m_pid > 0 && !m_exited) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
    if (m_out >= 0) close(m_out);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  pid_t pid() const { return m_pid; }
  const std::string& log() const { return m_log; }

  /// Reads the log until it holds `text`; false after `seconds`.
  bool waitForLog(const std::string& text, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (m_log.find(text) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
      if (left.count() <= 0) return false;
      pollfd p{m_out, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(m_out, buffer, sizeof buffer);
      if (n <= 0) return false;
      m_log.append(buffer, static_cast<size_t>(n));
    }
    return true;
  }

  /// The exit status, or -1 when the program is still running after `seconds`.
  int waitExit(double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
      int status = 0;
      if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_exited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      waitForLog("\x01", 0.05);  // keep the pipe drained
    }
    return -1;
  }

 private:
  pid_t m_pid = -1;
  int m_out = -1;
  bool m_exited = false;
  std::string m_log;
};

}  // namespace

TEST(AppQuit, ClosedWindowAndSigtermEachLeaveASaveThatLoads) {
  struct Case {
    const char* name;
    std::function<bool(GameProcess&)> end;
  } cases[] = {
      {"close request", [](GameProcess&) { return sendCloseRequest("Brick Volley"); }},
      {"SIGTERM", [](GameProcess& game) { return kill(game.pid(), SIGTERM) == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir home;
    GameProcess game(home.path());
    ASSERT_GT(game.pid(), 0);
    // The tables are logged once the boot finished; the first level opens next. A fresh
    // player's record is saved only by the timer, two minutes on, or by the quit.
    ASSERT_TRUE(game.waitForLog("ball skins", 30)) << game.log();
    game.waitForLog("\x01", 0.5);
    ASSERT_TRUE(c.end(game));
    EXPECT_EQ(game.waitExit(5), 0) << game.log();
    std::string text;
    ASSERT_EQ(SaveFile(home.path() + "/brickvolley/ud.dat").read(text), SaveFile::ReadStatus::Ok)
        << game.log();
    const auto record = UserData::fromJson(text);
    ASSERT_TRUE(record) << text;
    EXPECT_EQ(record->diamond, 100);
    EXPECT_FALSE(record->logoutTime.isMinValue());
  }
}
