// The SDL2 window: shows a pixel surface scaled to the aspect of a 4:3
// monitor (fullscreen or not, as the user switches it), and turns the window's keyboard and mouse
// events into PC keys and mouse states in the surface's pixels.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "platform/picture_layout.h"
#include "platform/pixel_surface.h"

// SDL's own types, declared here so that this header needs no SDL header.
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace kelvo {

struct MouseState {
    int x = 0, y = 0, buttons = 0;
};

// Where the window's events go.
struct WindowInput {
    std::deque<std::pair<uint8_t, uint8_t>>& keys;
    // One entry per change of the buttons, so that a quick press and
    // release are both seen; motion only moves the latest.
    std::deque<MouseState>& mouse;
    MouseState& pointer;
};

class Window {
  public:
    // Whether SDL reaches a real display (x11 or wayland, or the offscreen
    // driver when the environment asks for it by name). Starts SDL's video
    // once; later calls give the first answer.
    bool probe();

    // Creates the window for a surface of this size (or, if open, adapts
    // it); false when SDL cannot.
    bool open(int width, int height);
    // Takes the window off the screen.
    void close();
    // Why the last probe or open failed, for the user.
    const std::string& problem() const { return problem_; }
    bool isOpen() const { return window_ != nullptr && shown_; }
    // Whether the window is on a real display and so has a keyboard and a
    // mouse (the offscreen driver has neither).
    bool hasInput() const { return isOpen() && realDisplay_; }

    // Whether the window covers the whole screen (F11 and Alt+Enter switch).
    bool fullscreen() const;

    // Shows the surface when it changed since the last time (or the window
    // was resized or uncovered).
    void present(const PixelSurface& surface);
    // Takes the pending events without waiting.
    void pump(WindowInput& input);
    // Waits at most the milliseconds for an event, then takes them all.
    void wait(int milliseconds, WindowInput& input);

    // Takes the window off the screen for good.
    void shutdown();

  private:
    void destroy();
    void setIcon();
    void handle(const void* event, WindowInput& input);
    void layout();
    void toggleFullscreen();
    bool mapToSurface(int windowX, int windowY, int& x, int& y) const;

    std::string problem_;
    int probed_ = -1;
    bool realDisplay_ = false;
    bool shown_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr; // the surface, 1:1
    SDL_Texture* scaled_ = nullptr;  // the surface enlarged by whole factors
    int width_ = 0, height_ = 0;
    int scaleX_ = 1, scaleY_ = 1;
    PictureLayout picture_;
    uint64_t shownGeneration_ = 0;
    const PixelSurface* shownSurface_ = nullptr;
    bool dirty_ = true;
};

} // namespace kelvo
