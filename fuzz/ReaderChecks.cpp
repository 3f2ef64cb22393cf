#include "fuzz/ReaderChecks.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "boot/Language.h"
#include "boot/gameRoot.h"
#include "engine/platform/WebAddress.h"
#include "fuzz/MapPlayCheck.h"
#include "fuzz/WebResponseCheck.h"
#include "profile/CChangeStr.h"
#include "profile/UserData.h"
#include "services/AnddroidParm.h"

namespace {
// True when every character of the UTF-8 `text` is in Latin-1, the only ones the save file's
// scrambler carries (larger ones come back as "?", which the format has always done).
bool latin1Only(const std::string& text) {
  // Lead bytes from 0xC4 on start characters beyond U+00FF.
  for (unsigned char c : text)
    if (c >= 0xC4) return false;
  return true;
}

// A record the game loaded is saved again as it would be, and that file must load back to
// exactly the same record.
std::string checkRecordText(const std::string& plain) {
  std::optional<UserData> record = UserData::fromJson(plain);
  if (!record) return {};
  record->updateData();
  const std::string written = record->toJson();
  const std::string readBack = CChangeStr::jje(CChangeStr::jja(written));
  if (!latin1Only(written)) {
    if (!UserData::fromJson(readBack)) return "a saved record does not load: " + written;
    return {};
  }
  if (readBack != written) return "the scrambler does not give the saved text back: " + written;
  const std::optional<UserData> again = UserData::fromJson(readBack);
  if (!again) return "a saved record does not load: " + written;
  if (again->toJson() != written)
    return "a saved record loads back different: " + written + " -> " + again->toJson();
  return {};
}

// The input as the file's bytes (unscrambled first, as the game reads it) and as plain JSON,
// so mutations reach the JSON reader directly too.
std::string checkSave(std::string_view input) {
  const std::string bytes(input);
  std::string problem = checkRecordText(CChangeStr::jje(bytes));
  return problem.empty() ? checkRecordText(bytes) : problem;
}

template <std::string (gameRoot::*reader)(const std::string&)>
std::string checkTable(std::string_view input) {
  gameRoot root;
  (void)(root.*reader)(std::string(input));
  return {};
}

std::string checkMap(std::string_view input) {
  gameRoot root;
  (void)root.readMapXML(std::string(input), 1);
  return {};
}

// The remote parameter file as its download hands it over; an update address the game would
// open must be plain https of visible characters, quotes and brackets excluded.
std::string checkRemoteParams(std::string_view input) {
  const auto jo = nlohmann::ordered_json::parse(input, nullptr, false);
  AnddroidParm parm;
  (void)parm.Msg(jo);
  for (const auto& [channel, build] : parm.apkchannerList) {
    if (!WebAddress::isOpenable(build.apkurl)) continue;
    if (build.apkurl.rfind("https://", 0) != 0)
      return "accepted a non-https address " + build.apkurl;
    for (unsigned char c : build.apkurl)
      if (c <= 0x20 || c >= 0x7F || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\')
        return "accepted an address with a hidden or quoting character: " + build.apkurl;
  }
  return {};
}

const std::vector<LangValue>& sampleValues() {
  static const std::vector<LangValue> values{12, -3.75, "text", 1234567.5};
  return values;
}

// Every text of the file goes through GetLang as the game would ask for it.
std::string checkLanguage(std::string_view input) {
  gameRoot root;
  (void)root.readLangXml(std::string(input));
  gameRoot* const previous = gameRoot::inst;
  gameRoot::inst = &root;
  for (int id : root.langXML.keys()) (void)Language::GetLangWith(id, sampleValues());
  gameRoot::inst = previous;
  return {};
}

// The first byte says how many values there are; the rest is the pattern.
std::string checkFormat(std::string_view input) {
  if (input.empty()) return {};
  const size_t count = static_cast<unsigned char>(input.front()) % (sampleValues().size() + 1);
  const std::string_view pattern = input.substr(1);
  const std::vector<LangValue> values(sampleValues().begin(), sampleValues().begin() + count);
  std::string unfilled;
  const std::string text = Language::Format(pattern, values, &unfilled);
  if (pattern.find_first_of("{}") == std::string_view::npos && text != pattern)
    return "a text without placeholders changed: " + text;
  return {};
}
}  // namespace

const std::vector<ReaderCheck>& readerChecks() {
  static const std::vector<ReaderCheck> checks{
      {"save", checkSave},
      {"map", checkMap},
      {"mapplay", checkMapPlay},
      {"language", checkLanguage},
      {"format", checkFormat},
      {"web", checkWebResponse},
      {"params", checkRemoteParams},
      {"gamedate", checkTable<&gameRoot::readGameDataXML>},
      {"mapbasedata", checkTable<&gameRoot::readMapBaseDataXML>},
      {"mainmaplist", checkTable<&gameRoot::readMainMapListXML>},
      {"daoju", checkTable<&gameRoot::readDaoJuXML>},
      {"zhangai", checkTable<&gameRoot::readZhangAiXML>},
      {"starreward", checkTable<&gameRoot::readStarRewardXMLDict>},
      {"buttle", checkTable<&gameRoot::readButtleXMLDict>},
  };
  return checks;
}

const ReaderCheck* findReaderCheck(std::string_view name) {
  for (const ReaderCheck& check : readerChecks())
    if (name == check.name) return &check;
  return nullptr;
}
