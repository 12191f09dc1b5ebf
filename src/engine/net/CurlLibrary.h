#pragma once
// libcurl, opened the first time a request or a URL needs it (most runs never do), so a run
// without the network does not load it and the many libraries it brings.
#include <curl/curl.h>

#include "engine/os/SharedLibrary.h"

namespace Engine {

#define ZOLTA_CURL_FUNCTIONS(X)                                                                       \
  X(global_init) X(free) X(slist_append) X(slist_free_all)                                            \
  X(easy_init) X(easy_reset) X(easy_cleanup) X(easy_setopt) X(easy_getinfo) X(easy_strerror)          \
  X(multi_init) X(multi_cleanup) X(multi_add_handle) X(multi_remove_handle) X(multi_perform)          \
  X(multi_info_read) X(multi_poll) X(multi_strerror)                                                  \
  X(url) X(url_set) X(url_get) X(url_cleanup)

struct CurlLibrary {
  CurlLibrary();

  Os::SharedLibrary library;
#define ZOLTA_CURL_MEMBER(name) decltype(&::curl_##name) name = nullptr;
  ZOLTA_CURL_FUNCTIONS(ZOLTA_CURL_MEMBER)
#undef ZOLTA_CURL_MEMBER
};

// The process's libcurl, initialised, opened on the first call. Throws a runtime_error naming
// libcurl.so.4 while it cannot be opened (later calls try again).
const CurlLibrary& Curl();

}  // namespace Engine
