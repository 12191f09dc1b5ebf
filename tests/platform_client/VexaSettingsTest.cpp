/*
 * Checks how settings are read from a JSON document and an environment reader. Tests pass both in
 * directly, so neither a file nor the real environment plays a part. They cover the defaults,
 * which members switch login and wallet on, which base URLs are accepted, when the environment
 * overrides a secret, and the errors for members of the wrong type. Rejected input throws
 * std::runtime_error with the member's name in its text.
 */
#include "platform_client/VexaSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace {

using Vexa::VexaSettings;

// Stands in for the process environment: an unset name gives nullptr, while a name set to nothing
// gives an empty text. The reader points into this object and must not outlive it. In
// FakeEnvironment{}.Reader() the temporary lasts until the end of the full expression, which
// covers the FromDocument call.
struct FakeEnvironment {
  std::map<std::string, std::string> values;
  Vexa::EnvironmentReader Reader() const {
    return [this](const char* name) -> const char* {
      auto found = values.find(name);
      return found == values.end() ? nullptr : found->second.c_str();
    };
  }
};

TEST(VexaSettingsTest, ReadsEveryMemberOfTheVexaObject) {
  // The member "other" beside "vexa" shows that unrelated parts of the document are no error.
  nlohmann::json document = nlohmann::json::parse(R"({"vexa": {
    "identityBaseUrl": "https://id.example.com", "walletBaseUrl": "https://wallet.example.com",
    "clientId": "zolta", "apiSecret": "secret", "apiUsername": "user", "apiKey": "key",
    "mobileRedirectScheme": "zolta-login", "loginOnStart": false, "browserCommand": ["firefox", "--new-tab"],
    "caFile": "/tmp/ca.pem"}, "other": 1})");
  VexaSettings settings = VexaSettings::FromDocument(document, FakeEnvironment{}.Reader());
  EXPECT_EQ(settings.identityBaseUrl, "https://id.example.com");
  EXPECT_EQ(settings.walletBaseUrl, "https://wallet.example.com");
  EXPECT_EQ(settings.clientId, "zolta");
  EXPECT_EQ(settings.apiSecret, "secret");
  EXPECT_EQ(settings.apiUsername, "user");
  EXPECT_EQ(settings.apiKey, "key");
  EXPECT_EQ(settings.mobileRedirectScheme, "zolta-login");
  EXPECT_FALSE(settings.loginOnStart);
  EXPECT_EQ(settings.browserCommand, (std::vector<std::string>{"firefox", "--new-tab"}));
  EXPECT_EQ(settings.caFile, "/tmp/ca.pem");
  EXPECT_TRUE(settings.LoginConfigured());
  EXPECT_TRUE(settings.WalletConfigured());
}

TEST(VexaSettingsTest, WithoutTheVexaObjectEverythingIsOffWithTheDefaults) {
  VexaSettings settings = VexaSettings::FromDocument(nlohmann::json::object(), FakeEnvironment{}.Reader());
  EXPECT_FALSE(settings.LoginConfigured());
  EXPECT_FALSE(settings.WalletConfigured());
  EXPECT_EQ(settings.mobileRedirectScheme, "vexawallet");
  EXPECT_TRUE(settings.loginOnStart);
  EXPECT_EQ(settings.browserCommand, (std::vector<std::string>{"xdg-open"}));
}

TEST(VexaSettingsTest, LoginNeedsBothTheIdentityUrlAndTheClientId) {
  // A braced list of pairs that start with a text becomes a JSON object, so this is an object
  // within an object with one member each.
  nlohmann::json document = {{"vexa", {{"identityBaseUrl", "https://id.example.com"}}}};
  EXPECT_FALSE(VexaSettings::FromDocument(document, FakeEnvironment{}.Reader()).LoginConfigured());
  document["vexa"]["clientId"] = "zolta";
  EXPECT_TRUE(VexaSettings::FromDocument(document, FakeEnvironment{}.Reader()).LoginConfigured());
}

