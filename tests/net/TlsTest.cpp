/*
 * Runs the device against a room service that speaks TLS, using certificates made on the spot. The
 * certificate object writes its key and certificate files, the service loads them, and the device
 * is told which authority file to trust. Service and device share one thread, so each wait
 * alternates between polling the service and stepping the device. The tests cover which
 * certificates are accepted and what happens when a secure service hands the device to a plain
 * address.
 */
#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "net/LoopbackRig.hpp"
#include "platform/net/NetworkClient.hpp"
#include "support/StubDirectory.hpp"
#include "support/TestDevice.hpp"

namespace {
namespace fs = std::filesystem;

// A self-signed certificate for one address, written as PEM files into a fresh folder.
class TestCertificate {
 public:
  // The process id and address in the folder name keep parallel runs, and two certificates in one
  // test, from overwriting each other.
  explicit TestCertificate(const std::string& address)
      : folder(fs::temp_directory_path() / ("breakshot-tls-" + std::to_string(getpid()) + "-" + address)) {
    const std::string altName = "IP:" + address;
    fs::create_directories(folder);
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    X509* cert = X509_new();
    // The field counts from zero, so 2 means X.509 version 3, the version that allows the
    // extensions added below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("breakshot test"), -1,
                               -1, 0);
    // Issuer and subject are the same name, which together with signing by its own key makes the
    // certificate self-signed.
    X509_set_issuer_name(cert, name);
    X509V3_CTX context;
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    // The alternative name carries the IP address that a client compares with the one it dialled.
    // The CA constraint lets the same certificate act as the authority in the trust file.
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, altName.c_str()}, {NID_basic_constraints, "CA:TRUE"}}) {
      X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
      X509_add_ext(cert, extension, -1);
      // X509_add_ext stores a copy, so the extension still belongs to this loop.
      X509_EXTENSION_free(extension);
    }
    // The signature covers the key, names, dates and extensions, so signing must come after all of
    // them are set.
    X509_sign(cert, key, EVP_sha256());
    FILE* keyOut = std::fopen(KeyFile().c_str(), "w");
    PEM_write_PrivateKey(keyOut, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(keyOut);
    FILE* certOut = std::fopen(CertFile().c_str(), "w");
    PEM_write_X509(certOut, cert);
    std::fclose(certOut);
    X509_free(cert);
    EVP_PKEY_free(key);
  }
  // Removes the files too, so the object has to outlive any service that still needs to load them.
  ~TestCertificate() { fs::remove_all(folder); }
  std::string KeyFile() const { return (folder / "key.pem").string(); }
  std::string CertFile() const { return (folder / "cert.pem").string(); }

 private:
  fs::path folder;
};

// Both flags stay false if the service did not start or the frames ran out. The tests therefore
// require a disconnect to be heard, and do not take a missing connection as a refusal.
struct Outcome {
  bool connected = false;
  bool disconnected = false;
};

// Connects a device to a TLS service polled on this thread, trusting `caFile`.
Outcome ConnectOverTls(const TestCertificate& certificate, const std::string& caFile) {
  platform::NetLoop loop;
  platform::Log log;
  log.SetEcho(false);
  server::ServerConfig config;
  config.host = {.address = "127.0.0.1",
                 .port = 0,
                 .certificateFile = certificate.CertFile(),
                 .privateKeyFile = certificate.KeyFile()};
  config.tickSeconds = 0;
  config.lagProbeSeconds = 0.0;
  server::RoomServer roomServer(config, loop, log);
  std::string error;
  if (!roomServer.Start(error)) return {};
  platform::App device(testing_support::QuietConfig());
  auto& notices = device.GetScene().CreateObject("Notices").AddComponent<net_testing::NoticeRecorder>();
  // The configured port 0 lets the system choose, so the real port is known only after Start has
  // succeeded.
  device.Network().Settings().serverUrl = "wss://127.0.0.1:" + std::to_string(roomServer.Port());
  device.Network().Settings().caFile = caFile;
  device.Network().ConnectUsingSettings("1.2");
  Outcome outcome;
  // The handshake needs several exchanges, and neither side moves unless this loop drives it.
  // Either notice ends the wait early.
  for (int frame = 0; frame < 2000 && !outcome.connected && !outcome.disconnected; ++frame) {
    loop.Poll();
    device.Step(testing_support::kFrame);
    outcome = {notices.Heard("connected"), notices.Heard("disconnected")};
  }
  return outcome;
}

TEST(Tls, ConnectsOnlyToAServiceWhoseCertificateItTrustsForThatAddress) {
  const TestCertificate certificate("127.0.0.1");
  EXPECT_TRUE(ConnectOverTls(certificate, certificate.CertFile()).connected);
  const Outcome unknown = ConnectOverTls(certificate, "");
  EXPECT_TRUE(unknown.disconnected && !unknown.connected) << "no authority vouches for the certificate";
  const TestCertificate elsewhere("127.0.0.2");
  const Outcome misnamed = ConnectOverTls(elsewhere, elsewhere.CertFile());
  EXPECT_TRUE(misnamed.disconnected && !misnamed.connected) << "the certificate names another address";
}

TEST(Tls, ADeviceOnASecureLinkRefusesToMoveToAPlainOne) {
  const TestCertificate certificate("127.0.0.1");
  platform::NetLoop loop;
  platform::Log log;
  log.SetEcho(false);
  server::ServerConfig config;
  config.host = {.address = "127.0.0.1",
                 .port = 0,
                 .certificateFile = certificate.CertFile(),
                 .privateKeyFile = certificate.KeyFile()};
  config.tickSeconds = 0;
  config.lagProbeSeconds = 0.0;
  support::StubDirectory directory;
  // The handoff names a plain "ws" address while the device is connected over "wss", and that
  // change of scheme is what it must refuse.
  directory.elsewhere = server::Handoff{.address = "ws://127.0.0.1:9", .ticket = "t"};
  server::RoomServer roomServer(config, loop, log, &directory);
  std::string error;
  ASSERT_TRUE(roomServer.Start(error)) << error;
  platform::App device(testing_support::QuietConfig());
  auto& notices = device.GetScene().CreateObject("Notices").AddComponent<net_testing::NoticeRecorder>();
  device.Network().Settings().serverUrl = "wss://127.0.0.1:" + std::to_string(roomServer.Port());
  device.Network().Settings().caFile = certificate.CertFile();
  device.Network().ConnectUsingSettings("1.2");
  const auto runUntil = [&](const std::function<bool()>& done) {
    for (int frame = 0; frame < 2000 && !done(); ++frame) {
      loop.Poll();
      device.Step(testing_support::kFrame);
    }
    // Asks once more after the loop, so a state reached in the very last frame still counts.
    return done();
  };
  ASSERT_TRUE(runUntil([&] { return notices.Heard("connected"); }));
  device.Network().JoinLobby(platform::MakeLobby("Pairs1"));
  ASSERT_TRUE(runUntil([&] { return device.Network().InLobby(); }));
  device.Network().JoinRandomRoom();
  ASSERT_TRUE(runUntil([&] { return notices.Heard("random failed"); }));
  // To the game the refused move looks like a failed random join with the ticket code, just as
  // when the other node cannot be reached.
  EXPECT_EQ(notices.failureCodes, std::vector<int>{platform::kTicketRefused});
  EXPECT_TRUE(device.Network().InLobby()) << "still on the secure link, in its lobby";
  EXPECT_FALSE(notices.Heard("disconnected"));
}

}  // namespace
