// Level map files, fetched on first use and kept for the run.
#include "boot/gameRoot.h"
#include "engine/core/Debug.h"
#include "engine/net/WebRequest.h"

void gameRoot::LoadOneMapXml(int nLevel, int nType, int _BeginGameType) {
  StartCoroutine(LoadMapXML(nLevel, nType, _BeginGameType));
}

// The arguments are taken by value because the caller has long returned when the fetch resumes
// this routine.
Routine gameRoot::LoadMapXML(int nLevel, int nType, int _BeginGameType) {
  const std::string file = "xml/map/gk_map/" + mapXML::FileName(nLevel);
  auto request = WebRequest::Get(StreamingAddress(file), {.maxBytes = kMaxLevelBytes});
  co_await WaitFor(request);
  // Fetch errors and parse problems share one string, where empty means success. Level 7 reads
  // "xml/map/gk_map/0007.xml".
  const std::string problem = request->ok() ? readMapXML(request->text(), nType) : request->error();
  if (!problem.empty()) {
    Debug::LogError("[boot] gameRoot: level map " + file + " not loaded: " + problem);
    co_return;
  }
  // Reached only after readMapXML stored the file's records, so the listener can look them up in
  // mapXMLDict.
  callMapListener(nLevel, nType, _BeginGameType);
}

// Without a listener the map simply stays stored for later use.
void gameRoot::callMapListener(int nLevel, int nType, int _BeginGameType) {
  if (!mapLoadListener) return;
  switch (nType) {
    case 0:
      mapLoadListener->OnCreatePreviewMap(nLevel);
      break;
    case 1:
      mapLoadListener->OnStartGuanKaGame(nLevel, _BeginGameType);
      break;
    case 4:
      mapLoadListener->OnCreateButtleMap(nLevel);
      break;
    default:
      break;
  }
}
