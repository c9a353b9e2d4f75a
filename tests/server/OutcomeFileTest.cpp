/*
 * Checks the store that keeps each seat's match result on disk, using real files in the temp
 * directory. Each test builds its own path, opens the store there, writes with Record and reads
 * back with Find. Time is passed in as plain seconds, so a day goes by without waiting. The first
 * two tests also look past one object's memory: one reopens the file, the other reads its raw
 * bytes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/records/OutcomeFile.hpp"

namespace {

using platform::OutcomeFile;
using platform::SeatOutcome;
using platform::SettleResult;

const std::string kAnn(32, 'a');
const std::string kBob(32, 'b');
constexpr double kNoon = 1.8e9;

class OutcomeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep parallel runs from sharing a database file.
    path = std::filesystem::temp_directory_path() /
           ("outcomes-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite");
    // An earlier process with the same id may have left a file behind, and its records would count
    // as first results here.
    Remove();
  }
  void TearDown() override { Remove(); }
  void Remove() {
    // SQLite in write-ahead mode keeps two side files next to the database. Removing a file that
    // does not exist is no error.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
  }

  platform::Log log;
  std::filesystem::path path;
};

TEST_F(OutcomeFileTest, TheFirstResultOfASeatStandsAcrossARestart) {
  {
    OutcomeFile file(path, log);
    ASSERT_TRUE(file.Usable());
    const std::array<SeatOutcome, 2> match{{{kAnn, SettleResult::Won}, {kBob, SettleResult::Lost}}};
    ASSERT_TRUE(file.Record(match, kNoon));
    const std::array<SeatOutcome, 1> later{{{kAnn, SettleResult::Void}}};
    ASSERT_TRUE(file.Record(later, kNoon + 5.0));
  }
  OutcomeFile reopened(path, log);
  EXPECT_EQ(reopened.Find(kAnn, kNoon + 10.0), SettleResult::Won) << "written once: the later write changed nothing";
  EXPECT_EQ(reopened.Find(kBob, kNoon + 10.0), SettleResult::Lost);
  EXPECT_EQ(reopened.Find(std::string(32, 'c'), kNoon + 10.0), std::nullopt);
}

TEST_F(OutcomeFileTest, ARecordKeepsADayAndTheFileHoldsNoToken) {
  OutcomeFile file(path, log);
  const std::array<SeatOutcome, 1> match{{{kAnn, SettleResult::Won}}};
  ASSERT_TRUE(file.Record(match, kNoon));
  EXPECT_EQ(file.Find(kAnn, kNoon + OutcomeFile::kKeepSeconds - 1.0), SettleResult::Won);
  EXPECT_EQ(file.Find(kAnn, kNoon + OutcomeFile::kKeepSeconds + 1.0), std::nullopt) << "past its day";
  const std::array<SeatOutcome, 1> next{{{kBob, SettleResult::Lost}}};
  ASSERT_TRUE(file.Record(next, kNoon + OutcomeFile::kKeepSeconds + 1.0));
  // Asked as of kNoon the record would still be within its day, so an empty answer means the row
  // is gone and not merely filtered by age.
  EXPECT_EQ(file.Find(kAnn, kNoon), std::nullopt) << "a write clears the records past their day";
  std::string bytes;
  // While the store is open, recent writes may sit in the write-ahead file and not yet in the main
  // one, so both are searched.
  for (const char* suffix : {"", "-wal"}) {
    std::ifstream in(path.string() + suffix, std::ios::binary);
    bytes.append(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.find(kBob), std::string::npos) << "a token read from the file would prove the seat";
}

TEST_F(OutcomeFileTest, AFileThatCannotBeOpenedIsUnusable) {
  OutcomeFile file(path / "no" / "such" / "directory.sqlite", log);
  EXPECT_FALSE(file.Usable());
  const std::array<SeatOutcome, 1> match{{{kAnn, SettleResult::Won}}};
  EXPECT_FALSE(file.Record(match, kNoon));
  EXPECT_EQ(file.Find(kAnn, kNoon), std::nullopt);
}

}  // namespace
