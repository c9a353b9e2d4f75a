#include "platform/ui/WidgetBuilder.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace platform::ui {

namespace {
void Place(RectTransform& rect, const RectSpec& spec) {
  rect.SetAnchors(spec.anchorMin, spec.anchorMax);
  rect.SetPivot(spec.pivot);
  rect.SetSizeDelta(spec.size);
  rect.SetAnchoredPosition(spec.position);
}

// Awake waits until the widget's values are set.
class BuildScope {
 public:
  explicit BuildScope(Scene& scene) : scene(scene) { scene.BeginBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
  ~BuildScope() { scene.EndBuild(); }

 private:
  Scene& scene;
};
}  // namespace

Canvas& MakeCanvas(Scene& scene, const CanvasSpec& spec) {
  BuildScope build(scene);
  GameObject& object = scene.CreateObject(spec.name);
  object.AddComponent<RectTransform>();
  Canvas& canvas = object.AddComponent<Canvas>();
  canvas.sortOrder = spec.sortOrder;
  canvas.referenceResolution = spec.referenceResolution;
  canvas.matchWidthOrHeight = spec.matchWidthOrHeight;
  canvas.PrepareLayout();
  return canvas;
}

RectTransform& MakeRect(Scene& scene, GameObject& parent, std::string name, const RectSpec& rect) {
  BuildScope build(scene);
  GameObject& object = scene.CreateObject(std::move(name), &parent);
  RectTransform& transform = object.AddComponent<RectTransform>();
  Place(transform, rect);
  return transform;
}

Image& MakeImage(Scene& scene, GameObject& parent, const ImageSpec& spec) {
  BuildScope build(scene);
  Image& image = MakeRect(scene, parent, spec.name, spec.rect).GetObject().AddComponent<Image>();
  image.picture = spec.picture;
  image.color = spec.color;
  image.cornerRadius = spec.cornerRadius;
  image.raycastTarget = spec.raycastTarget;
  image.preserveAspect = spec.preserveAspect;
  return image;
}

Text& MakeText(Scene& scene, GameObject& parent, const TextSpec& spec) {
  BuildScope build(scene);
  Text& text = MakeRect(scene, parent, spec.name, spec.rect).GetObject().AddComponent<Text>();
  text.style = spec.style;
  text.color = spec.style.color;
  text.SetText(spec.text);
  return text;
}

Button& MakeButton(Scene& scene, GameObject& parent, const ButtonSpec& spec) {
  BuildScope build(scene);
  Image& face = MakeImage(scene, parent, {.name = spec.name, .rect = spec.rect, .picture = spec.picture,
                                          .color = spec.color, .cornerRadius = spec.picture ? 0.0f : spec.cornerRadius});
  Button& button = face.GetObject().AddComponent<Button>();
  button.targetGraphic = RefTo(face);
  MakeText(scene, face.GetObject(), {.name = "Text", .rect = RectSpec::Stretch(), .text = spec.label, .style = spec.labelStyle});
  return button;
}

Slider& MakeSlider(Scene& scene, GameObject& parent, const SliderSpec& spec) {
  BuildScope build(scene);
  RectTransform& root = MakeRect(scene, parent, spec.name, spec.rect);
  Slider& slider = root.GetObject().AddComponent<Slider>();
  slider.direction = spec.direction;
  const Vec2 size = spec.rect.size;
  const float round = std::max(0.0f, std::min(size.x, size.y) * 0.5f);
  Image& track = MakeImage(scene, root.GetObject(), {.name = "Background", .rect = RectSpec::Stretch(), .picture = spec.track,
                                                     .color = spec.trackColor, .cornerRadius = round});
  Image& fill = MakeImage(scene, root.GetObject(), {.name = "Fill", .rect = RectSpec::Stretch(), .picture = spec.fill,
                                                    .color = spec.fillColor, .cornerRadius = round, .raycastTarget = false});
  slider.fillRect = RefTo(*fill.GetRect());
  slider.targetGraphic = RefTo(track);
  if (spec.handleSize.x > 0.0f && spec.handleSize.y > 0.0f) {
    Image& handle = MakeImage(scene, root.GetObject(), {.name = "Handle", .rect = RectSpec::At({0, 0}, spec.handleSize),
                                                        .picture = spec.handle, .color = spec.handleColor,
                                                        .cornerRadius = std::min(spec.handleSize.x, spec.handleSize.y) * 0.5f});
    slider.handleRect = RefTo(*handle.GetRect());
    slider.targetGraphic = RefTo(handle);
  }
  slider.SetValueWithoutNotify(spec.value);
  return slider;
}

InputField& MakeInputField(Scene& scene, GameObject& parent, const InputFieldSpec& spec) {
  BuildScope build(scene);
  Image& background = MakeImage(scene, parent, {.name = spec.name, .rect = spec.rect, .color = spec.background, .cornerRadius = 8.0f});
  InputField& field = background.GetObject().AddComponent<InputField>();
  field.characterLimit = spec.characterLimit;
  Text& shown = MakeText(scene, background.GetObject(), {.name = "Text", .rect = RectSpec::Stretch(12.0f), .style = spec.style});
  TextStyle hintStyle = spec.style;
  hintStyle.color = spec.placeholderColor;
  Text& hint = MakeText(scene, background.GetObject(), {.name = "Placeholder", .rect = RectSpec::Stretch(12.0f),
                                                        .text = spec.placeholder, .style = hintStyle});
  field.textComponent = RefTo(shown);
  field.placeholder = RefTo(hint);
  field.SetText(spec.text);
  return field;
}

ScrollView MakeScrollView(Scene& scene, GameObject& parent, const ScrollViewSpec& spec) {
  BuildScope build(scene);
  Image& view = MakeImage(scene, parent, {.name = spec.name, .rect = spec.rect, .color = spec.background});
  ScrollRect& scroll = view.GetObject().AddComponent<ScrollRect>();
  scroll.horizontal = spec.horizontal;
  scroll.vertical = spec.vertical;
  scroll.movementType = spec.movementType;
  RectTransform& content = MakeRect(scene, view.GetObject(), "Content",
                                    {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .size = spec.contentSize});
  GridLayoutGroup& grid = content.GetObject().AddComponent<GridLayoutGroup>();
  grid.cellSize = spec.cellSize;
  grid.spacing = spec.spacing;
  grid.startAxis = spec.startAxis;
  grid.constraint = spec.constraint;
  grid.constraintCount = spec.constraintCount;
  scroll.content = RefTo(content);
  return {scroll, grid, content};
}

}  // namespace platform::ui
