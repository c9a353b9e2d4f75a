/*
 * Keeps a line of items resting on evenly spaced snap positions. Awake settles cell size and
 * spacing with the grid, collects the children and derives snapPositions; Update returns early
 * while these are empty. Each frame then turns the content's position into currentCharacter, picks
 * a target once the view has slowed, rescales the items around the focus, slides towards
 * newLerpPosition while lerping is set, and refreshes buttons and markers. Step starts the same
 * slide from a button press. In a column, item order and snap order run opposite ways, so
 * SnapIndexOf translates between them.
 */
#include "economy/ScrollRectSnapController.hpp"

#include <cmath>

#include "platform/App.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/GridLayoutGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"

namespace economy {

using platform::Vec2;
using platform::Vec3;

// Null when there is no parent or it carries no scroll view, so callers check the result.
platform::ScrollRect* ScrollRectSnapController::View() const {
  platform::GameObject* parent = GetObject().Parent();
  return parent ? parent->GetComponent<platform::ScrollRect>() : nullptr;
}

platform::GridLayoutGroup* ScrollRectSnapController::Grid() const {
  return GetObject().GetComponent<platform::GridLayoutGroup>();
}

void ScrollRectSnapController::Awake() {
  lerping = false;
  buttonPressed = false;
  platform::GridLayoutGroup* grid = Grid();
  platform::ScrollRect* view = View();
  if (!grid || !view) {
    GetLog().Warning("ScrollRectSnapController: " + GetObject().Name() + " needs a grid and a scroll view parent");
    return;
  }
  // Must come first: it may replace cellSizeX, cellSizeY and spacing with the grid's values, and
  // the sizes and positions below derive from them.
  FitGrid(*grid);
  if (platform::RectTransform* viewRect = view->GetObject().GetComponent<platform::RectTransform>()) {
    viewRect->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, cellSizeX);
    viewRect->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, cellSizeY);
  }
  view->horizontal = horizontalList;
  view->vertical = !horizontalList;
  // Half a pitch, the reach of a snap window to either side: cells of 200 with spacing 50 give
  // 125.
  currentCharCheckTemp = ((horizontalList ? cellSizeX : cellSizeY) + spacing) * 0.5f;
  // Filled before SizeContent and PlaceSnapPositions, which both take the item count from it.
  listOfCharacters.clear();
  for (const auto& child : GetObject().Children()) listOfCharacters.push_back(child->Handle());
  SizeContent();
  PlaceSnapPositions();
  // The count check keeps snapPositions[1] in range. Setting lerping makes Update slide there
  // instead of jumping.
  if (GetApp().Scenes().CurrentName() == kStartsOnSecondItemScene && Count() > 1) {
    newLerpPosition = horizontalList ? Vec3(snapPositions[1], 0, 0) : Vec3(0, snapPositions[1], 0);
    lerping = true;
    currentCharacter = 1;
  }
}

void ScrollRectSnapController::FitGrid(platform::GridLayoutGroup& grid) {
  // A cell size set on the grid wins over this component's; only an entirely zero one is filled in
  // from here.
  if (grid.cellSize.x == 0.0f && grid.cellSize.y == 0.0f) {
    grid.cellSize = Vec2(cellSizeX, cellSizeY);
  } else {
    cellSizeX = grid.cellSize.x;
    cellSizeY = grid.cellSize.y;
  }
  const float gridSpacing = horizontalList ? grid.spacing.x : grid.spacing.y;
  if (grid.spacing.x == 0.0f && grid.spacing.y == 0.0f) {
    grid.spacing = horizontalList ? Vec2(spacing, 0) : Vec2(0, spacing);
  } else if (gridSpacing != 0.0f) {
    // The non-zero check keeps a grid that is spaced only across the list's axis from zeroing
    // spacing.
    spacing = gridSpacing;
  }
  grid.startAxis = horizontalList ? platform::GridAxis::Vertical : platform::GridAxis::Horizontal;
  grid.constraint =
      horizontalList ? platform::GridConstraint::FixedRowCount : platform::GridConstraint::FixedColumnCount;
  // A single row or column, since the snap positions describe one line of items.
  grid.constraintCount = 1;
}

void ScrollRectSnapController::SizeContent() {
  platform::RectTransform* content = GetObject().GetComponent<platform::RectTransform>();
  if (!content) return;
  const float n = static_cast<float>(Count());
  // There is one gap fewer than there are cells: three cells of 200 with spacing 50 make 700.
  const float along = (horizontalList ? cellSizeX : cellSizeY) * n + spacing * (n - 1.0f);
  content->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, horizontalList ? along : cellSizeX);
  content->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, horizontalList ? cellSizeY : along);
  const Vec2 at = content->AnchoredPosition();
  content->SetAnchoredPosition(horizontalList ? Vec2(along - 2.0f * spacing, at.y)
                                              : Vec2(at.x, -(along - 2.0f * spacing)));
}

