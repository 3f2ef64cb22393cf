// brickvolley-save: look into and repair save files with the game's own code.
//   decode FILE        print the plain JSON of a save file
//   encode FILE [OUT]  scramble plain JSON into a save file (OUT, else standard output)
//   check FILE         say whether the game would load the file
#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>
#include <string>

#include "engine/storage/Storage.h"
#include "profile/CChangeStr.h"
#include "profile/SaveFile.h"
#include "profile/UserData.h"

namespace {
// Shared by decode and check, so both commands word the same verdict alike.
constexpr const char* kWouldNotLoad =
    "the game would not load this file and would start a fresh record";

// True means `plain` holds the save's text. A missing file gets its own short message; Unreadable
// leaves the switch for the shared one, worded by readProblem(). Callers turn false into exit code
// 1.
bool readSave(const std::string& path, std::string& plain) {
  SaveFile file(path);
  switch (file.read(plain)) {
    case SaveFile::ReadStatus::Ok:
      return true;
    case SaveFile::ReadStatus::Missing:
      std::cerr << path << ": no such file\n";
      return false;
    case SaveFile::ReadStatus::Unreadable:
      break;
  }
  std::cerr << "cannot read " << file.readProblem() << "\n";
  return false;
}

// The record as the game would load the file's bytes, and load again after its next save.
std::optional<UserData> loadAsTheGame(const std::string& bytes) {
  auto record = UserData::fromJson(CChangeStr::jje(bytes));
  // Parsing once is not enough: the record must also parse again from its own toJson(), or encode
  // could hand out a file that loads once and is refused after the next save.
  if (!record || !UserData::fromJson(record->toJson())) return std::nullopt;
  return record;
}

// The JSON is printed even when the record would not load, so a broken save can still be looked at
// and mended. The verdict goes to standard error and leaves redirected output as plain JSON.
int decode(const std::string& path) {
  std::string plain;
  if (!readSave(path, plain)) return 1;
  std::cout << plain << '\n';
  if (!UserData::fromJson(plain)) {
    std::cerr << path << ": " << kWouldNotLoad << "\n";
    return 1;
  }
  return 0;
}

// Line ends at the end of the input are dropped first, which also takes off the newline decode
// adds. The check then runs on the scrambled bytes, exactly what will be written, before any
// output is made.
int encode(const std::string& path, const std::string& out) {
  std::string plain;
  if (const std::string problem = Storage::readRegularFile(path, plain, SaveFile::kMaxBytes);
      !problem.empty()) {
    std::cerr << "cannot read " << problem << "\n";
    return 1;
  }
  while (!plain.empty() && (plain.back() == '\n' || plain.back() == '\r')) plain.pop_back();
  const std::string bytes = CChangeStr::jja(plain);
  if (!loadAsTheGame(bytes)) {
    std::cerr << path << ": not a save record the game would load; nothing written\n";
    return 1;
  }
  // The bytes go out without a newline, since an extra byte would become part of the save.
  if (out.empty()) {
    std::cout << bytes;
    return std::cout ? 0 : 1;
  }
  const std::string error = Storage::writeFileAtomic(out, bytes);
  if (!error.empty()) std::cerr << out << ": " << error << '\n';
  return error.empty() ? 0 : 1;
}

int check(const std::string& path) {
  std::string plain;
  if (!readSave(path, plain)) return 1;
  const auto record = UserData::fromJson(plain);
  if (!record) {
    std::cout << path << ": " << kWouldNotLoad << "\n";
    return 1;
  }
  std::cout << path << ": loads (diamond " << record->diamond << ", frontier level "
            << record->nowLv << ", " << record->GuanKaDicts.size() << " levels won)\n";
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Looks into and repairs Brick Volley save files with the game's own code.",
               "brickvolley-save");
  app.require_subcommand(1);
  // One `file` serves all three subcommands, as exactly one of them can be given. `out` stays
  // empty without OUT, which encode takes as standard output.
  std::string file, out;
  CLI::App* decodeCommand = app.add_subcommand("decode", "print the plain JSON of a save file");
  decodeCommand->add_option("FILE", file, "the save file")->required();
  CLI::App* encodeCommand =
      app.add_subcommand("encode", "scramble plain JSON into a save file the game loads");
  encodeCommand->add_option("FILE", file, "the plain JSON")->required();
  encodeCommand->add_option("OUT", out, "the save file to write (else standard output)");
  CLI::App* checkCommand = app.add_subcommand("check", "say whether the game would load a file");
  checkCommand->add_option("FILE", file, "the save file")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Asking for help ends with 0; other command line errors become 2, leaving 1 for problems with
    // the file itself.
    return app.exit(e) == 0 ? 0 : 2;
  }
  if (decodeCommand->parsed()) return decode(file);
  if (encodeCommand->parsed()) return encode(file, out);
  return check(file);
}
