/*
 * Builds widgets as small trees of game objects: a builder creates the object with its
 * RectTransform, adds the components, copies the description's values into them and returns
 * references to the result. The compound widgets are put together from MakeImage, MakeText and
 * MakeRect, and their parts are then linked through Ref handles. Each builder holds a BuildScope
 * for its whole body, so scopes nest when one builder calls another. Links and limits are set
 * before the starting value or text, which may depend on them.
 */
#include "platform/ui/WidgetBuilder.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace platform::ui {

namespace {
void Place(RectTransform& rect, const RectSpec& desc) {
  rect.SetAnchors(desc.anchorMin, desc.anchorMax);
  rect.SetPivot(desc.pivot);
  rect.SetSizeDelta(desc.size);
  rect.SetAnchoredPosition(desc.position);
}

// Awake waits until the widget's values are set.
class BuildScope {
 public:
  // Begin and end calls nest: MakeButton opens a scope, MakeImage a second inside it and MakeRect
  // a third. The scope cannot be copied, since a copy would end a build that it never began.
  explicit BuildScope(Scene& scene) : scene(scene) { scene.BeginBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
  // Runs on every way out of a builder, an exception included. Values that a caller sets on the
  // returned widget come after this call, so they are inside a build only if the caller holds one
  // open itself.
  ~BuildScope() { scene.EndBuild(); }

 private:
  Scene& scene;
};
}  // namespace

Canvas& MakeCanvas(Scene& scene, const CanvasSpec& desc) {
  BuildScope build(scene);
  GameObject& object = scene.CreateObject(desc.name);
  object.AddComponent<RectTransform>();
  Canvas& canvas = object.AddComponent<Canvas>();
  canvas.sortOrder = desc.sortOrder;
  canvas.referenceResolution = desc.referenceResolution;
  canvas.matchWidthOrHeight = desc.matchWidthOrHeight;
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

Image& MakeImage(Scene& scene, GameObject& parent, const ImageSpec& desc) {
  BuildScope build(scene);
  // MakeRect closes its own scope when it returns; the scope above keeps the build open while the
  // Image is added and filled in.
  Image& image = MakeRect(scene, parent, desc.name, desc.rect).GetObject().AddComponent<Image>();
  image.picture = desc.picture;
  image.color = desc.color;
  image.cornerRadius = desc.cornerRadius;
  image.raycastTarget = desc.raycastTarget;
  image.preserveAspect = desc.preserveAspect;
  return image;
}

Text& MakeText(Scene& scene, GameObject& parent, const TextSpec& desc) {
  BuildScope build(scene);
  Text& text = MakeRect(scene, parent, desc.name, desc.rect).GetObject().AddComponent<Text>();
  text.style = desc.style;
  // Text draws in the graphic's colour and ignores the one in its style, so without this copy the
  // described colour would have no effect.
  text.color = desc.style.color;
  text.SetText(desc.text);
  return text;
}

Button& MakeButton(Scene& scene, GameObject& parent, const ButtonSpec& desc) {
  BuildScope build(scene);
  // The corner radius applies to a flat face only. With a picture it is 0, even though the
  // description's default is 12.
  Image& face = MakeImage(scene, parent,
                          {.name = desc.name,
                           .rect = desc.rect,
                           .picture = desc.picture,
                           .color = desc.color,
                           .cornerRadius = desc.picture ? 0.0f : desc.cornerRadius});
  Button& button = face.GetObject().AddComponent<Button>();
  button.targetGraphic = RefTo(face);
  MakeText(scene, face.GetObject(),
           {.name = "Text", .rect = RectSpec::Stretch(), .text = desc.label, .style = desc.labelStyle});
  return button;
}

Slider& MakeSlider(Scene& scene, GameObject& parent, const SliderSpec& desc) {
  BuildScope build(scene);
  RectTransform& root = MakeRect(scene, parent, desc.name, desc.rect);
  Slider& slider = root.GetObject().AddComponent<Slider>();
  slider.direction = desc.direction;
  const Vec2 size = desc.rect.size;
  // Half the shorter side gives fully rounded ends: a 300 by 40 slider gets 20. A stretched
  // rectangle can have a negative size, such as -20, and the outer max turns that into square
  // corners.
  const float round = std::max(0.0f, std::min(size.x, size.y) * 0.5f);
  Image& track = MakeImage(scene, root.GetObject(),
                           {.name = "Background",
                            .rect = RectSpec::Stretch(),
                            .picture = desc.track,
                            .color = desc.trackColor,
                            .cornerRadius = round});
  // The fill leaves the pointer alone, so a press on the filled part still reaches the track.
  Image& fill = MakeImage(scene, root.GetObject(),
                          {.name = "Fill",
                           .rect = RectSpec::Stretch(),
                           .picture = desc.fill,
                           .color = desc.fillColor,
                           .cornerRadius = round,
                           .raycastTarget = false});
  slider.fillRect = RefTo(*fill.GetRect());
  // The track is the target graphic only until a handle takes its place below.
  slider.targetGraphic = RefTo(track);
  // Both sides must be positive: a size of 40 by 0 makes no handle and leaves handleRect unset.
  if (desc.handleSize.x > 0.0f && desc.handleSize.y > 0.0f) {
    Image& handle = MakeImage(scene, root.GetObject(),
                              {.name = "Handle",
                               .rect = RectSpec::At({0, 0}, desc.handleSize),
                               .picture = desc.handle,
                               .color = desc.handleColor,
                               .cornerRadius = std::min(desc.handleSize.x, desc.handleSize.y) * 0.5f});
    slider.handleRect = RefTo(*handle.GetRect());
    slider.targetGraphic = RefTo(handle);
  }
  // Set after the fill and handle are linked, so that both are in place when the value is applied.
  slider.SetValueWithoutNotify(desc.value);
  return slider;
}

InputField& MakeInputField(Scene& scene, GameObject& parent, const InputFieldSpec& desc) {
  BuildScope build(scene);
  Image& background =
      MakeImage(scene, parent, {.name = desc.name, .rect = desc.rect, .color = desc.background, .cornerRadius = 8.0f});
  InputField& field = background.GetObject().AddComponent<InputField>();
  field.characterLimit = desc.characterLimit;
  Text& shown =
      MakeText(scene, background.GetObject(), {.name = "Text", .rect = RectSpec::Stretch(12.0f), .style = desc.style});
  // The hint differs from the text in colour alone. With the same inset and alignment it stands
  // where typed text will appear.
  TextStyle hintStyle = desc.style;
  hintStyle.color = desc.placeholderColor;
  Text& hint =
      MakeText(scene, background.GetObject(),
               {.name = "Placeholder", .rect = RectSpec::Stretch(12.0f), .text = desc.placeholder, .style = hintStyle});
  field.textComponent = RefTo(shown);
  field.placeholder = RefTo(hint);
  // A limit of zero or less builds no counter and leaves field.count unset. The counter is smaller
  // than the text: a size of 28 gives 16.8.
  if (desc.characterLimit > 0) {
    TextStyle countStyle = desc.style;
    countStyle.size = desc.style.size * 0.6f;
    countStyle.color = desc.placeholderColor;
    countStyle.align = HorizontalAlign::Right;
    field.countColor = desc.placeholderColor;
    field.count = RefTo(MakeText(scene, background.GetObject(),
                                 {.name = "Count", .rect = RectSpec::Stretch(12.0f), .style = countStyle}));
  }
  // The text goes in through the field rather than the label, and last, once the limit, the hint
  // and the counter are set.
  field.SetText(desc.text);
  return field;
}

ScrollView MakeScrollView(Scene& scene, GameObject& parent, const ScrollViewSpec& desc) {
  BuildScope build(scene);
  Image& view = MakeImage(scene, parent, {.name = desc.name, .rect = desc.rect, .color = desc.background});
  ScrollRect& scroll = view.GetObject().AddComponent<ScrollRect>();
  scroll.horizontal = desc.horizontal;
  scroll.vertical = desc.vertical;
  scroll.movementType = desc.movementType;
  // With y up, (0, 1) is the top left corner. Anchor and pivot both sit there, so a larger content
  // size extends the content to the right and downwards.
  RectTransform& content =
      MakeRect(scene, view.GetObject(), "Content",
               {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .size = desc.contentSize});
  GridLayoutGroup& grid = content.GetObject().AddComponent<GridLayoutGroup>();
  grid.cellSize = desc.cellSize;
  grid.spacing = desc.spacing;
  grid.startAxis = desc.startAxis;
  grid.constraint = desc.constraint;
  grid.constraintCount = desc.constraintCount;
  scroll.content = RefTo(content);
  // The result holds plain references, good only while the view's objects live; code that keeps
  // them longer needs Ref handles.
  return {scroll, grid, content};
}

}  // namespace platform::ui
