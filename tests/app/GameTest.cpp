/*
 * Runs the game and its autoplay without a window, checking that an unknown start scene ends in a
 * failing status with a helpful message, and that a match line is in the output file before the
 * stream is closed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/AutoplayRun.hpp"
#include "app/Game.hpp"
#include "platform/App.hpp"
#include "scenes/SceneCatalog.hpp"
#include "support/TestDevice.hpp"

namespace {

TEST(Game, AnUnknownSceneIsAnErrorNotABlackScreen) {
  testing::internal::CaptureStderr();
  const int status = app::Game::Run(
      {.headless = true, .scene = "NoSuchScene", .profileDir = ::testing::TempDir() + "unknown-scene", .frames = 1});
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(status, 0);
  EXPECT_NE(said.find("no scene named \"NoSuchScene\""), std::string::npos) << said;
  EXPECT_NE(said.find("\"Main\""), std::string::npos) << "the message names the scenes there are";
}

// What a killed run leaves in its file: each match line is written out as the match ends.
TEST(Autoplay, EveryMatchLineReachesTheFileAsTheMatchEnds) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  static char buffer[1 << 16];
  // Full buffering with 64 KiB holds a short line in memory until someone flushes it. The call
  // must come before other use of the stream, and the buffer is static so that it outlives it.
  std::setvbuf(out, buffer, _IOFBF, sizeof buffer);
  platform::App device(testing_support::QuietConfig());
  scenes::SceneCatalog::Register(device.Scenes().Table());
  app::AutoplayRun::Prepare(device);
  device.StartScene(app::AutoplayRun::kFirstScene);
  app::AutoplayRun::RunHeadless(device, {.headless = true, .autoplay = true, .matches = 1}, out);

  char written[256] = {};
  // Reads through the descriptor, past the stream's buffer, and before fclose, which would flush
  // the line and hide a missing flush. A failed read counts as empty text.
  const ssize_t size = pread(fileno(out), written, sizeof written - 1, 0);
  std::fclose(out);
  EXPECT_EQ(std::string(written, size > 0 ? static_cast<std::size_t>(size) : 0).rfind("match=1 ", 0), 0u)
      << "the match line is still in the stream's buffer";
}

}  // namespace
