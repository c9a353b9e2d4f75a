#pragma once
// The match screen's word on whose turn it is: the panel of the player to shoot lit by a bright
// frame and the other dimmed, a short banner ("Your turn", "Computer's turn", "Ball in hand") and
// the foul line after a foul the rules judged. It only draws what the match state says: a new
// turn holder or ball in hand given, a new judgement with a foul, the winner (nobody lit); and
// "Time's up" when the shot clock says so.
//
// The scene gives each seat's frame (shown while lit) and shade (shown while dimmed), the banner
// and foul-line panels with their texts and the opponent.
#include <array>
#include <cstdint>

#include "match/BoardLink.hpp"
#include "match/Foul.hpp"
#include "match/MatchState.hpp"
#include "match/TurnMessages.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace match {

class TurnDisplay : public platform::Component {
 public:
  static constexpr double kBannerSeconds = 2.0;
  static constexpr double kFoulSeconds = 4.0;

  std::array<platform::Ref<platform::Image>, 2> frames;  // scene: seat 1, seat 2
  std::array<platform::Ref<platform::Image>, 2> shades;  // scene: seat 1, seat 2
  platform::Ref<platform::GameObject> bannerPanel;       // scene
  platform::Ref<platform::Text> bannerText;              // scene
  platform::Ref<platform::GameObject> foulPanel;         // scene
  platform::Ref<platform::Text> foulText;                // scene
  Opponent opponent;                                     // scene

  // Seat `seat` (1 or 2) is to shoot: its panel lit, the banner shown for a while.
  void ShowTurn(std::int32_t seat, bool ballInHand);
  // Seat `offender` committed `foul`: the foul line shown for a while (None: no line).
  void ShowFoul(Foul foul, std::int32_t offender);
  // The match is over: neither panel lit, no banner.
  void ShowNobody();
  // The shooter's clock ran out: "Time's up" on the banner until the ruling's turn replaces it.
  void ShowTimeUp();

  std::int32_t LitSeat() const { return litSeat; }
  // Counts every turn, foul and end shown, so a script can tell when the screen told something new.
  std::uint64_t Moments() const { return moments; }

  void Start() override;
  void Update() override;

 private:
  void Follow(const MatchState& state);
  void Light(std::int32_t seat);
  static void Show(const platform::Ref<platform::GameObject>& panel, bool shown);
  double Now() const;

  BoardLink board;
  std::int32_t localSeat = 1;
  std::int32_t litSeat = 0;
  bool seenInHand = false;
  std::uint32_t seenJudgements = 0;
  bool seenWinner = false;
  std::uint64_t moments = 0;
  double bannerUntil = 0.0;
  double foulUntil = 0.0;
};

}  // namespace match
