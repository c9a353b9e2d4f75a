/*
 * Keeps the matches whose fee was taken and whose result is still open, as text in the device's
 * store, so a prize or refund outlasts the match scene. Charge adds a line, and Settle or
 * SettleLive removes it; both save the list together with the new balance. A payment needs its
 * line, so a result told twice pays once. The ledger must be obtained through Of, which sets the
 * store the other methods use.
 */
#include "online/MatchLedger.hpp"

#include <algorithm>
#include <sstream>

#include "economy/Bank.hpp"
#include "economy/SavedData.hpp"
#include "match/LastResult.hpp"
#include "platform/App.hpp"
#include "platform/store/KeyValueStore.hpp"

namespace online {

namespace {
// One match a line: "TOKEN FEE PRIZE". A line that cannot be read is dropped, never paid.
std::vector<OpenMatch> Parse(const std::string& text) {
  std::vector<OpenMatch> open;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    OpenMatch match;
    // Negative amounts are dropped too.
    if (fields >> match.seatToken >> match.fee >> match.prize && match.fee >= 0 && match.prize >= 0) {
      open.push_back(std::move(match));
    }
  }
  return open;
}

std::string Write(const std::vector<OpenMatch>& open) {
  std::string text;
  for (const OpenMatch& match : open) {
    text += match.seatToken + " " + std::to_string(match.fee) + " " + std::to_string(match.prize) + "\n";
  }
  return text;
}

std::int64_t Payment(const OpenMatch& match, platform::SettleResult result) {
  switch (result) {
    case platform::SettleResult::Won:
      return match.prize;
    case platform::SettleResult::Void:
      return match.fee;
    case platform::SettleResult::Lost:
    case platform::SettleResult::Pending:
      break;
  }
  return 0;
}
}  // namespace

MatchLedger& MatchLedger::Of(platform::App& app) {
  MatchLedger& ledger = app.Context().Get<MatchLedger>();
  if (!ledger.store) {
    // Done on the first request only; later ones find the store set.
    ledger.store = &app.Store();
    ledger.lastResult = &app.Context().Get<match::LastResult>();
    app.Network().SetOpenMatches(&ledger);
  }
  return ledger;
}

std::vector<OpenMatch> MatchLedger::Open() { return Parse(store->GetString(kOpenMatchesKey)); }

std::vector<std::string> MatchLedger::Unsettled() {
  std::vector<std::string> tokens;
  for (OpenMatch& match : Open()) tokens.push_back(std::move(match.seatToken));
  return tokens;
}

bool MatchLedger::Charge(const OpenMatch& match) {
  const std::int32_t balance = economy::SavedData::GetCoins(*store);
  // A space or newline in the token would break the line apart when Parse reads it back. A fee
  // equal to the balance is allowed and leaves 0.
  if (match.fee > balance || match.seatToken.empty() || match.seatToken.find_first_of(" \n") != std::string::npos) {
    return false;
  }
  std::vector<OpenMatch> open = Open();
  if (std::any_of(open.begin(), open.end(), [&](const OpenMatch& m) { return m.seatToken == match.seatToken; })) {
    return false;
  }
  open.push_back(match);
  Save(open, economy::Bank::Sum(balance, -static_cast<std::int64_t>(match.fee)));
  return true;
}

void MatchLedger::Settle(const std::string& seatToken, platform::SettleResult result) {
  if (SettleLive(seatToken, result) && result == platform::SettleResult::Void) lastResult->text = kVoidNotice;
}

bool MatchLedger::SettleLive(const std::string& seatToken, platform::SettleResult result) {
  // No result yet: the line stays for a later answer.
  if (result == platform::SettleResult::Pending) return false;
  std::vector<OpenMatch> open = Open();
  auto found = std::find_if(open.begin(), open.end(), [&](const OpenMatch& m) { return m.seatToken == seatToken; });
  if (found == open.end()) return false;
  // Worked out before the erase, which invalidates found.
  const std::int64_t payment = Payment(*found, result);
  open.erase(found);
  Save(open, economy::Bank::Sum(economy::SavedData::GetCoins(*store), payment));
  return true;
}

void MatchLedger::Save(const std::vector<OpenMatch>& open, std::int32_t coins) {
  // Written in one call, because coins saved without the shortened list would let the same match
  // pay again.
  store->SetTogether({{economy::SavedData::COINS_KEY, coins}, {kOpenMatchesKey, Write(open)}});
}

}  // namespace online
