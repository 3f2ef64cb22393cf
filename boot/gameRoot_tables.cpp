// Readers of the shipped tables. Level tables let a later row replace an earlier one with the
// same key; the language and the item tables refuse a duplicate id.
#include "boot/XmlRow.h"
#include "boot/XmlTable.h"
#include "boot/gameRoot.h"

namespace {
// Runs Init of a fresh Record on every row and hands it to `store` ("" or a problem).
template <class Record, class Store>
std::string readRows(const std::string& txt, Store store) {
  // Each row gets a fresh Record, so a value absent from one row cannot carry over from the row
  // before. `store` runs only for rows that Init accepted.
  return XmlTable::forEachRow(txt, [&](const pugi::xml_node& node, int) -> std::string {
    Record record;
    std::string error;
    if (!record.Init(node, error)) return error;
    return store(std::move(record));
  });
}

template <class V>
std::string addUnique(OrderedDict<int, V>& dict, int id, V value) {
  // The entry already stored is kept; the newcomer is dropped and reported as a problem, which
  // fails the boot step.
  if (dict.contains(id)) return "duplicate id " + std::to_string(id);
  dict.set(id, std::move(value));
  return {};
}
}  // namespace

std::string gameRoot::readLangXml(const std::string& txt) {
  return XmlTable::forEachRow(txt, [&](const pugi::xml_node& node, int) -> std::string {
    XmlRow row(node);
    std::int32_t id = 0;
    row.readInt("id", id);
    // Checked before storing, otherwise a row with a bad id would be filed under the default 0.
    if (!row.ok()) return row.error();
    return addUnique(langXML, id, row.text("name"));
  });
}

std::string gameRoot::readGameDataXML(const std::string& txt) {
  return readRows<gameXML>(txt, [&](gameXML record) {
    // There is one record for the whole game, so with several rows the last one wins.
    gameDateXml = record;
    return std::string();
  });
}

std::string gameRoot::readMapBaseDataXML(const std::string& txt) {
  return readRows<mapBaseXML>(txt, [&](mapBaseXML record) {
    mapBaseXMLDict.set(record.id, std::move(record));
    return std::string();
  });
}

std::string gameRoot::readMainMapListXML(const std::string& txt) {
  return readRows<mainMapXML>(txt, [&](mainMapXML record) {
    // This copy must come before the next line moves the record away. Nodes without a level have
    // mapid 0 and share that key, so the last of them remains there.
    AllMainMapLuckDict.set(record.mapid, record);
    mainMapListXMLDict.set(record.id, std::move(record));
    return std::string();
  });
}

std::string gameRoot::readDaoJuXML(const std::string& txt) {
  return readRows<daojuXML>(txt, [&](daojuXML record) {
    // Both numbers are copied out because the record is moved into addUnique and should not be
    // read afterwards.
    const int id = record.id;
    const int level = record.nLockLv;
    std::string problem = addUnique(dapjuXmlDict, id, std::move(record));
    // Registers the unlock only for a prop that was really stored and has a positive level. If
    // props 3 and 8 both unlock at level 5, in that order, level 5 keeps prop 3.
    if (problem.empty() && level > 0 && !skillUnLuckData.contains(level))
      skillUnLuckData.set(level, id);
    return problem;
  });
}

std::string gameRoot::readZhangAiXML(const std::string& txt) {
  return readRows<zhangaiXML>(txt, [&](zhangaiXML record) {
    const int id = record.id;
    return addUnique(zhangaiXmlDict, id, std::move(record));
  });
}

std::string gameRoot::readStarRewardXMLDict(const std::string& txt) {
  return readRows<starRewardXML>(txt, [&](starRewardXML record) {
    const int id = record.id;
    return addUnique(mapStarRewardDict, id, std::move(record));
  });
}

std::string gameRoot::readButtleXMLDict(const std::string& txt) {
  return readRows<ButtleXML>(txt, [&](ButtleXML record) {
    const int id = record.id;
    const bool shown = record.nShowList == 1;
    // Passes a copy, since a shown skin is needed a second time for mapShowButtleDateDict. Skins
    // refused as duplicates reach neither table.
    std::string problem = addUnique(mapButtleDateDict, id, record);
    if (problem.empty() && shown) mapShowButtleDateDict.set(id, std::move(record));
    return problem;
  });
}

// Depends on mapBaseXMLDict, filled in boot step 4, to pick the board size; a level without a base
// record is checked as a normal board. The check precedes the store, so a rejected map leaves an
// earlier one with the same id untouched.
std::string gameRoot::readMapXML(const std::string& txt, int) {
  return readRows<mapXML>(txt, [&](mapXML record) {
    // The level's base record says which board it is played on.
    const mapBaseXML* base = mapBaseXMLDict.find(record.id);
    const bool rainbow = base && base->nRainbowMap == 1;
    std::string problem = record.CheckBoard(rainbow ? mapXML::kRainbowBoard : mapXML::kNormalBoard);
    if (!problem.empty()) return problem;
    mapXMLDict.set(record.id, std::move(record));
    return std::string();
  });
}
