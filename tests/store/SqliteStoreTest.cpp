#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/store/MemoryStore.hpp"
#include "platform/store/SqliteStore.hpp"
#include "support/FaultyVfs.hpp"

namespace {

namespace fs = std::filesystem;

// Short waits, and no retry but the ones a test asks for (WaitForWrites), so each failure is met
// when the test says and the tests never wait on the machine's clock.
const platform::SqliteStoreSettings kRetryWhenAsked{.busyTimeoutMs = 20, .retryInterval = std::chrono::hours(1)};

// The store's file held the way another program can hold it: an exclusive lock no reader passes.
class FileLock {
 public:
  // Exclusive: nobody may even read. Writer: an open write transaction, as a busy program holds.
  enum class Kind { Exclusive, Writer };
  FileLock(const fs::path& file, Kind kind) {
    sqlite3_open(file.c_str(), &db);
    // A store's writer may be mid-commit: the lock waits its turn rather than fail to be taken.
    sqlite3_busy_timeout(db, 10000);
    const char* hold =
        kind == Kind::Exclusive
            ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; CREATE TABLE IF NOT EXISTS held (x); COMMIT"
            : "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS held (x)";
    sqlite3_exec(db, hold, nullptr, nullptr, nullptr);
  }
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  void Release() {
    if (db) sqlite3_close(db);
    db = nullptr;
  }

 private:
  sqlite3* db = nullptr;
};

// A directory is listed in no particular order, so the names are sorted to let a test compare them
// with a fixed list.
std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Looks for the word the store puts in the name of a copy it sets aside, as in
// store.sqlite.unreadable.1, so the number after it does not matter.
bool AnyMovedAside(const fs::path& dir) {
  for (const std::string& name : FilesIn(dir)) {
    if (name.find("unreadable") != std::string::npos) return true;
  }
  return false;
}

class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name together keep tests run in parallel out of each other's
    // files.
    dir = fs::temp_directory_path() / ("breakshot-store-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again, so a directory left by an earlier run that never reached
    // TearDown is cleared first.
    fs::remove_all(dir);
    fs::create_directories(dir);
    log.SetEcho(false);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path File() const { return dir / "store.sqlite"; }
  // The store lives only inside this call, so the file is written and closed before the test locks
  // it or opens it with a fault set.
  void SaveCoins(std::int32_t coins) {
    platform::SqliteStore store(File(), log);
    store.SetInt("COINS", coins);
  }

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
  // The values serve as keys as well, so quoting, the empty string and embedded nuls are tried on
  // both sides. The explicit length 10 keeps the text after the nul, which a plain literal would
  // lose.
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
      // The "n" prefix keeps the integer keys apart from the text keys. With six entries the
      // values run from -2 to 3, covering negative, zero and positive.
      store.SetInt("n" + awkward[i], static_cast<int>(i) - 2);
    }
  }
  // The first store was closed with its scope, so these answers come from the file and not from
  // anything kept in memory.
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

// A process killed while its writer is busy leaves the file in a state the game has been in: every
// value the writer had written, and of the later ones only an earlier state, never a mix.
TEST_F(SqliteStoreTest, AKilledProcessLeavesEveryWrittenValueAndOnlyStatesTheGameWasIn) {
  constexpr int kWaitedFor = 300;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::Log childLog;
    childLog.SetEcho(false);
    platform::SqliteStore store(File(), childLog);
    store.SetString("USERNAME", "kept");
    for (int round = 1; round <= 2 * kWaitedFor; ++round) {
      store.SetInt("COINS", round);
      store.SetInt("ROUND", round);
      if (round == kWaitedFor) store.WaitForWrites();
    }
    ::_exit(0);  // no destructors, no close: as if the process were killed
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  platform::SqliteStore store(File(), log);
  EXPECT_EQ(store.GetString("USERNAME"), "kept");
  const int coins = store.GetInt("COINS");
  EXPECT_GE(coins, kWaitedFor);
  EXPECT_TRUE(store.GetInt("ROUND") == coins || store.GetInt("ROUND") == coins - 1)
      << "COINS " << coins << " with ROUND " << store.GetInt("ROUND");
}

TEST_F(SqliteStoreTest, BrokenFilesAreMovedAsideAsNumberedCopiesOfWhichTheLastFiveStay) {
  for (int incident = 1; incident <= 7; ++incident) {
    {
      // From the second round on, this overwrites the good database the previous round's store
      // made, so each round gives the store a fresh broken file.
      std::ofstream junk(File(), std::ios::binary | std::ios::trunc);
      junk << "incident " << incident << ": not a database, just forty-odd bytes of junk";
    }
    platform::SqliteStore store(File(), log);
    store.SetInt("COINS", 7);
    EXPECT_EQ(store.GetInt("COINS"), 7);
  }
  EXPECT_TRUE(log.Contains("moved aside"));
  // Seven incidents make copies 1 to 7. Keeping five drops 1 and 2, and the numbers go on rising
  // instead of being reused, so 3 to 7 remain.
  std::vector<std::string> present = FilesIn(dir);
  // SQLite's side files come and go with open connections, so they are left out of the exact
  // comparison.
  std::erase_if(present, [](const std::string& name) { return name.ends_with("-shm") || name.ends_with("-wal"); });
  const std::vector<std::string> expected = {"store.sqlite",
                                             "store.sqlite.unreadable.3",
                                             "store.sqlite.unreadable.4",
                                             "store.sqlite.unreadable.5",
                                             "store.sqlite.unreadable.6",
                                             "store.sqlite.unreadable.7"};
  EXPECT_EQ(present, expected);
  std::ifstream last(dir / "store.sqlite.unreadable.7");
  std::string firstWords;
  // Reading up to the colon gives the incident's own number, which shows that copy 7 holds the
  // bytes of the newest broken file.
  std::getline(last, firstWords, ':');
  EXPECT_EQ(firstWords, "incident 7");
}

