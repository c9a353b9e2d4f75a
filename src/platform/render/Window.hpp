#pragma once
// The SDL window: the screen is the window, whatever its shape (never letterboxed): its size
// in points is the input's screen size, and the frame is drawn at the display's own resolution
// (high-DPI aware). Turns window events into input in those points.
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/core/VecMath.hpp"
#include "platform/render/PixelBuffer.hpp"
#include "platform/render/PolygonRaster.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Input;
class Log;
struct WindowConfig;

class Window {
 public:
  // Whether a window could be shown at all: a desktop session (X11 or Wayland), or a phone.
  static bool DisplayAvailable();
  // nullptr (and a log line) when no window can be opened.
  static std::unique_ptr<Window> Open(const WindowConfig& config, Log& log);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // Forwards pending events to the input; false once the window is closed (or the system ends
  // the app). With waitMs > 0 it first sleeps until an event comes or that time has passed.
  bool Pump(Input& input, int waitMs = 0);
  // True once per press of F3.
  bool TakeDebugToggle();
  // The last move to the background (true: the app went away or the window was minimised) or
  // back (false) since the previous call.
  std::optional<bool> TakeBackgroundChange();
  // Drawable pixels per point, so the frame fills the window at its native resolution.
  float PixelScale() const;
  // Shows the frame; only the `changed` areas are copied to the window's texture (all of it when
  // the texture is new).
  void Present(const PixelBuffer& frame, std::span<const PixelRect> changed);
  // What the window shows, read back (RGBA, opaque): for checking the copies.
  Bitmap Shown() const;

  // The Android layer reports the system's cut-out and rounded corners here ("L,T,R,B" in
  // points, through SDLActivity.nativeSetenv); each new report moves the safe area.
  static constexpr const char* kSafeAreaVariable = "BREAKSHOT_SAFE_AREA";

 private:
  Window(SDL_Window* window, SDL_Renderer* renderer, Log& log);
  void FollowSystemSafeArea(Input& input);
  Vec2 Size() const;

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0;
  int textureHeight = 0;
  Log& log;
  bool debugToggle = false;
  std::optional<bool> backgroundChange;
  std::string reportedSafeArea;
  bool typing = false;
};

}  // namespace platform
