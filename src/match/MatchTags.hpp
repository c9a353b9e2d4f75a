#pragma once
// The tags a match scene gives the objects both matches' components look up.
namespace match {

struct MatchTags {
  // The text that shows the match messages.
  static constexpr const char* kInfoText = "Info UI";
  static constexpr const char* kCue = "Cue";
  static constexpr const char* kLaunchSlider = "Launch Slider";
};

}  // namespace match
