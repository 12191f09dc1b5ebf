#include "engine/net/HttpRequest.h"

#include <curl/curl.h>

#include <memory>
#include <new>

namespace Engine {

HttpRequest HttpRequest::Get(std::string url) {
  HttpRequest request;
  request.url = std::move(url);
  return request;
}

HttpRequest HttpRequest::PostForm(std::string url, const std::vector<HttpField>& fields) {
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = std::move(url);
  request.contentType = FormContentType;
  for (const HttpField& field : fields) request.AddFormField(field.name, field.value);
  return request;
}

HttpRequest HttpRequest::PostRaw(std::string url, std::string body, std::string contentType) {
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = std::move(url);
  request.body = std::move(body);
  request.contentType = std::move(contentType);
  return request;
}

HttpRequest& HttpRequest::AddHeader(std::string name, std::string value) {
  headers.push_back({std::move(name), std::move(value)});
  return *this;
}

HttpRequest& HttpRequest::AddFormField(std::string_view name, std::string_view value) {
  method = HttpMethod::Post;
  contentType = FormContentType;
  if (!body.empty()) body += '&';
  body += PercentEncode(name);
  body += '=';
  body += PercentEncode(value);
  return *this;
}

HttpRequest& HttpRequest::SetTimeout(float seconds) {
  timeoutSeconds = seconds;
  return *this;
}

std::string PercentEncode(std::string_view text) {
  // curl escapes exactly the bytes outside RFC 3986's unreserved set; the handle is unused.
  std::unique_ptr<char, decltype(&curl_free)> escaped(
      curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), &curl_free);
  if (!escaped) throw std::bad_alloc();
  return escaped.get();
}

}  // namespace Engine
