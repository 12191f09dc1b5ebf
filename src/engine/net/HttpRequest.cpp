/*
 * Builds HttpRequest values and touches no network. The static builders each fill a fresh request,
 * while the chained setters change the one they are called on and return it, so calls can be
 * strung together.
 */
#include "engine/net/HttpRequest.h"

#include "engine/crypto/PercentEncoding.h"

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
  // Setting both here turns even a request made by Get into a form POST.
  method = HttpMethod::Post;
  contentType = FormContentType;
  // The separator goes only before a later field: a=1 and then b=2 give a=1&b=2. A body already
  // set by PostRaw counts as an earlier field.
  if (!body.empty()) body += '&';
  body += Crypto::PercentEncode(name);
  body += '=';
  body += Crypto::PercentEncode(value);
  return *this;
}

HttpRequest& HttpRequest::SetTimeout(float seconds) {
  timeoutSeconds = seconds;
  return *this;
}

HttpRequest& HttpRequest::DropAtExit() {
  finishAtExit = false;
  return *this;
}

}  // namespace Engine
