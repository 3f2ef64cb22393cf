#pragma once
// Any bytes a web server may answer with go through the real http transport: the request ends
// in time, a failure keeps no body and leaves no file, a success is a 2xx within the size limit.
#include <string>
#include <string_view>

/// The first byte picks a fetch into memory or a download to a file; the rest is the whole
/// answer a local server sends to every connection. "" when every property held.
std::string checkWebResponse(std::string_view input);
