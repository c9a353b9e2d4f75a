/*
 * Checks the --table option against the game's own list of tables: each demanded amount is
 * accepted, and a refusal lists them all. The expected values come from that list, so they follow
 * it when a table is added.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/CommandLine.hpp"
#include "match/TableTiers.hpp"

namespace {

using app::CommandLine;
using app::Options;

std::optional<std::string> ParseTable(const std::string& table, Options& options) {
  return CommandLine::Parse({"--autoplay", "--online", "--table", table}, options);
}

// "a, b, c" after the colon.
std::vector<std::string> ListAfterColon(const std::string& text) {
  std::vector<std::string> items;
  // For "tables: 50, 200" this keeps "50, 200"; the split at commas gives "50" and " 200", and the
  // leading space is then cut.
  std::istringstream list(text.substr(text.find(": ") + 2));
  for (std::string item; std::getline(list, item, ',');) items.push_back(item.substr(item.find_first_not_of(' ')));
  return items;
}

TEST(CommandLineTable, TakesEveryTableAndNamesThemAllWhenRefusingAnother) {
  std::vector<std::string> tables;
  for (const match::TableTier& table : match::TableTiers::kTables) {
    Options options;
    EXPECT_EQ(ParseTable(std::to_string(table.demanded), options), std::nullopt);
    EXPECT_EQ(options.table, table.demanded);
    tables.push_back(std::to_string(table.demanded));
  }
  Options options;
  // This amount must not belong to a table, or there would be no refusal to examine.
  const std::optional<std::string> refusal = ParseTable("300", options);
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->rfind("--table needs one of the tables: ", 0), 0u) << *refusal;
  EXPECT_EQ(ListAfterColon(*refusal), tables);
}

}  // namespace
