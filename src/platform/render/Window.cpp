/*
 * Owns the SDL window and passes data both ways: Pump turns queued SDL events into calls on the
 * input, and Present uploads the changed parts of the canvas to a texture and shows it. Open does
 * all the setup that can fail, so a constructed window has a working SDL window and renderer,
 * while the texture is made at the first Present. Background changes and the debug key are held as
 * flags until the matching Take method collects them.
 */
#include "platform/render/Window.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Renderer.hpp"

namespace platform {

// Looks at the environment without connecting to a display; a variable that is set but empty
// counts as missing.
bool Window::DisplayAvailable() {
#ifdef __ANDROID__
  return true;
#else
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
#endif
}

std::unique_ptr<Window> Window::Open(const WindowConfig& config, Log& log) {
  // SDL would otherwise also report touches as mouse events, and a finger would arrive both as a
  // finger and as the pointer.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // Linear filtering for textures created later; it shows when the canvas is stretched to an
  // output of another size.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // On Android the loop keeps running in the background, so an online match can go on stepping;
  // the app pauses its own sound.
  SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
  SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE_PAUSEAUDIO, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log.Error(std::string("No window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Window* window =
      SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                       config.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  if (!window) {
    log.Error(std::string("No window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // With vsync, presenting waits for the display's refresh. The software renderer is the fallback
  // when no such renderer can be created.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    // Each failure logs SDL's message before cleaning up, then undoes the steps already taken in
    // reverse.
    log.Error(std::string("No window renderer: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  return std::unique_ptr<Window>(new Window(window, renderer, log));
}

Window::Window(SDL_Window* window, SDL_Renderer* renderer, Log& log) : window(window), renderer(renderer), log(log) {
  SDL_StopTextInput();
}

// The texture belongs to the renderer and the renderer to the window, so they go in that order.
// The last call balances the SDL_InitSubSystem in Open.
Window::~Window() {
  if (texture) SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// At least 1 by 1, which also keeps the division in PixelScale away from zero.
Vec2 Window::Size() const {
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  return {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
}

float Window::PixelScale() const {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  // Output pixels per window unit: 2560 pixels across a window 1280 wide give 2.
  return std::clamp(static_cast<float>(width) / Size().x, 0.25f, 4.0f);
}

// Reading clears the change, so it is reported once; empty means nothing has happened since the
// last call.
std::optional<bool> Window::TakeBackgroundChange() {
  const std::optional<bool> change = backgroundChange;
  backgroundChange.reset();
  return change;
}

bool Window::TakeDebugToggle() {
  const bool toggled = debugToggle;
  debugToggle = false;
  return toggled;
}

namespace {
std::string KeyName(SDL_Keycode key) {
  // Android's back button acts as the escape key. Other keys go by SDL's name in lower case, such
  // as "left shift".
  if (key == SDLK_AC_BACK) return "escape";
  std::string name = SDL_GetKeyName(key);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}
}  // namespace

void Window::FollowSystemSafeArea(Input& input) {
  const char* reported = SDL_getenv(kSafeAreaVariable);
  // Runs on each Pump, so a value already handled is skipped; an unreadable one is therefore
  // warned about once, and the input keeps its former safe area.
  if (!reported || reportedSafeArea == reported) return;
  reportedSafeArea = reported;
  if (const std::optional<ScreenInsets> insets = ScreenInsets::Parse(reportedSafeArea)) {
    input.SetSafeArea(*insets);
  } else {
    log.Warning(std::string("Window: unreadable ") + kSafeAreaVariable + " \"" + reportedSafeArea + "\"");
  }
}

bool Window::Pump(Input& input, int waitMs) {
  // With a null event SDL waits but leaves the event in the queue, where the loop below picks it
  // up.
  if (waitMs > 0) SDL_WaitEventTimeout(nullptr, waitMs);
  input.SetScreenSize(Size());
  FollowSystemSafeArea(input);
  // Text input is switched when the wish changes, not on each call.
  if (input.TextInputWanted() != typing) {
    typing = input.TextInputWanted();
    if (typing)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }
  // SDL gives finger positions as fractions of the window, so they are multiplied by its size:
  // (0.5, 0.5) in 1280 by 720 becomes (640, 360). Mouse positions already come in window units.
  const Vec2 windowSize = Size();
  SDL_Event event;
  bool open = true;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        // The loop goes on after a quit, so the events still queued reach the input too.
        open = false;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        // When several changes arrive in one Pump the last one wins, since they share one value.
        backgroundChange = true;
        break;
      case SDL_APP_WILLENTERFOREGROUND:
      case SDL_APP_DIDENTERFOREGROUND:
        backgroundChange = false;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) backgroundChange = true;
        if (event.window.event == SDL_WINDOWEVENT_RESTORED) backgroundChange = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
          input.InjectPointerDown(Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
          input.InjectPointerUp(Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
          input.InjectPointerMove(Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        break;
      case SDL_FINGERDOWN:
        input.InjectFingerDown(event.tfinger.fingerId, Vec2(event.tfinger.x, event.tfinger.y) * windowSize);
        break;
      case SDL_FINGERMOTION:
        input.InjectFingerMove(event.tfinger.fingerId, Vec2(event.tfinger.x, event.tfinger.y) * windowSize);
        break;
      case SDL_FINGERUP:
        input.InjectFingerUp(event.tfinger.fingerId, Vec2(event.tfinger.x, event.tfinger.y) * windowSize);
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F3 && event.key.repeat == 0) debugToggle = true;
        // Backspace is let through on key repeat, so holding it goes on deleting; the debug toggle
        // and InjectKey take the first press alone.
        if (event.key.keysym.sym == SDLK_BACKSPACE && typing) input.InjectBackspace();
        if (event.key.repeat == 0) input.InjectKey(KeyName(event.key.keysym.sym));
        break;
      case SDL_TEXTINPUT:
        input.InjectText(event.text.text);
        break;
      default:
        break;
    }
  }
  return open;
}

// Relies on the texture keeping what earlier calls uploaded, so changed must cover everything
// drawn since the last Present.
void Window::Present(const PixelBuffer& frame, std::span<const PixelRect> changed) {
  const PixelRect whole{0, 0, frame.width, frame.height};
  if (!texture || textureWidth != frame.width || textureHeight != frame.height) {
    // A new texture has no earlier content, so the caller's areas are replaced by the whole frame.
    changed = std::span(&whole, 1);
    if (texture) SDL_DestroyTexture(texture);
    texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
    textureWidth = frame.width;
    textureHeight = frame.height;
    // The texture stays null, so the next Present tries to create it again.
    if (!texture) {
      log.Error(std::string("No window texture: ") + SDL_GetError());
      return;
    }
  }
  for (const PixelRect& area : changed) {
    // Areas may have been collected while the canvas had another size, so they are clipped to this
    // frame before they index its rows.
    const PixelRect part = area.Intersect(whole);
    if (part.Empty()) continue;
    const SDL_Rect rect{part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0};
    SDL_UpdateTexture(texture, &rect, frame.Row(part.y0) + part.x0, frame.width * 4);
  }
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
}

// Reads the picture back from the renderer at output resolution, which may differ from the window
// size. A failed read gives an empty bitmap, and alpha is forced to opaque.
Bitmap Window::Shown() const {
  Bitmap shown;
  if (SDL_GetRendererOutputSize(renderer, &shown.width, &shown.height) != 0) return {};
  shown.rgba.resize(static_cast<std::size_t>(shown.width) * static_cast<std::size_t>(shown.height) * 4);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shown.rgba.data(), shown.width * 4) != 0) {
    return {};
  }
  for (std::size_t i = 3; i < shown.rgba.size(); i += 4) shown.rgba[i] = 255;
  return shown;
}

}  // namespace platform