void ScrollRectSnapController::PlaceSnapPositions() {
  const float cell = horizontalList ? cellSizeX : cellSizeY;
  const float along = cell * static_cast<float>(Count()) + spacing * static_cast<float>(Count() - 1);
  snapPositions.clear();
  // Half the length less half a cell, then one pitch down per item. Three cells of 200 with
  // spacing 50 give 350 - 100 = 250, then 0 and -250. The values mirror around zero, which
  // ScaleAroundFocus relies on for columns.
  float snap = along * 0.5f - cell * 0.5f;
  for (int i = 0; i < Count(); ++i) {
    snapPositions.push_back(snap);
    snap -= cell + spacing;
  }
  for (int i = 0; i < Count(); ++i) SetScale(i, i == 0 ? focusedElementScale : unfocusedElementsScale);
}

float ScrollRectSnapController::Position() const {
  const Vec3 at = GetTransform().LocalPosition();
  return horizontalList ? at.x : at.y;
}

int ScrollRectSnapController::ItemAt(float p) const {
  for (int i = 0; i < static_cast<int>(snapPositions.size()); ++i) {
    const float snap = snapPositions[static_cast<std::size_t>(i)];
    // Neighbouring windows overlap by one unit, so rounding leaves no gap between them. With snaps
    // 250 and 0 and a reach of 125, 124.5 fits both and the earlier window wins.
    if (p > snap - currentCharCheckTemp - 1.0f && p <= snap + currentCharCheckTemp) return SnapIndexOf(i);
  }
  return -1;
}

// A column's windows run from its last item to its first; the mapping is its own inverse.
int ScrollRectSnapController::SnapIndexOf(int item) const { return horizontalList ? item : Count() - 1 - item; }

void ScrollRectSnapController::RecomputeCurrent() {
  // Outside all windows the previous item stays current.
  if (const int item = ItemAt(Position()); item >= 0) currentCharacter = item;
}

void ScrollRectSnapController::SnapToNearest() {
  const int item = ItemAt(Position());
  if (item < 0) return;
  const float snap = snapPositions[static_cast<std::size_t>(SnapIndexOf(item))];
  newLerpPosition = horizontalList ? Vec3(snap, 0, 0) : Vec3(0, snap, 0);
  lerping = true;
  currentCharacter = item;
}

void ScrollRectSnapController::Update() {
  if (Count() == 0 || snapPositions.empty()) return;
  const platform::Input& input = GetApp().GetInput();
  // Retargets the slide to where the content is now, so one under way ends there. Presses during a
  // step's guard time are skipped, or they would cancel that step's slide.
  if ((input.GetMouseButtonDown() || input.GetMouseButton()) && !buttonPressed) {
    holdingRect = true;
    RecomputeCurrent();
    newLerpPosition = GetTransform().LocalPosition();
  }
  if (input.GetMouseButtonUp()) holdingRect = false;

  const platform::ScrollRect* view = View();
  const Vec2 velocity = view ? view->Velocity() : Vec2(0.0f);
  const bool coasting = !lerping && !holdingRect;
  // At rest this repeats each frame: the target equals the position, so MoveTowardsTarget lands at
  // once and clears lerping again.
  if (coasting && std::fabs(horizontalList ? velocity.x : velocity.y) < kSnapBelowSpeed) {
    SnapToNearest();
  } else {
    RecomputeCurrent();
  }
  ScaleAroundFocus();
  if (lerping) MoveTowardsTarget();
  UpdateButtonsAndMarkers();
}

void ScrollRectSnapController::ScaleAroundFocus() {
  const float pitch = 2.0f * currentCharCheckTemp;
  // A zero pitch would divide by zero below.
  if (pitch == 0.0f || currentCharacter < 0 || currentCharacter >= Count()) return;
  const float p = Position();
  const float snap = snapPositions[static_cast<std::size_t>(currentCharacter)];
  // A column's item is centred at the mirrored position, -snap, so snap + p is its distance with
  // the sign turned; scaleAt drops the sign.
  const float d = horizontalList ? snap - p : snap + p;
  const float k = (focusedElementScale - unfocusedElementsScale) / pitch;
  auto scaleAt = [&](float distance) {
    // Scale falls evenly with distance. For scales 1.0 and 0.6 and a pitch of 250, an item 125
    // away gets |0.2 - 1.0| = 0.8 and one 250 away gets 0.6.
    const float s = std::fabs(std::fabs(distance) * k - focusedElementScale);
    return (s <= unfocusedElementsScale || s > focusedElementScale) ? unfocusedElementsScale : s;
  };
  SetScale(currentCharacter, scaleAt(d));
  if (currentCharacter > 0) SetScale(currentCharacter - 1, scaleAt(d + pitch));
  if (currentCharacter < Count() - 1) SetScale(currentCharacter + 1, scaleAt(d - pitch));
}

