#pragma once
// One-call builders for scene code: each makes a named object under a parent with a
// RectTransform and the widget's components, and returns them. Rectangles are given as a
// RectSpec in canvas units (y up, anchors 0..1 of the parent):
//
//   using namespace platform;
//   Canvas& canvas = ui::MakeCanvas(scene, {.name = "Canvas", .sortOrder = 0});
//   GameObject& root = canvas.GetObject();
//   Text& info = ui::MakeText(scene, root, {.name = "Info", .rect = ui::RectSpec::TopCenter({0, -40}, {600, 50}),
//                                           .text = "", .style = {.size = 28, .align = HorizontalAlign::Center}});
//   Button& play = ui::MakeButton(scene, root, {.name = "Play", .rect = ui::RectSpec::At({0, 0}, {240, 80}),
//                                              .label = "Play", .picture = pictures.Get("ButtonGreen")});
//   play.onClick.AddListener(RefTo(menu), &Menu::Play);
//   Slider& power = ui::MakeSlider(scene, root, {.name = "Launch Slider", .rect = ..., .direction =
//   SliderDirection::BottomToTop}); ui::ScrollView strip = ui::MakeScrollView(scene, root, {.name = "Carousel", .rect =
//   ..., .cellSize = {200, 200}});
//
// A panel is an Image (flat colour or picture) whose object is shown and hidden with SetActive.
#include <string>

#include "platform/render/Painter.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/GridLayoutGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace platform::ui {

struct RectSpec {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{0.0f, 0.0f};
  Vec2 size{100.0f, 100.0f};

  // Centred on the parent's centre, offset by `position`.
  static RectSpec At(Vec2 position, Vec2 size) { return {.position = position, .size = size}; }
  // Anchored at a point of the parent (0..1 each), pivot at the same point of the widget.
  static RectSpec Anchored(Vec2 anchor, Vec2 position, Vec2 size) {
    return {.anchorMin = anchor, .anchorMax = anchor, .pivot = anchor, .position = position, .size = size};
  }
  static RectSpec TopCenter(Vec2 position, Vec2 size) { return Anchored({0.5f, 1.0f}, position, size); }
  static RectSpec BottomCenter(Vec2 position, Vec2 size) { return Anchored({0.5f, 0.0f}, position, size); }
  // Fills the parent, less `inset` on every side.
  static RectSpec Stretch(float inset = 0.0f) {
    return {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-2.0f * inset, -2.0f * inset}};
  }
};

struct CanvasSpec {
  std::string name = "Canvas";
  int sortOrder = 0;
  Vec2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.5f;
};

struct ImageSpec {
  std::string name = "Image";
  RectSpec rect;
  Picture picture;
  Color color = Color::White();
  float cornerRadius = 0.0f;
  bool raycastTarget = true;
  bool preserveAspect = false;
};

struct TextSpec {
  std::string name = "Text";
  RectSpec rect;
  std::string text;
  TextStyle style;
};

struct ButtonSpec {
  std::string name = "Button";
  RectSpec rect;
  std::string label;
  Picture picture;
  // The button's colour (its picture is tinted by it); without a picture, a flat rounded face.
  Color color{0.16f, 0.55f, 0.34f, 1.0f};
  float cornerRadius = 12.0f;
  TextStyle labelStyle{.size = 28.0f, .align = HorizontalAlign::Center, .bold = true, .shadow = true};
};

struct SliderSpec {
  std::string name = "Slider";
  RectSpec rect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float value = 0.0f;
  Picture track;
  Picture fill;
  Picture handle;
  Color trackColor{0.1f, 0.1f, 0.12f, 0.85f};
  Color fillColor{0.95f, 0.75f, 0.2f, 1.0f};
  Color handleColor = Color::White();
  // The handle's width and height; zero: no handle.
  Vec2 handleSize{40.0f, 40.0f};
};

struct InputFieldSpec {
  std::string name = "InputField";
  RectSpec rect;
  std::string text;
  std::string placeholder = "Enter text...";
  // With a limit the field also shows "used/limit" at its right end.
  int characterLimit = 0;
  TextStyle style{.size = 28.0f, .color = Color::Black()};
  Color background{0.95f, 0.95f, 0.95f, 1.0f};
  Color placeholderColor{0.45f, 0.45f, 0.48f, 1.0f};
};

struct ScrollViewSpec {
  std::string name = "Scroll View";
  RectSpec rect;
  bool horizontal = true;
  bool vertical = false;
  MovementType movementType = MovementType::Elastic;
  Vec2 cellSize{100.0f, 100.0f};
  Vec2 spacing{10.0f, 10.0f};
  GridAxis startAxis = GridAxis::Vertical;
  GridConstraint constraint = GridConstraint::FixedRowCount;
  int constraintCount = 1;
  // Content size in canvas units; the content is anchored at the view's top left.
  Vec2 contentSize{100.0f, 100.0f};
  Color background = Color::Clear();
};

struct ScrollView {
  ScrollRect& scrollRect;
  GridLayoutGroup& grid;
  RectTransform& content;
};

Canvas& MakeCanvas(Scene& scene, const CanvasSpec& desc);
// A bare widget object: a RectTransform placed by its description (for grouping or game components).
RectTransform& MakeRect(Scene& scene, GameObject& parent, std::string name, const RectSpec& rect);
Image& MakeImage(Scene& scene, GameObject& parent, const ImageSpec& desc);
Text& MakeText(Scene& scene, GameObject& parent, const TextSpec& desc);
// Face image and child label "Text"; the face is the target graphic.
Button& MakeButton(Scene& scene, GameObject& parent, const ButtonSpec& desc);
// Children "Background", "Fill" and, with a handle size, "Handle".
Slider& MakeSlider(Scene& scene, GameObject& parent, const SliderSpec& desc);
// Background image with children "Text" and "Placeholder".
InputField& MakeInputField(Scene& scene, GameObject& parent, const InputFieldSpec& desc);
// A view (clipping image, ScrollRect) with child "Content" (GridLayoutGroup): add items to it.
ScrollView MakeScrollView(Scene& scene, GameObject& parent, const ScrollViewSpec& desc);

}  // namespace platform::ui
