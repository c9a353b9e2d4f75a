#pragma once
// The online matches this device has paid for and not yet settled, kept in its store under
// "OPEN_MATCHES" beside the coins. A match is entered when its fee is taken, in the same batch
// of the store as the charge, and leaves when it is settled, in the same batch as what it pays
// (the prize for a win, the fee back for a void, nothing for a loss): the file never holds the
// coins without the mark or the mark without the coins, so each match settles once on this
// device, live or on a later connection's answer.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/OpenMatches.hpp"

namespace platform {
class App;
class KeyValueStore;
}  // namespace platform

namespace online {

struct OpenMatch {
  std::string seatToken;
  std::int32_t fee = 0;
  std::int32_t prize = 0;
};

class MatchLedger final : public platform::OpenMatches {
 public:
  static constexpr const char* kOpenMatchesKey = "OPEN_MATCHES";

  // The device's ledger, which its network client asks about on every connection.
  static MatchLedger& Of(platform::App& app);

  // Takes the fee and enters the match; false (nothing changed) when the balance is short.
  bool Charge(const OpenMatch& match);
  std::vector<OpenMatch> Open();
  std::vector<std::string> Unsettled() override;
  // Pays what the result says and takes the match off, once; a match not entered is left alone.
  void Settle(const std::string& seatToken, platform::SettleResult result) override;

 private:
  void Save(const std::vector<OpenMatch>& open, std::int32_t coins);

  platform::KeyValueStore* store = nullptr;
};

}  // namespace online
