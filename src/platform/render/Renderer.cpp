/*
 * Lists what a frame would draw as pieces, each an area in frame pixels with a key, and compares
 * that list with the one kept from the last drawing. Where the lists differ, the canvas is cleared
 * and painted again, back to front; the rest keeps its pixels. DrawFrame and Capture both go
 * through DrawScene, so they share the kept pieces and the list of areas the window has yet to
 * receive. The canvas must be resized before DrawScene, because the areas are worked out from its
 * size and scale.
 */
#include "platform/render/Renderer.hpp"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DrawKey.hpp"
#include "platform/render/Fonts.hpp"
#include "platform/render/PaintRecorder.hpp"
#include "platform/render/Raster.hpp"
#include "platform/render/Window.hpp"
#include "platform/render/WorldDrawable.hpp"
#include "platform/render/WorldView.hpp"

namespace platform {

namespace {
// The cast goes sideways from the item's interface to Component, so an item that is not a
// Component counts as not showing, and so does null.
template <class T>
bool Shows(T* item) {
  const auto* component = dynamic_cast<const Component*>(item);
  return component && component->IsActiveAndEnabled();
}
}  // namespace

// Members are built in the order the class declares them: the fonts before the canvas that keeps a
// reference to them, the canvas before the recorder. Destruction runs the other way, so keep that
// order in the header.
Renderer::Renderer(Log& log, Input& input)
    : log(log),
      input(input),
      fonts(std::make_unique<Fonts>(log)),
      canvas(std::make_unique<Raster>(*fonts)),
      recorder(std::make_unique<PaintRecorder>(*canvas)),
      pictures(log, *fonts) {}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
Renderer::~Renderer() = default;

Vec2 Renderer::CanvasSize() const { return input.ScreenSize(); }

bool Renderer::OpenWindow(const WindowConfig& config) {
  // A second call keeps the open window and ignores the new config.
  if (window) return true;
  window = Window::Open(config, log);
  return window != nullptr;
}

std::optional<bool> Renderer::TakeBackgroundChange() { return window ? window->TakeBackgroundChange() : std::nullopt; }

bool Renderer::PumpEvents(int waitMs) {
  if (!window) return false;
  const bool open = window->Pump(input, waitMs);
  if (window->TakeDebugToggle()) {
    showStats = !showStats;
    // Copied, not flipped: if a caller set only showColliders, one toggle turns both on and the
    // next turns both off.
    showColliders = showStats;
  }
  return open;
}

void Renderer::DrawFrame(Scene& scene, const FrameStats& stats) {
  presented = false;
  lastClockSeconds = stats.clockSeconds;
  // Input has to reach the pacer before it is asked whether a drawing is due. A skipped frame
  // leaves the kept pieces and the unshown areas as they are.
  if (input.AnyEventThisFrame()) pacer.Touched(stats.clockSeconds);
  if (window && !pacer.Due(stats.clockSeconds)) return;
  const auto started = std::chrono::steady_clock::now();
  lastStats = stats;
  canvas->Resize(input.ScreenSize(), window ? window->PixelScale() : 1.0f);
  DrawScene(scene);
  // The overlay shows the previous drawing's time, since lastDrawSeconds is set after it.
  DrawDebug(scene, stats);
  // Drawing only: the present waits for the display's refresh.
  lastDrawSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (!window) return;
  pacer.Drew(stats.clockSeconds, redraws);
  window->Present(canvas->Frame(), unshown);
  unshown.clear();
  presented = true;
}

void Renderer::DrawScene(Scene& scene) {
  Camera* camera = Camera::Main(scene);
  if (camera) camera->screenSize = input.ScreenSize();
  const PixelRect whole{0, 0, canvas->Frame().width, canvas->Frame().height};
  // The first piece stands for the whole frame: its size, scale, background and overlays.
  DrawKey frameKey;
  // A change here redraws the whole frame. The camera's position is not included, so a drawable
  // whose picture moves with the camera must show that in its own piece.
  frameKey.Add(whole.x1).Add(whole.y1).Add(canvas->PixelScale()).Add(camera != nullptr);
  frameKey.Add(camera ? camera->backgroundColor : Color::Black()).Add(showStats).Add(showColliders);
  std::vector<DrawnPiece> pieces{{whole, frameKey.Value()}};
  std::vector<WorldItem> items;
  std::vector<Picture> drawnPictures;
  // ListWorld must stay first in this condition: it fills the lists, and behind a false flag it
  // would be skipped and the world would vanish while the overlay is on.
  const bool described = ListWorld(scene, camera, items, pieces, drawnPictures) && !showStats && !showColliders;
  RecordScreenLayers(scene);
  pieces.insert(pieces.end(), recorder->Pieces().begin(), recorder->Pieces().end());
  std::vector<PixelRect> damage{whole};
  if (described && !lastPieces.empty() && lastPieces.front() == pieces.front()) {
    damage = FrameDamage::Between(lastPieces, pieces);
  }
  for (const PixelRect& area : damage) DrawArea(area, camera, items);
  if (!damage.empty()) ++redraws;
  // Without a window nothing would ever empty the list.
  if (window) Unshown(damage, whole);
  // An empty list makes the next frame whole. That also wipes the debug drawings, which lie on the
  // canvas but belong to no piece.
  lastPieces = described ? std::move(pieces) : std::vector<DrawnPiece>{};
  lastPictures = std::move(drawnPictures);
}

void Renderer::Unshown(const std::vector<PixelRect>& damage, PixelRect whole) {
  unshown.insert(unshown.end(), damage.begin(), damage.end());
  // Frames drawn but not shown (pictures taken between) pile up; past a few, copy everything.
  if (unshown.size() > 2 * FrameDamage::kMaxAreas) unshown.assign(1, whole);
}

bool Renderer::ListWorld(Scene& scene, Camera* camera, std::vector<WorldItem>& items, std::vector<DrawnPiece>& pieces,
                         std::vector<Picture>& drawnPictures) {
  if (!camera) return true;
  std::vector<WorldDrawable*> drawables = scene.FindObjectsOfType<WorldDrawable>();
  std::erase_if(drawables, [](WorldDrawable* d) { return !d->Enabled(); });
  // Stable, so drawables of equal order keep the order in which the scene lists them.
  std::stable_sort(drawables.begin(), drawables.end(),
                   [](const WorldDrawable* a, const WorldDrawable* b) { return a->sortingOrder < b->sortingOrder; });
  const WorldView view(*canvas, *camera);
  bool described = true;
  for (WorldDrawable* drawable : drawables) {
    const std::optional<WorldPiece> piece = drawable->Describe(view);
    // A drawable that cannot describe itself keeps the whole frame as its area, so it is painted
    // whichever part is drawn.
    PixelRect area{0, 0, canvas->Frame().width, canvas->Frame().height};
    if (piece) {
      // Four frame pixels at any scale: at scale 2 the margin is 2 canvas units, which is 4
      // pixels.
      const Vec2 margin(4.0f / canvas->PixelScale());
      area = canvas->PixelBounds(piece->low - margin, piece->high + margin);
      DrawKey key;
      // With the order in the key, two overlapping drawables that merely swap places still count
      // as changed.
      key.Add(piece->key).Add(drawable->sortingOrder);
      pieces.push_back({area, key.Value()});
      if (piece->picture) drawnPictures.push_back(piece->picture);
    }
    described = described && piece.has_value();
    items.push_back({drawable, area});
  }
  return described;
}

void Renderer::RecordScreenLayers(Scene& scene) {
  std::vector<ScreenLayer*> layers = scene.FindObjectsOfType<ScreenLayer>();
  std::erase_if(layers, [](ScreenLayer* layer) { return !Shows(layer); });
  std::stable_sort(layers.begin(), layers.end(),
                   [](const ScreenLayer* a, const ScreenLayer* b) { return a->LayerOrder() < b->LayerOrder(); });
  recorder->Begin();
  // Layers paint into the recorder, not the canvas. DrawArea replays the recording, so DrawScreen
  // runs once per drawing however many areas are painted.
  for (ScreenLayer* layer : layers) layer->DrawScreen(*recorder);
}

void Renderer::DrawArea(PixelRect area, Camera* camera, const std::vector<WorldItem>& items) {
  canvas->BeginRedraw(area);
  // Clearing stays inside the area and must come first: half-transparent white over black gives
  // 0.5, but painted again over itself 0.75. Unchanged items that meet the area must therefore be
  // painted too.
  canvas->Clear(camera ? camera->backgroundColor : Color::Black());
  if (camera) {
    WorldView view(*canvas, *camera);
    for (const WorldItem& item : items) {
      if (item.area.Meets(area)) item.drawable->DrawWorld(view);
    }
  }
  recorder->Replay(area);
  canvas->EndRedraw();
}

void Renderer::DrawDebug(Scene& scene, const FrameStats& stats) {
  if (showColliders) DrawColliders(scene);
  if (!showStats) return;
  const Rect box{8.0f, 8.0f, 480.0f, 66.0f};
  canvas->FillRoundedRect(box, 6.0f, {0.0f, 0.0f, 0.0f, 0.65f});
  canvas->DrawText(StatsText(stats, lastDrawSeconds),
                   {box.x + 10.0f, box.y + 4.0f, box.width - 20.0f, box.height - 8.0f},
                   {.size = 15.0f, .color = {0.6f, 1.0f, 0.6f, 1.0f}, .verticalAlign = VerticalAlign::Middle});
}

std::string Renderer::StatsText(const FrameStats& stats, double drawSeconds) {
  const TrafficRates& net = stats.network;
  char roundTrip[32] = "-";
  // Seconds become milliseconds, so 0.042 reads "42 ms"; without a measurement the dash stays.
  if (net.roundTripSeconds) std::snprintf(roundTrip, sizeof roundTrip, "%.0f ms", *net.roundTripSeconds * 1000.0);
  char text[320];
  std::snprintf(text, sizeof text,
                "frame %.2f ms   draw %.2f ms\nobjects %zu   routines %zu   contacts %zu\n"
                "net out %.0f msg/s %.0f B/s   in %.0f msg/s %.0f B/s   rtt %s",
                stats.frameSeconds * 1000.0, drawSeconds * 1000.0, stats.objects, stats.routines, stats.contacts,
                net.messagesOut, net.bytesOut, net.messagesIn, net.bytesIn, roundTrip);
  return text;
}

void Renderer::DrawColliders(Scene& scene) {
  Camera* camera = Camera::Main(scene);
  if (!camera) return;
  const Color solid{0.3f, 1.0f, 0.4f, 0.9f};
  const Color volume{1.0f, 0.85f, 0.2f, 0.9f};
  for (const Collider* collider : scene.FindObjectsOfType<Collider>()) {
    if (!collider->Enabled()) continue;
    const Color color = collider->IsTrigger() ? volume : solid;
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(collider)) {
      const WorldSphere shape = sphere->WorldShape();
      canvas->StrokeCircle(camera->WorldToScreen(shape.centre), shape.radius * camera->PixelsPerUnit(), 2.0f, color);
    } else if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) {
      const WorldBox shape = box->WorldShape();
      // The twelve edges of the box, seen from above.
      for (int axis = 0; axis < 3; ++axis) {
        // The two bits of corner pick the signs on the other two axes, and the edge runs along
        // axis. For axis 0 and corner 1 it goes from (-1, 1, -1) to (1, 1, -1).
        for (int corner = 0; corner < 4; ++corner) {
          Vec3 a(0.0f);
          a[(axis + 1) % 3] = (corner & 1) ? 1.0f : -1.0f;
          a[(axis + 2) % 3] = (corner & 2) ? 1.0f : -1.0f;
          Vec3 b = a;
          a[axis] = -1.0f;
          b[axis] = 1.0f;
          // Half extents apply along the box's own axes, so they are multiplied in before the
          // rotation.
          const Vec3 from = shape.centre + shape.rotation * (a * shape.halfExtents);
          const Vec3 to = shape.centre + shape.rotation * (b * shape.halfExtents);
          canvas->Line(camera->WorldToScreen(from), camera->WorldToScreen(to), 2.0f, color);
        }
      }
    }
  }
}

