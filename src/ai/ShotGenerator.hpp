#pragma once
// The shots worth trying from a position: ghost-ball pots (the aim corrected for throw on the
// solver, each at a few speeds), one-cushion banks and kicks when no pot is direct, soft safeties
// when no pot is likely, and the break on a full rack. Easiest first.
#include <optional>
#include <vector>

#include "ai/AILevels.hpp"
#include "ai/PotGeometry.hpp"
#include "ai/Shot.hpp"
#include "ai/ShotSimulator.hpp"
#include "ai/TableState.hpp"

namespace ai {

enum class ShotKind : std::uint8_t { Pot, Bank, Kick, Safety, Break };

struct Candidate {
  Shot shot;
  ShotKind kind = ShotKind::Pot;
  int target = -1;
  int pocket = -1;  // index into the geometry's pockets; -1 for a safety or the break
  double ease = 0.0;
};

class ShotGenerator {
 public:
  // Below this ease of the easiest direct pot, safeties are offered too.
  static constexpr double kSafetyBelow = 0.35;
  static constexpr int kRackSize = 15;

  ShotGenerator(const TableState& state, const PotGeometry& geometry, const ShotSimulator& simulator,
                const LevelSettings& level);

  std::vector<Candidate> Generate() const;
  // The cue-ball speed that sends the object ball of a pot line to its pocket with a little to
  // spare, before the margin multipliers.
  static double PotSpeed(const PotLine& line);

 private:
  void AddPots(std::vector<Candidate>& into, const std::vector<PotLine>& lines) const;
  void AddBanks(std::vector<Candidate>& into) const;
  void AddBank(std::vector<Candidate>& into, int target, int pocket, const CushionLine& cushion) const;
  std::optional<PotLine> BankLine(int target, int pocket, const CushionLine& cushion, double shift) const;
  void AddKicks(std::vector<Candidate>& into) const;
  void AddSafeties(std::vector<Candidate>& into) const;
  void AddBreak(std::vector<Candidate>& into) const;
  double CorrectedHeading(const PotLine& line, double speed) const;
  bool IsBreak() const;
  glm::dvec2 Cue() const;

  const TableState& state;
  const PotGeometry& geometry;
  const ShotSimulator& simulator;
  LevelSettings level;
};

}  // namespace ai