TEST(VexaSettingsTest, BaseUrlsAreHttpsOrPlainHttpToThisMachineOnly) {
  struct Case {
    const char* url;
    bool accepted;
  };
  const Case cases[] = {
      {"https://id.example.com", true},        {"HTTPS://id.example.com/base", true},
      {"http://127.0.0.1:8080", true},         {"http://127.45.6.7", true},
      {"http://[::1]:9000/x", true},           {"http://localhost:3000", true},
      {"http://LocalHost", true},              {"http://id.example.com", false},
      {"http://128.0.0.1", false},             {"http://127.0.0.1@evil.example", false},
      {"http://127.0.0.1.evil.example", false}, {"http://[::2]", false},
      {"ftp://id.example.com", false},         {"file:///etc/passwd", false},
      {"id.example.com", false},               {"https//id.example.com", false},
  };
  for (const char* member : {"identityBaseUrl", "walletBaseUrl"}) {
    for (const Case& c : cases) {
      // Only one base URL is present at a time, so an error can come from no other member.
      nlohmann::json document = {{"vexa", {{member, c.url}}}};
      if (c.accepted) {
        EXPECT_NO_THROW(VexaSettings::FromDocument(document, FakeEnvironment{}.Reader())) << member << " " << c.url;
        continue;
      }
      try {
        VexaSettings::FromDocument(document, FakeEnvironment{}.Reader());
        // Reached only when nothing was thrown. It records the failure and lets the remaining
        // cases run.
        ADD_FAILURE() << member << " " << c.url << " was accepted";
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), std::string("settings: vexa.") + member +
                                " must be an https:// URL (http:// only to this machine: 127.0.0.0/8, [::1] or localhost)");
      }
    }
  }
}

TEST(VexaSettingsTest, EnvironmentReplacesTheTwoSecretsWhenSetAndNonEmpty) {
  nlohmann::json document = {{"vexa", {{"apiSecret", "from-file"}, {"apiKey", "key-from-file"}}}};
  struct Case {
    std::map<std::string, std::string> environment;
    const char* secret;
    const char* key;
  };
  // An override replaces only its own member, and a variable set to an empty text leaves the
  // file's value in place.
  const Case cases[] = {
      {{}, "from-file", "key-from-file"},
      {{{"ZOLTA_VEXA_API_SECRET", "env-secret"}}, "env-secret", "key-from-file"},
      {{{"ZOLTA_VEXA_API_KEY", "env-key"}}, "from-file", "env-key"},
      {{{"ZOLTA_VEXA_API_SECRET", ""}, {"ZOLTA_VEXA_API_KEY", ""}}, "from-file", "key-from-file"},
  };
  for (const Case& c : cases) {
    // The environment is a named object because the reader looks into it during the call on the
    // next line.
    FakeEnvironment environment{c.environment};
    VexaSettings settings = VexaSettings::FromDocument(document, environment.Reader());
    EXPECT_EQ(settings.apiSecret, c.secret);
    EXPECT_EQ(settings.apiKey, c.key);
  }
}

TEST(VexaSettingsTest, MembersOfTheWrongTypeThrowNamingTheMember) {
  struct Case {
    const char* document;
    const char* member;
  };
  // A null is a wrong type here, not a missing member. The browser command must be a non-empty
  // array of texts, so an empty array and one with a number in it both fail.
  const Case cases[] = {
      {R"({"vexa": "on"})", "vexa"},
      {R"({"vexa": {"clientId": 7}})", "vexa.clientId"},
      {R"({"vexa": {"apiKey": null}})", "vexa.apiKey"},
      {R"({"vexa": {"loginOnStart": "yes"}})", "vexa.loginOnStart"},
      {R"({"vexa": {"browserCommand": "xdg-open"}})", "vexa.browserCommand"},
      {R"({"vexa": {"browserCommand": []}})", "vexa.browserCommand"},
      {R"({"vexa": {"browserCommand": ["open", 3]}})", "vexa.browserCommand"},
  };
  for (const Case& c : cases) {
    try {
      // A typing error in a case's JSON would not pass for the expected error: the parser's
      // exceptions derive from std::exception and not from std::runtime_error, so they escape the
      // catch and fail the test.
      VexaSettings::FromDocument(nlohmann::json::parse(c.document), FakeEnvironment{}.Reader());
      ADD_FAILURE() << "no error for " << c.document;
    } catch (const std::runtime_error& error) {
      // Only the member's name is looked for, so the rest of the message may change freely.
      EXPECT_NE(std::string(error.what()).find(c.member), std::string::npos) << error.what();
    }
  }
}

}  // namespace
