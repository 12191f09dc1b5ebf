/*
 * Checks that the client verifies server certificates, using a local HTTPS server whose key and
 * certificate are made afresh for each test. The fixture runs openssl twice, starts the server
 * with the two files, and Get() fetches one page from it. By default the fetch must fail, and
 * after SetCaFile() with the same certificate it must succeed.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/os/ChildProcess.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

namespace {

using Engine::HttpRequest;
using Engine::HttpResponse;

// A real HTTPS server with a certificate of its own making, trusted by nobody but the test.
class HttpTlsTest : public ::testing::Test {
 protected:
  HttpTlsTest() {
    Engine::Log::SetConsole(false);
    certificate = (folder.Path() / "cert.pem").string();
    std::string key = (folder.Path() / "key.pem").string();
    RunOpenssl({"genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-out", key});
    RunOpenssl({"req", "-x509", "-key", key, "-out", certificate, "-days", "2", "-subj", "/CN=localhost",
                "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"});
    server = std::make_unique<::Test::LoopbackHttpServer>(certificate, key);
    server->Routes().Get("/hello", [](const httplib::Request&, httplib::Response& response) { response.set_content("over TLS", "text/plain"); });
    server->Start();
  }
  ~HttpTlsTest() override { Engine::Log::SetConsole(true); }

  static void RunOpenssl(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "openssl");
    Engine::Os::ChildProcess openssl;
    // Throws from the fixture's constructor, so a test without a certificate fails here with a
    // clear reason and not later in the handshake.
    if (!openssl.Start(arguments) || openssl.Wait() != 0) throw std::runtime_error("openssl could not make a test certificate");
  }

  HttpResponse Get() {
    HttpResponse result;
    http.Send(HttpRequest::Get(server->Url("/hello")), [&](const HttpResponse& response) { result = response; });
    http.FinishInFlight();
    return result;
  }

  ::Test::TempDir folder;
  Engine::LogCapture log;
  std::string certificate;
  // Held by pointer because the server can be built only after openssl has written the two files.
  std::unique_ptr<::Test::LoopbackHttpServer> server;
  Engine::Http http;
};

TEST_F(HttpTlsTest, UntrustedCertificateIsRefused) {
  HttpResponse response = Get();
  EXPECT_EQ(response.status, 0);
  EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
}

TEST_F(HttpTlsTest, CaFileAddsTrust) {
  // A self-signed certificate is its own issuer, so the server's certificate file can serve as the
  // CA file.
  http.SetCaFile(certificate);
  HttpResponse response = Get();
  EXPECT_EQ(response.status, 200) << response.error;
  EXPECT_EQ(response.body, "over TLS");
}

}  // namespace