void ScrollRectSnapController::MoveTowardsTarget() {
  platform::Transform& content = GetTransform();
  const Vec3 at = content.LocalPosition();
  const Vec3 target(newLerpPosition.x, newLerpPosition.y, at.z);
  // Covers the fraction lerpingSpeed of the remaining gap per frame: at 0.1, a gap of 250 shrinks
  // to 225. Such steps only approach the target, so within one unit it is set exactly.
  const Vec3 next = at + (target - at) * lerpingSpeed;
  const Vec3 remaining = target - next;
  if (std::sqrt(remaining.x * remaining.x + remaining.y * remaining.y) >= 1.0f) {
    content.SetLocalPosition(next);
    return;
  }
  content.SetLocalPosition(target);
  // Leftover scroll velocity could carry the content off its snap position.
  if (platform::ScrollRect* view = View()) view->StopMovement();
  lerping = false;
  // ScaleAroundFocus touches only the current item and its direct neighbours, so those further off
  // are reset here.
  for (int i = 0; i < Count(); ++i) {
    if (i != currentCharacter) SetScale(i, unfocusedElementsScale);
  }
}

void ScrollRectSnapController::UpdateButtonsAndMarkers() {
  const float p = Position();
  // Half a spacing of slack switches the buttons shortly before the slide lands: with the lowest
  // snap at -250 and spacing 50, the limit is -225.
  const bool beforeLast = p > snapPositions.back() + spacing * 0.5f;
  const bool afterFirst = p < snapPositions.front() - spacing * 0.5f;
  // A column's snap positions run from its last item to its first.
  const bool forwardOpen = horizontalList ? beforeLast : afterFirst;
  const bool backwardOpen = horizontalList ? afterFirst : beforeLast;
  SetButtonEnabled(forwardButton, forwardOpen);
  SetMarkerShown(indicatorEnd, !forwardOpen);
  SetButtonEnabled(backwardButton, backwardOpen);
  SetMarkerShown(indicatorStart, !backwardOpen);
}

void ScrollRectSnapController::BackwardButtonPressed() { Step(-1); }

void ScrollRectSnapController::ForwardButtonPressed() { Step(+1); }

void ScrollRectSnapController::Step(int direction) {
  const int next = currentCharacter + direction;
  // With no items the range check fails for either direction, so snapPositions is not read while
  // empty.
  if (buttonPressed || next < 0 || next >= Count()) return;
  buttonPressed = true;
  currentCharacter = next;
  const Vec3 at = GetTransform().LocalPosition();
  const float snap = snapPositions[static_cast<std::size_t>(SnapIndexOf(next))];
  newLerpPosition = horizontalList ? Vec3(snap, at.y, 0) : Vec3(at.x, snap, 0);
  lerping = true;
  // Ends the guard, after which Update also reacts to presses on the content again.
  Invoke(kButtonGuardSeconds, [this] { buttonPressed = false; });
}

void ScrollRectSnapController::SetScale(int item, float scale) {
  if (item < 0 || item >= Count()) return;
  if (platform::GameObject* character = listOfCharacters[static_cast<std::size_t>(item)].Get()) {
    character->GetTransform().SetLocalScale({scale, scale, 1.0f});
  }
}

void ScrollRectSnapController::SetButtonEnabled(const platform::Ref<platform::Button>& button, bool on) {
  if (!useButtons || !button) return;
  // Replaces the whole colour, not just its opacity, so a tint set in the scene is lost.
  const platform::Color look{1.0f, 1.0f, 1.0f, on ? 1.0f : 0.3f};
  platform::GameObject& object = button->GetObject();
  if (auto* own = object.GetComponent<platform::Graphic>()) own->color = look;
  if (!object.Children().empty()) {
    if (auto* first = object.Children().front()->GetComponent<platform::Graphic>()) first->color = look;
  }
  button->SetInteractable(on);
}

void ScrollRectSnapController::SetMarkerShown(const platform::Ref<platform::GameObject>& marker, bool shown) {
  if (useIndicators && marker) marker->SetActive(shown);
}

}  // namespace economy
