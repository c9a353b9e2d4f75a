#pragma once
// Draws one device's frame: the world through the main camera (drawables by sorting order),
// then the screen layers (UI canvases) by layer order, then the debug layers. Everything is
// rasterised in software into an RGBA canvas the size of the screen (Input::ScreenSize: the
// window's, or the headless frame's); the window shows it whole, headless runs read it or write
// it as PNG. Nothing is drawn unless a window is open or
// a picture is asked for, so bots and tests pay nothing for drawing. The canvas keeps the last
// frame, and only where a drawing changed since (FrameDamage) is it drawn again; every pixel
// comes out as a drawing of the whole frame would make it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/TrafficRates.hpp"
#include "platform/core/VecMath.hpp"
#include "platform/render/FrameDamage.hpp"
#include "platform/render/FramePacer.hpp"
#include "platform/render/Painter.hpp"
#include "platform/render/PictureLibrary.hpp"
#include "platform/render/WorldDrawable.hpp"

namespace platform {

class Camera;
class PaintRecorder;
class Raster;
class Fonts;
class Input;
class Log;
class Scene;
class Window;

// What the debug overlay reports; the device fills it each frame.
struct FrameStats {
  // The device's clock, which paces the window's drawing (FramePacer).
  double clockSeconds = 0.0;
  double frameSeconds = 0.0;
  std::size_t objects = 0;
  std::size_t routines = 0;
  std::size_t contacts = 0;
  TrafficRates network;
};

struct WindowConfig {
  std::string title = "Breakshot";
  int width = 1280;
  int height = 720;
};

class Renderer {
 public:
  Renderer(Log& log, Input& input);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

  // Opens the window; false (and a log line) when no display can be used.
  bool OpenWindow(const WindowConfig& config = {});
  bool HasWindow() const { return window != nullptr; }
  Window* GetWindow() { return window.get(); }
  // Forwards window events to the input; false once the window has been closed. With
  // waitMs > 0 it first sleeps until an event comes or that time has passed.
  bool PumpEvents(int waitMs = 0);
  // See Window::TakeBackgroundChange; nothing without a window.
  std::optional<bool> TakeBackgroundChange();

  // True when frames are drawn at all: a window is open.
  bool DrawingWanted() const { return HasWindow(); }
  // Draws the scene into the canvas and shows it in the window, if one is open. In the window a
  // still picture is drawn only now and then (FramePacer); Presented tells whether this frame was.
  void DrawFrame(Scene& scene, const FrameStats& stats = {});
  bool Presented() const { return presented; }
  // The window's picture has stood still a while: the loop may sleep until input or the next
  // look (FramePacer::kIdleSeconds).
  bool Idle() const { return window && pacer.Idle(lastClockSeconds); }
  // Draws the scene now and returns the picture (canvas size), for tests and screenshots.
  const Bitmap& Capture(Scene& scene);
  // Draws the scene and writes it as PNG; false (and a log line) when the file cannot be written.
  bool WriteScreenshot(Scene& scene, const std::string& path);
  // Forgets the last frame: the next one is drawn whole.
  void Invalidate() { lastPieces.clear(); }

  // The debug overlay (frame time, objects, routines, contacts, network traffic) and the outlines
  // of colliders (green) and trigger volumes (yellow); F3 in the window toggles both.
  bool showStats = false;
  bool showColliders = false;

  PictureLibrary& Pictures() { return pictures; }
  Fonts& GetFonts() { return *fonts; }
  // The screen the frame is drawn for: the window's size, or the headless frame's.
  Vec2 CanvasSize() const;
  // The overlay's lines for a frame's figures and the last drawing's time.
  static std::string StatsText(const FrameStats& stats, double drawSeconds);

 private:
  struct WorldItem {
    WorldDrawable* drawable = nullptr;
    PixelRect area;
  };
  // Draws the scene where it changed since the last frame, or whole.
  void DrawScene(Scene& scene);
  // The world's drawables in drawing order with where they draw; false when one cannot say.
  bool ListWorld(Scene& scene, Camera* camera, std::vector<WorldItem>& items, std::vector<DrawnPiece>& pieces,
                 std::vector<Picture>& drawnPictures);
  void RecordScreenLayers(Scene& scene);
  void DrawArea(PixelRect area, Camera* camera, const std::vector<WorldItem>& items);
  // Keeps the areas drawn again until the window shows them.
  void Unshown(const std::vector<PixelRect>& damage, PixelRect whole);
  void DrawDebug(Scene& scene, const FrameStats& stats);
  void DrawColliders(Scene& scene);

  Log& log;
  Input& input;
  std::unique_ptr<Fonts> fonts;
  std::unique_ptr<Raster> canvas;
  std::unique_ptr<PaintRecorder> recorder;
  // The last frame's drawings, and the pictures they drew, kept alive until compared.
  std::vector<DrawnPiece> lastPieces;
  std::vector<Picture> lastPictures;
  // Counts the frames in which anything was drawn again: the window's picture changed.
  std::uint64_t redraws = 0;
  // Drawn again since the window last showed the frame.
  std::vector<PixelRect> unshown;
  std::unique_ptr<Window> window;
  PictureLibrary pictures;
  Bitmap captured;
  FramePacer pacer;
  bool presented = false;
  double lastClockSeconds = 0.0;
  double lastDrawSeconds = 0.0;
  FrameStats lastStats;
};

}  // namespace platform
