/*
 * Fills each member from the library under its name with a curl_ prefix, so easy_init is
 * curl_easy_init, then initialises libcurl before its first use.
 */
#include "engine/net/CurlLibrary.h"

#include <stdexcept>

namespace Engine {

CurlLibrary::CurlLibrary() : library("libcurl.so.4", "the network (login, wallet, leaderboard)") {
#define ZOLTA_CURL_BIND(name) library.Bind(name, "curl_" #name);
  ZOLTA_CURL_FUNCTIONS(ZOLTA_CURL_BIND)
#undef ZOLTA_CURL_BIND
  if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl could not be initialised");
}

const CurlLibrary& Curl() { return Os::OpenOnce<CurlLibrary>(); }

}  // namespace Engine
