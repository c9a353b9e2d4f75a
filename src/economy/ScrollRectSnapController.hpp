#pragma once
// The snapping carousel, on a scroll view's content (which also carries a grid layout): a row
// (or a column) of items, one pitch apart, that always comes to rest with one item centred at
// the focused scale while its neighbours shrink to the unfocused scale one pitch away. Dragging
// moves it; once the scroll view slows below 100 units a second it snaps to the nearest item.
// The two step buttons move one item and then ignore presses for 0.4 s.
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/VecMath.hpp"
#include "platform/ui/Button.hpp"

namespace platform {
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace platform

namespace economy {

class ScrollRectSnapController : public platform::Component {
 public:
  static constexpr const char* kStartsOnSecondItemScene = "MainScene";
  static constexpr float kSnapBelowSpeed = 100.0f;
  static constexpr double kButtonGuardSeconds = 0.4;

  // Settings (scene).
  float cellSizeX = 0.0f;
  float cellSizeY = 0.0f;
  float spacing = 0.0f;
  float lerpingSpeed = 0.0f;
  float focusedElementScale = 1.0f;
  float unfocusedElementsScale = 1.0f;
  bool horizontalList = true;
  bool useButtons = false;
  platform::Ref<platform::Button> backwardButton;
  platform::Ref<platform::Button> forwardButton;
  bool useIndicators = false;
  platform::Ref<platform::GameObject> indicatorStart;
  platform::Ref<platform::GameObject> indicatorEnd;

  // State.
  std::vector<float> snapPositions;
  float currentCharCheckTemp = 0.0f;
  platform::Vec3 newLerpPosition{0.0f};
  bool lerping = false;
  bool holdingRect = false;
  std::vector<platform::Ref<platform::GameObject>> listOfCharacters;
  bool buttonPressed = false;
  int currentCharacter = 0;

  void Awake() override;
  void Update() override;
  void BackwardButtonPressed();
  void ForwardButtonPressed();

 private:
  platform::ScrollRect* View() const;
  platform::GridLayoutGroup* Grid() const;
  void FitGrid(platform::GridLayoutGroup& grid);
  void SizeContent();
  void PlaceSnapPositions();
  // The content's position along the list's axis.
  float Position() const;
  int Count() const { return static_cast<int>(listOfCharacters.size()); }
  // The window of snap position i holds p: which item it makes current, or -1 for none.
  int ItemAt(float p) const;
  int SnapIndexOf(int item) const;
  void RecomputeCurrent();
  void SnapToNearest();
  void ScaleAroundFocus();
  void MoveTowardsTarget();
  void UpdateButtonsAndMarkers();
  void Step(int direction);
  void SetScale(int item, float scale);
  void SetButtonEnabled(const platform::Ref<platform::Button>& button, bool on);
  void SetMarkerShown(const platform::Ref<platform::GameObject>& marker, bool shown);
};

}  // namespace economy
