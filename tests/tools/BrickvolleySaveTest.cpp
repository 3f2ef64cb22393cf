// The save tool, run as players and support would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/storage/Storage.h"
#include "harness/TempDir.h"
#include "profile/CChangeStr.h"

namespace {
// The exit code, or -1 when the process did not exit normally, and stdout mixed with stderr.
struct ToolRun {
  int status;
  std::string out;
};

// The shell splits the arguments, so a caller may add redirections: after ">/dev/null" the
// trailing 2>&1 sends stderr there too.
ToolRun runTool(const std::string& args) {
  const std::string command =
      std::string(BV_BUILD_DIR) + "/tools/brickvolley-save " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}
}  // namespace

TEST(BrickvolleySave, DecodeEncodeAndCheckUseTheGamesFileForm) {
  TempDir dir;
  const std::string plain =
      R"({"diamond":42,"nowLv":3,"GuanKaDicts":{"1":{"score":5,"usetime":2}}})";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // tool starts.
  std::ofstream(dir.file("plain.json")) << plain << "\n";

  ToolRun encoded = runTool("encode " + dir.file("plain.json") + " " + dir.file("ud.dat"));
  ASSERT_EQ(encoded.status, 0) << encoded.out;
  std::string bytes;
  ASSERT_TRUE(Storage::readFile(dir.file("ud.dat"), bytes));
  // The input file ended in a newline but the expected bytes come from the text without it, so
  // encode has to drop it; decode then prints one of its own.
  EXPECT_EQ(bytes, CChangeStr::jja(plain));

  ToolRun decoded = runTool("decode " + dir.file("ud.dat"));
  EXPECT_EQ(decoded.status, 0);
  EXPECT_EQ(decoded.out, plain + "\n");

  ToolRun checked = runTool("check " + dir.file("ud.dat"));
  EXPECT_EQ(checked.status, 0);
  EXPECT_NE(checked.out.find("diamond 42"), std::string::npos) << checked.out;
}

TEST(BrickvolleySave, RefusesWhatTheGameWouldNotLoad) {
  TempDir dir;
  // The closing brace is missing, as in a file cut off while being written.
  std::ofstream(dir.file("torn.json")) << R"({"diamond":4)";
  EXPECT_EQ(runTool("encode " + dir.file("torn.json") + " " + dir.file("ud.dat")).status, 1);
  // Scrambled here directly, since encode refuses this text.
  std::ofstream(dir.file("ud.dat")) << CChangeStr::jja(R"({"diamond":4)");
  const ToolRun checked = runTool("check " + dir.file("ud.dat"));
  EXPECT_EQ(checked.status, 1);
  EXPECT_NE(checked.out.find("fresh record"), std::string::npos);
  EXPECT_EQ(runTool("check " + dir.file("missing.dat")).status, 1);
  // Bad usage, here an unknown command or a missing file argument, exits with 2; a refused file
  // exits with 1.
  EXPECT_EQ(runTool("frobnicate x").status, 2);
  EXPECT_EQ(runTool("decode").status, 2);
  const ToolRun help = runTool("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("encode"), std::string::npos) << help.out;

  // A byte-order mark does not survive the file's scrambling: refused before anything is written.
  std::ofstream(dir.file("bom.json")) << "\xEF\xBB\xBF"
                                      << R"({"diamond":4})";
  EXPECT_EQ(runTool("encode " + dir.file("bom.json") + " " + dir.file("bom.dat")).status, 1);
  EXPECT_FALSE(std::filesystem::exists(dir.file("bom.dat")));

  // decode prints what it could read, and fails on a file the game would not load.
  const ToolRun decoded = runTool("decode " + dir.file("ud.dat"));
  // ud.dat still holds the torn record written above.
  EXPECT_EQ(decoded.status, 1);
  EXPECT_NE(decoded.out.find(R"({"diamond":4)"), std::string::npos) << decoded.out;
  EXPECT_NE(decoded.out.find("would not load"), std::string::npos) << decoded.out;

  // Nested far too deep: refused, not a crash.
  std::ofstream(dir.file("deep.dat"))
      << CChangeStr::jja(std::string(100000, '[') + std::string(100000, ']'));
  // The brackets balance, so the text is not torn and its depth is what counts; a stack overflow
  // would end the process by a signal and not give 1.
  EXPECT_EQ(runTool("check " + dir.file("deep.dat")).status, 1);
  EXPECT_EQ(runTool("decode " + dir.file("deep.dat") + " >/dev/null").status, 1);
  std::filesystem::create_directory(dir.file("folder.dat"));
  const ToolRun folder = runTool("check " + dir.file("folder.dat"));
  EXPECT_EQ(folder.status, 1);
  EXPECT_NE(folder.out.find("not a regular file"), std::string::npos) << folder.out;
}
