#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/store/MemoryStore.hpp"
#include "platform/store/SqliteStore.hpp"

namespace {

namespace fs = std::filesystem;

class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("breakshot-store-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    log.SetEcho(false);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path File() const { return dir / "store.sqlite"; }

  fs::path dir;
  platform::Log log;
};

TEST_F(SqliteStoreTest, AbsentKeysReadZeroAndEmpty) {
  platform::SqliteStore store(File(), log);
  EXPECT_EQ(store.GetInt("COINS"), 0);
  EXPECT_EQ(store.GetString("USERNAME"), "");
  EXPECT_FALSE(store.HasKey("COINS"));
  store.SetString("COINS", "text");  // a key holding text reads 0 as an integer
  EXPECT_EQ(store.GetInt("COINS"), 0);
}

TEST_F(SqliteStoreTest, AwkwardTextRoundTripsAcrossReopen) {
  const std::string awkward[] = {"Robert'); DROP TABLE kv;--",
                                 "",
                                 "über ☃ 🎱",
                                 std::string("nul\0inside", 10),
                                 std::string(5000, 'x'),
                                 "%s %n \\ \" '"};
  {
    platform::SqliteStore store(File(), log);
    for (std::size_t i = 0; i < std::size(awkward); ++i) {
      store.SetString(awkward[i], awkward[i]);
      store.SetInt("n" + awkward[i], static_cast<int>(i) - 2);
    }
  }
  platform::SqliteStore reopened(File(), log);
  for (std::size_t i = 0; i < std::size(awkward); ++i) {
    EXPECT_EQ(reopened.GetString(awkward[i]), awkward[i]);
    EXPECT_EQ(reopened.GetInt("n" + awkward[i]), static_cast<int>(i) - 2);
  }
}

TEST_F(SqliteStoreTest, EraseAllForgetsEverything) {
  platform::SqliteStore store(File(), log);
  store.SetInt("COINS", 1200);
  store.SetString("USERNAME", "ann");
  store.DeleteAll();
  EXPECT_EQ(store.GetInt("COINS"), 0);
  EXPECT_EQ(store.GetString("USERNAME"), "");
}

TEST_F(SqliteStoreTest, WriteSurvivesAProcessKilledRightAfterIt) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::Log childLog;
    childLog.SetEcho(false);
    platform::SqliteStore store(File(), childLog);
    store.SetInt("COINS", 4242);
    store.SetString("USERNAME", "kept");
    ::_exit(0);  // no destructors, no close: as if the process were killed
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  platform::SqliteStore store(File(), log);
  EXPECT_EQ(store.GetInt("COINS"), 4242);
  EXPECT_EQ(store.GetString("USERNAME"), "kept");
}

TEST_F(SqliteStoreTest, CorruptFileIsMovedAsideAndAFreshStoreStarted) {
  {
    std::ofstream junk(File(), std::ios::binary);
    junk << "this is not a database, just forty-odd bytes of junk";
  }
  platform::SqliteStore store(File(), log);
  EXPECT_TRUE(log.Contains("moved aside"));
  EXPECT_TRUE(fs::exists(dir / "store.sqlite.unreadable"));
  store.SetInt("COINS", 7);
  EXPECT_EQ(store.GetInt("COINS"), 7);
}

// What a phone does to the app in the background: the store is written and closed (no
// write-ahead log left beside it, another reader sees every value), then opened again on return.
TEST_F(SqliteStoreTest, SuspendClosesTheFileWithEverythingInItAndResumeOpensItAgain) {
  platform::SqliteStore store(File(), log);
  store.SetInt("COINS", 15000);
  store.Suspend();
  EXPECT_FALSE(store.IsOpen());
  EXPECT_FALSE(fs::exists(dir / "store.sqlite-wal"));
  {
    platform::SqliteStore reader(File(), log);
    EXPECT_EQ(reader.GetInt("COINS"), 15000);
  }
  store.Resume();
  EXPECT_TRUE(store.IsOpen());
  store.SetInt("COINS", 15100);
  store.Suspend();
  store.SetString("USERNAME", "after");  // a use while in the background opens the file again
  EXPECT_TRUE(store.IsOpen());
  platform::SqliteStore reader(File(), log);
  EXPECT_EQ(reader.GetInt("COINS"), 15100);
  EXPECT_EQ(reader.GetString("USERNAME"), "after");
}

TEST(MemoryStoreTest, BehavesLikeTheDurableStore) {
  platform::MemoryStore store;
  EXPECT_EQ(store.GetInt("COINS"), 0);
  store.SetInt("COINS", -5);
  store.SetString("USERNAME", "x");
  EXPECT_EQ(store.GetInt("COINS"), -5);
  EXPECT_EQ(store.GetInt("USERNAME"), 0);
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("COINS"));
}

}  // namespace
