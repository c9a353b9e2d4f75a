#pragma once
// A match against the computer on a headless device: the real "AI" scene, with helpers to reach
// its components, put balls where a test wants them and play the human's pointer.
#include <optional>
#include <string>

#include "match/BallColor.hpp"
#include "match/BallKind.hpp"
#include "match/MatchState.hpp"
#include "platform/App.hpp"
#include "platform/core/VecMath.hpp"
#include "support/TestDevice.hpp"

namespace offline {
class WhiteBallLauncherAI;
class BallAI;
class BallsUIAI;
class GameManagerAI;
class KindMenuAI;
class PlayerAI;
class ShredderAI;
class TableAI;
}  // namespace offline

namespace testing_support {

struct OfflineTableSetup {
  std::int32_t coins = 1000;
  // Empty: no table was chosen in this run (the online fall-back).
  std::optional<std::int32_t> wage = 500;
  // 1: the beginner table (no called pocket).
  std::int32_t category = 0;
  std::string username = "Tester";
  // A test that plays on after a restart gives a profile on disk.
  platform::AppConfig config = QuietConfig();
};

class OfflineTable {
 public:
  explicit OfflineTable(const OfflineTableSetup& setup = {});

  platform::App& App() { return app; }
  offline::PlayerAI& Human();
  offline::PlayerAI& Computer();
  offline::GameManagerAI& Manager();
  offline::TableAI& Table();
  offline::ShredderAI& Shredder();
  offline::KindMenuAI& KindMenu();
  // The scene's one match state: a test sets up a position by writing it.
  match::MatchState& State();
  // Gives the human solids and the computer stripes, settled, as after a first pocketed solid.
  void HumanIsSolids();
  offline::BallsUIAI& Rack(int seat);
  offline::WhiteBallLauncherAI& Launcher();
  // Nullptr once the ball has been pocketed.
  offline::BallAI* Ball(match::BallColor color, match::BallKind kind = match::BallKind::solid);
  offline::BallAI& CueBall();

  // Puts a ball at rest on the cloth at (x, z).
  void Place(offline::BallAI& ball, float x, float z);
  // Takes a ball off the table, as if it had never been there (no rack icon lights).
  void Remove(offline::BallAI& ball);
  // Runs until every ball rests and no shot awaits resolution (or the time runs out).
  void Settle(double maxSeconds = 30.0);
  void Run(double seconds);
  std::string InfoText();
  std::int32_t Coins();

  // The human's pointer, one frame per call.
  platform::Vec2 Screen(platform::Vec3 world);
  void PressAt(platform::Vec2 screen);
  void MoveTo(platform::Vec2 screen);
  void ReleaseAt(platform::Vec2 screen);
  // Presses on the cloth at `from` and drags until the ghost ball sits at `ghost` (nothing may
  // snap on the way), then lets go.
  void AimGhostAt(platform::Vec3 from, platform::Vec3 ghost);
  // Presses the power slider at `power` (0..1), drags it a little and lets go: the shot.
  void Shoot(float power);

 private:
  platform::App app;
};

}  // namespace testing_support