// Draws at scale 1 whatever the window uses, without asking the pacer. The result refers to a
// member that the next capture overwrites.
const Bitmap& Renderer::Capture(Scene& scene) {
  canvas->Resize(input.ScreenSize(), 1.0f);
  DrawScene(scene);
  DrawDebug(scene, lastStats);
  const PixelBuffer& frame = canvas->Frame();
  captured.width = frame.width;
  captured.height = frame.height;
  captured.rgba.resize(frame.pixels.size() * 4);
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    const std::uint32_t word = frame.pixels[i];
    // Red sits in the lowest byte: 0xFF332211 gives 0x11, 0x22, 0x33. Alpha is written as 255
    // because the frame behind a world is opaque.
    captured.rgba[i * 4 + 0] = static_cast<std::uint8_t>(word);
    captured.rgba[i * 4 + 1] = static_cast<std::uint8_t>(word >> 8);
    captured.rgba[i * 4 + 2] = static_cast<std::uint8_t>(word >> 16);
    captured.rgba[i * 4 + 3] = 255;
  }
  return captured;
}

bool Renderer::WriteScreenshot(Scene& scene, const std::string& path) {
  const Bitmap& picture = Capture(scene);
  if (stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4) == 0) {
    log.Error("Screenshot cannot be written to " + path);
    return false;
  }
  log.Info("Screenshot written to " + path);
  return true;
}

}  // namespace platform
