// brickvolley-save: look into and repair save files with the game's own code.
//   decode FILE        print the plain JSON of a save file
//   encode FILE [OUT]  scramble plain JSON into a save file (OUT, else standard output)
//   check FILE         say whether the game would load the file
#include <cstdio>
#include <iostream>
#include <string>

#include "engine/storage/Storage.h"
#include "profile/CChangeStr.h"
#include "profile/SaveFile.h"
#include "profile/UserData.h"

namespace {
int usage() {
  std::cerr << "usage: brickvolley-save decode FILE | encode FILE [OUT] | check FILE\n";
  return 2;
}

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
  std::cerr << path << ": cannot be read\n";
  return false;
}

int decode(const std::string& path) {
  std::string plain;
  if (!readSave(path, plain)) return 1;
  std::cout << plain << '\n';
  return 0;
}

int encode(const std::string& path, const std::string& out) {
  std::string plain;
  if (!Storage::readFile(path, plain)) {
    std::cerr << path << ": cannot be read\n";
    return 1;
  }
  while (!plain.empty() && (plain.back() == '\n' || plain.back() == '\r')) plain.pop_back();
  if (!UserData::fromJson(plain)) {
    std::cerr << path << ": not a save record the game would load; nothing written\n";
    return 1;
  }
  if (out.empty()) {
    std::cout << CChangeStr::jja(plain);
    return std::cout ? 0 : 1;
  }
  const std::string error = Storage::writeFileAtomic(out, CChangeStr::jja(plain));
  if (!error.empty()) std::cerr << out << ": " << error << '\n';
  return error.empty() ? 0 : 1;
}

int check(const std::string& path) {
  std::string plain;
  if (!readSave(path, plain)) return 1;
  const auto record = UserData::fromJson(plain);
  if (!record) {
    std::cout << path << ": the game would not load this file and would start a fresh record\n";
    return 1;
  }
  std::cout << path << ": loads (diamond " << record->diamond << ", frontier level "
            << record->nowLv << ", " << record->GuanKaDicts.size() << " levels won)\n";
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string command = argv[1];
  if (command == "decode" && argc == 3) return decode(argv[2]);
  if (command == "encode" && (argc == 3 || argc == 4))
    return encode(argv[2], argc == 4 ? argv[3] : "");
  if (command == "check" && argc == 3) return check(argv[2]);
  return usage();
}
