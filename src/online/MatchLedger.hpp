#pragma once
// The online matches this device has paid for and not yet settled, kept in its store under
// "OPEN_MATCHES" beside the coins. A match is entered when its fee is taken, in the same batch
// of the store as the charge, and leaves when it is settled, in the same batch as what it pays
// (the prize for a win, the fee back for a void, nothing for a loss): the file never holds the
// coins without the mark or the mark without the coins, so each match settles once on this
// device, live or on a later connection's answer. A void answered on a later connection is told
// on the table choice (its last-result line), since no match screen was there to say it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/OpenMatches.hpp"

namespace platform {
class App;
class KeyValueStore;
}  // namespace platform

namespace match {
struct LastResult;
}  // namespace match

namespace online {

struct OpenMatch {
  std::string seatToken;
  std::int32_t fee = 0;
  std::int32_t prize = 0;
};

class MatchLedger final : public platform::OpenMatches {
 public:
  static constexpr const char* kOpenMatchesKey = "OPEN_MATCHES";
  static constexpr const char* kVoidNotice = "The game service stopped. Your fee is returned.";

  // The device's ledger, which its network client asks about on every connection.
  static MatchLedger& Of(platform::App& app);

  // Takes the fee and enters the match; false (nothing changed) when the balance is short.
  bool Charge(const OpenMatch& match);
  std::vector<OpenMatch> Open();
  std::vector<std::string> Unsettled() override;
  // The service's answer on a later connection: pays as SettleLive does, and a void paid here
  // leaves kVoidNotice for the table choice.
  void Settle(const std::string& seatToken, platform::SettleResult result) override;
  // Pays what the result says and takes the match off, once; a match not entered is left alone.
  // True when it paid (or charged) something now.
  bool SettleLive(const std::string& seatToken, platform::SettleResult result);

 private:
  void Save(const std::vector<OpenMatch>& open, std::int32_t coins);

  platform::KeyValueStore* store = nullptr;
  match::LastResult* lastResult = nullptr;
};

}  // namespace online
