#pragma once
// The fouls the rules judge, as the match screen tells them. A scratch or a ball of the other
// group hands the opponent ball in hand; the black early or in a pocket other than the called one
// loses the match.
namespace match {

enum class Foul {
  None,
  Scratch,
  OtherGroup,
  BlackEarly,
  BlackWrongPocket,
};

}  // namespace match