TEST_F(SqliteStoreTest, ADamagedPageIsFoundAndTheFileMovedAside) {
  {
    sqlite3* db = nullptr;
    sqlite3_open(File().c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, ivalue INTEGER, tvalue TEXT);"
                 "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 399) "
                 "INSERT INTO kv SELECT 'KEY_' || i, NULL, printf('%.200c', 'v') FROM n",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  {
    std::fstream damaged(File(), std::ios::binary | std::ios::in | std::ios::out);
    damaged.seekp(4096 * 3);
    const std::string garbage(4096, '\x5a');
    damaged.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  }
  platform::SqliteStore store(File(), log, kRetryWhenAsked);
  EXPECT_TRUE(fs::exists(dir / "store.sqlite.unreadable.1"));
  EXPECT_EQ(store.GetString("KEY_1"), "");
  store.SetInt("COINS", 1);
  store.WaitForWrites();
  EXPECT_FALSE(store.SaveFailing());
}

// A sound file this store cannot use as it stands (a table of another shape) is the player's
// data all the same: it stays where it is.
TEST_F(SqliteStoreTest, ASoundFileIsNeverMovedAside) {
  {
    sqlite3* db = nullptr;
    sqlite3_open(File().c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE kv (key TEXT PRIMARY KEY, amount INTEGER); INSERT INTO kv VALUES ('COINS', 15000)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  platform::SqliteStore store(File(), log, kRetryWhenAsked);
  EXPECT_FALSE(AnyMovedAside(dir));
  EXPECT_TRUE(log.Contains("integrity_check finds it sound"));
  EXPECT_TRUE(store.SaveFailing());
}

TEST_F(SqliteStoreTest, AFileLockedAtStartIsWaitedForNotMovedAside) {
  SaveCoins(15000);
  FileLock lock(File(), FileLock::Kind::Exclusive);
  platform::SqliteStore store(File(), log, kRetryWhenAsked);
  EXPECT_FALSE(AnyMovedAside(dir));
  EXPECT_TRUE(log.Contains("cannot be used for now"));
  EXPECT_TRUE(store.SaveFailing());
  // Worked out from a balance it could not read: the file's own value must win over it.
  store.SetInt("COINS", 1200 + 50);
  lock.Release();
  store.WaitForWrites();
  EXPECT_EQ(store.GetInt("COINS"), 15000);
  EXPECT_FALSE(store.SaveFailing());
  store.SetInt("COINS", 15050);
  store.WaitForWrites();
  platform::SqliteStore reopened(File(), log);
  EXPECT_EQ(reopened.GetInt("COINS"), 15050);
}

TEST_F(SqliteStoreTest, ValuesWrittenWhileTheFileIsLockedAreHeldAndWrittenOnceItIsFree) {
  platform::SqliteStore store(File(), log, kRetryWhenAsked);
  store.SetInt("COINS", 15000);
  store.SetString("USERNAME", "ann");
  store.WaitForWrites();
  FileLock lock(File(), FileLock::Kind::Writer);
  store.SetInt("COINS", 15200);
  store.WaitForWrites();
  EXPECT_TRUE(store.SaveFailing());
  EXPECT_EQ(store.GetInt("COINS"), 15200);
  EXPECT_EQ(store.GetString("USERNAME"), "ann");
  lock.Release();
  store.WaitForWrites();
  EXPECT_EQ(store.GetInt("COINS"), 15200);
  EXPECT_FALSE(store.SaveFailing());
  platform::SqliteStore reopened(File(), log);
  EXPECT_EQ(reopened.GetInt("COINS"), 15200);
}

// Another program holds the file for as long as it likes (the writer would wait for weeks): the
// game's reads and writes go on at once meanwhile, and nothing counts as failed while the writer
// still waits. Were any call to wait on the file, this test would never end.
TEST_F(SqliteStoreTest, TheGameNeverWaitsOnAFileAnotherProgramHolds) {
  platform::SqliteStoreSettings waitsForWeeks = kRetryWhenAsked;
  waitsForWeeks.busyTimeoutMs = std::numeric_limits<int>::max();
  platform::SqliteStore store(File(), log, waitsForWeeks);
  store.SetInt("COINS", 15000);
  store.WaitForWrites();
  FileLock lock(File(), FileLock::Kind::Writer);
  for (int coins = 15001; coins <= 15100; ++coins) {
    store.SetInt("COINS", coins);
    EXPECT_EQ(store.GetInt("COINS"), coins);
    EXPECT_FALSE(store.SaveFailing());
  }
  lock.Release();
  store.WaitForWrites();
  EXPECT_FALSE(store.SaveFailing());
  platform::SqliteStore reader(File(), log);
  EXPECT_EQ(reader.GetInt("COINS"), 15100);
}

class SqliteStoreFaultTest : public SqliteStoreTest {
 protected:
  platform::SqliteStoreSettings Faulty() const {
    platform::SqliteStoreSettings settings = kRetryWhenAsked;
    settings.vfs = testing_support::FaultyVfs::kName;
    return settings;
  }
  testing_support::FaultyVfs vfs;
};

TEST_F(SqliteStoreFaultTest, ADiskThatFillsMidRunLosesNoMatchResult) {
  platform::SqliteStore store(File(), log, Faulty());
  store.SetInt("COINS", 15000);
  vfs.SetFault(testing_support::FaultyVfs::Fault::DiskFull);
  for (const int result : {15200, 15400, 14900}) store.SetInt("COINS", result);
  store.WaitForWrites();
  EXPECT_TRUE(store.SaveFailing());
  EXPECT_TRUE(log.Contains("could not save"));
  EXPECT_EQ(store.GetInt("COINS"), 14900);
  vfs.SetFault(testing_support::FaultyVfs::Fault::None);
  store.WaitForWrites();
  EXPECT_EQ(store.GetInt("COINS"), 14900);
  EXPECT_FALSE(store.SaveFailing());
  platform::SqliteStore reopened(File(), log);
  EXPECT_EQ(reopened.GetInt("COINS"), 14900);
}

// A full disk cannot even give a connection its shared memory: the file is read as it stands,
// so the player sees the true balance (not a fresh start), and the store says it cannot save
// until there is room.
TEST_F(SqliteStoreFaultTest, AFullDiskAtStartIsReadAsItStandsAndWrittenOnceThereIsRoom) {
  SaveCoins(15000);
  vfs.SetFault(testing_support::FaultyVfs::Fault::DiskFull);
  platform::SqliteStore store(File(), log, Faulty());
  EXPECT_EQ(store.GetInt("COINS"), 15000);
  EXPECT_TRUE(store.IsReadOnly());
  EXPECT_TRUE(store.SaveFailing());
  EXPECT_TRUE(log.Contains("read-only for now"));
  EXPECT_FALSE(AnyMovedAside(dir));
  store.DeleteAll();
  store.SetInt("COINS", 1200);
  store.WaitForWrites();
  EXPECT_TRUE(store.SaveFailing());
  EXPECT_EQ(store.GetString("USERNAME"), "");
  vfs.SetFault(testing_support::FaultyVfs::Fault::None);
  store.WaitForWrites();
  EXPECT_FALSE(store.SaveFailing());
  EXPECT_FALSE(store.IsReadOnly());
  platform::SqliteStore reopened(File(), log);
  EXPECT_EQ(reopened.GetInt("COINS"), 1200);
}

TEST_F(SqliteStoreFaultTest, AReadOnlyFileIsReadAsItStandsAndSaysSo) {
  SaveCoins(15000);
  // Set before the store is made, because this fault acts when a file is opened and does not touch
  // one already open.
  vfs.SetFault(testing_support::FaultyVfs::Fault::ReadOnly);
  platform::SqliteStore store(File(), log, Faulty());
  EXPECT_TRUE(store.IsReadOnly());
  EXPECT_EQ(store.GetInt("COINS"), 15000);
  EXPECT_TRUE(log.Contains("read-only"));
  EXPECT_FALSE(log.Contains("moved aside"));
  EXPECT_FALSE(AnyMovedAside(dir));
  EXPECT_TRUE(store.SaveFailing());
  store.SetInt("COINS", 15100);
  // The new balance is answered for this run even though the file cannot take it.
  EXPECT_EQ(store.GetInt("COINS"), 15100);
}

// What a phone does to the app in the background: the store is written and closed (no
// write-ahead log left beside it, another reader sees every value), then opened again on return.
TEST_F(SqliteStoreTest, SuspendClosesTheFileWithEverythingInItAndResumeOpensItAgain) {
  platform::SqliteStore store(File(), log);
  store.SetInt("COINS", 15000);
  store.Suspend();
  store.WaitForWrites();
  EXPECT_FALSE(store.IsOpen());
  EXPECT_FALSE(fs::exists(dir / "store.sqlite-wal"));
  {
    platform::SqliteStore reader(File(), log);
    EXPECT_EQ(reader.GetInt("COINS"), 15000);
  }
  store.Resume();
  store.WaitForWrites();
  EXPECT_TRUE(store.IsOpen());
  store.SetInt("COINS", 15100);
  store.Suspend();
  store.SetString("USERNAME", "after");  // a write while in the background is saved all the same
  store.WaitForWrites();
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
  // A key holding text reads 0 as an integer, the same answer the SQLite store gives.
  EXPECT_EQ(store.GetInt("USERNAME"), 0);
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("COINS"));
}

}  // namespace
