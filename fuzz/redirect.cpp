// A login redirect as it arrives by deep link: its query read and judged against a pending
// login. Only a link that carries the pending state and a code, and no error, is valid.
#include <map>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "platform_client/LoginUrls.h"
#include "platform_client/RedirectCheck.h"

namespace {

std::optional<std::string> Lookup(const std::map<std::string, std::string>& query, const char* key) {
  auto found = query.find(key);
  if (found == query.end()) return std::nullopt;
  return found->second;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string expectedState = "Zk3q9-state";
  std::map<std::string, std::string> query = Vexa::ParseQuery(Fuzz::Text(data, size));
  std::optional<std::string> error = Lookup(query, "error");
  std::optional<std::string> code = Lookup(query, "code");
  std::optional<std::string> state = Lookup(query, "state");
  Vexa::RedirectCheck check = Vexa::RedirectCheck::ValidateRedirect(error, code, state, expectedState);
  Fuzz::Expect(check.valid == check.failure.empty(), "valid, or a failure to tell");
  if (check.valid) {
    Fuzz::Expect(state == expectedState, "a valid redirect carries the pending state");
    Fuzz::Expect(code && !code->empty() && check.code == *code, "a valid redirect hands on its code");
    Fuzz::Expect(!error || error->empty(), "a denied login is never valid");
  }
  Vexa::RedirectCheck withoutLogin = Vexa::RedirectCheck::ValidateRedirect(error, code, state, std::nullopt);
  Fuzz::Expect(!withoutLogin.valid, "no redirect is valid when no login was started");
  return 0;
}
