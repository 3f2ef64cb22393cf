// The player's record: text form and save of a record of a player far into the game.
#include <benchmark/benchmark.h>

#include "harness/TempDir.h"
#include "profile/SaveFile.h"
#include "profile/UserData.h"

namespace {
UserData lateGameRecord() {
  UserData u;
  u.regTime = DateTime::fromParts(2026, 1, 1, 9, 0, 0, DateTime::Kind::Local, 1234567);
  for (int level = 1; level <= 1000; ++level) {
    u.mapLuckDict[level] = 2;
    u.GuanKaDicts[level] = LevelData{level * 37, level % 300};
  }
  for (int prop = 1; prop <= 5; ++prop) u.szSkillData[prop] = prop * 3;
  for (int skin = 0; skin <= 22; ++skin) u.szLuckButtleList.push_back(skin);
  return u;
}

void BM_UserDataToJson(benchmark::State& state) {
  const UserData u = lateGameRecord();
  for (auto _ : state) benchmark::DoNotOptimize(u.toJson());
}
BENCHMARK(BM_UserDataToJson);

void BM_UserDataFromJson(benchmark::State& state) {
  const std::string text = lateGameRecord().toJson();
  for (auto _ : state) benchmark::DoNotOptimize(UserData::fromJson(text));
}
BENCHMARK(BM_UserDataFromJson);

// The whole save as the game root does it: text, scramble, atomic replace with flush.
void BM_SaveFileWrite(benchmark::State& state) {
  TempDir dir;
  SaveFile file(dir.file("ud.dat"));
  const UserData u = lateGameRecord();
  for (auto _ : state) benchmark::DoNotOptimize(file.write(u.toJson(), u.regTime));
}
BENCHMARK(BM_SaveFileWrite)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
