#pragma once
// One HTTP request as its caller describes it. Http::Send copies it, so a request can be
// built on the stack and dropped after sending.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class HttpMethod { Get, Post };

struct HttpField {
  std::string name;
  std::string value;
};

struct HttpRequest {
  static constexpr std::string_view FormContentType = "application/x-www-form-urlencoded";

  // A plain GET of url.
  static HttpRequest Get(std::string url);
  // A POST of an HTML form; fields travel in the given order, percent-encoded.
  static HttpRequest PostForm(std::string url, const std::vector<HttpField>& fields);
  // A POST of body as it is, sent with the given Content-Type.
  static HttpRequest PostRaw(std::string url, std::string body, std::string contentType);

  // Appends a request header; headers go out in the order added, after the Content-Type.
  HttpRequest& AddHeader(std::string name, std::string value);
  // Appends name=value to the form body, both RFC 3986 percent-encoded (a space is %20).
  HttpRequest& AddFormField(std::string_view name, std::string_view value);
  // Bounds the whole transfer; 0 (or less) leaves it at Http's default bound.
  HttpRequest& SetTimeout(float seconds);
  // A request whose answer only a running frame reads (a login) is not waited for at exit.
  HttpRequest& DropAtExit();

  HttpMethod method = HttpMethod::Get;
  std::string url;
  std::vector<HttpField> headers;
  std::string body;
  std::string contentType;
  float timeoutSeconds = 0;
  bool finishAtExit = true;
};

}  // namespace Engine
