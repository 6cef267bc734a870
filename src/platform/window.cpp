// The SDL2 window. The surface is shown with the proportions of the 4:3
// monitor it was made for, centred with black bars in whatever size the
// user gives the window (picture_layout.cpp says how large). To stay sharp
// it is first enlarged by whole factors without smoothing, then brought to
// the final size with linear filtering ("sharp bilinear"). F11 and
// Alt+Enter switch fullscreen on and off.
#include "platform/window.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/icon.h"
#include "platform/picture_layout.h"
#include "platform/window_keys.h"

namespace kelvo {

namespace {
constexpr int ASPECT_WIDTH = 4, ASPECT_HEIGHT = 3;
constexpr int WAIT_LIMIT = 1000;

int buttonBit(uint8_t button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
    }
}
} // namespace

bool Window::probe() {
    if (probed_ >= 0) return probed_ == 1;
    probed_ = 0;
    // Nothing to reach without a display named in the environment (unless
    // a driver is asked for by name); SDL would only try in vain, and
    // noisily.
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    const auto named = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value != nullptr && *value != '\0';
    };
    if (!named("DISPLAY") && !named("WAYLAND_DISPLAY") && !named("SDL_VIDEODRIVER")) {
        problem_ = "DISPLAY and WAYLAND_DISPLAY are not set";
        return false;
    }
    // Our own handlers deal with SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Only the kinds of display named are tried: a Wayland client library
    // looking for a display that was never named complains on stderr.
    if (!named("SDL_VIDEODRIVER")) {
        std::string drivers = named("DISPLAY") ? "x11" : "";
        if (named("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    const auto unreachable = [&named] {
        std::string names;
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
            if (!named(variable)) continue;
            names += names.empty() ? "" : " and ";
            names += std::string(variable) + "=" + std::getenv(variable);
        }
        return names + " cannot be reached";
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        problem_ = named("SDL_VIDEODRIVER") ? std::string("SDL: ") + SDL_GetError() : unreachable();
        return false;
    }
    // Without a display SDL falls back to its offscreen or dummy driver,
    // which would open an invisible window; only a real one counts, or the
    // offscreen driver when it was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool real = driver != nullptr &&
                      (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
    const bool asked = driver != nullptr && wanted != nullptr &&
                       std::strcmp(driver, "offscreen") == 0 &&
                       std::strcmp(wanted, "offscreen") == 0;
    if (!real && !asked) {
        problem_ = named("SDL_VIDEODRIVER") ? "SDL found no X11 or Wayland display" : unreachable();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    probed_ = 1;
    realDisplay_ = real;
    return true;
}

bool Window::open(int width, int height) {
    if (probed_ != 1 || width <= 0 || height <= 0) return false;
    if (window_ == nullptr) {
        // 1280 x 960 where the desktop has room, else the largest 4:3 size
        // in whole multiples of 320 x 240 that fits, at least 640 x 480.
        int windowWidth = 1280;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            while (windowWidth > 640 && (windowWidth > usable.w ||
                                         windowWidth * ASPECT_HEIGHT / ASPECT_WIDTH > usable.h))
                windowWidth -= 320;
        }
        window_ = SDL_CreateWindow("Kelvo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   windowWidth, windowWidth * ASPECT_HEIGHT / ASPECT_WIDTH,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
        if (window_ == nullptr) {
            problem_ = std::string("SDL cannot open a window: ") + SDL_GetError();
            return false;
        }
        SDL_SetWindowMinimumSize(window_, 320, 240);
        setIcon();
        // Offscreen, the software renderer: there is nothing to accelerate,
        // and the GL drivers it would load leave allocations behind.
        if (!realDisplay_) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
        if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (renderer_ == nullptr) {
            problem_ = std::string("SDL cannot draw in the window: ") + SDL_GetError();
            destroy();
            return false;
        }
    }
    if (!shown_) {
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
        SDL_StartTextInput();
        shown_ = true;
    }
    if (width != width_ || height != height_ || texture_ == nullptr) {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        width_ = width;
        height_ = height;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, width, height);
        if (texture_ == nullptr) {
            problem_ = std::string("SDL cannot make the window's picture: ") + SDL_GetError();
            destroy();
            return false;
        }
        layout();
    }
    dirty_ = true;
    return true;
}

void Window::setIcon() {
    // SDL only reads the pixels: the surface borrows them.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(KELVO_ICON_RGBA), KELVO_ICON_SIZE, KELVO_ICON_SIZE, 32,
        KELVO_ICON_SIZE * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void Window::close() {
    // Hidden, not destroyed: destroying the last window unloads the GL
    // drivers, whose leftovers the sanitizers of the test build would then
    // report as leaks of unknown origin. Opening again shows it again.
    if (window_ == nullptr || !shown_) return;
    SDL_StopTextInput();
    SDL_HideWindow(window_);
    shown_ = false;
    shownSurface_ = nullptr;
}

void Window::destroy() {
    if (scaled_ != nullptr) SDL_DestroyTexture(scaled_);
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    scaled_ = nullptr;
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    shown_ = false;
    width_ = height_ = 0;
    shownSurface_ = nullptr;
}

void Window::layout() {
    // Step 1. Where the picture goes in the output.
    int outputWidth = 0, outputHeight = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0 ||
        outputWidth <= 0 || outputHeight <= 0)
        return;
    picture_ = layOutPicture(outputWidth, outputHeight, width_, height_);

    // Step 2. The whole-factor enlargement, unless the picture is one
    // already (then the surface is copied without smoothing) or the
    // renderer cannot draw into textures.
    const int scaleX = picture_.enlargeX, scaleY = picture_.enlargeY;
    SDL_RendererInfo info;
    const bool targets =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE);
    const bool exact = picture_.width == width_ * scaleX && picture_.height == height_ * scaleY;
    const bool wanted = targets && !exact;
    if (wanted != (scaled_ != nullptr) || scaleX != scaleX_ || scaleY != scaleY_) {
        if (scaled_ != nullptr) SDL_DestroyTexture(scaled_);
        scaled_ = nullptr;
        scaleX_ = scaleX;
        scaleY_ = scaleY;
        if (wanted) {
            SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
            scaled_ =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  width_ * scaleX, height_ * scaleY);
        }
    }
    dirty_ = true;
}

bool Window::fullscreen() const {
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                                     SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::toggleFullscreen() {
    // At the desktop's own resolution: no mode changes, the picture simply
    // gets the whole screen. The new size comes as an event. Not saved:
    // the next start opens a window again.
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    dirty_ = true;
}

void Window::present(const PixelSurface& surface) {
    if (!isOpen() || !surface.isOpen()) return;
    if (surface.width() != width_ || surface.height() != height_) {
        if (!open(surface.width(), surface.height())) return;
    }
    if (!dirty_ && shownSurface_ == &surface && shownGeneration_ == surface.generation()) return;
    shownSurface_ = &surface;
    shownGeneration_ = surface.generation();
    dirty_ = false;

    // The indices as colours.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    uint32_t rgb[16];
    for (int i = 0; i < 16; ++i) rgb[i] = 0xFF000000u | surface.displayRgb(static_cast<uint8_t>(i));
    for (int y = 0; y < height_; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) +
                                                    static_cast<size_t>(y) * pitch);
        for (int x = 0; x < width_; ++x) row[x] = rgb[surface.pixel(x, y)];
    }
    SDL_UnlockTexture(texture_);

    const SDL_Rect dest = {picture_.x, picture_.y, picture_.width, picture_.height};
    if (scaled_ != nullptr) {
        SDL_SetRenderTarget(renderer_, scaled_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, scaled_ != nullptr ? scaled_ : texture_, nullptr, &dest);
    SDL_RenderPresent(renderer_);
}

bool Window::mapToSurface(int windowX, int windowY, int& x, int& y) const {
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0 ||
        windowWidth <= 0 || windowHeight <= 0 || picture_.width <= 0)
        return false;
    // Window points to output pixels (they differ on high-density screens:
    // the output pixel under the middle of the point), then to the surface.
    const int outX =
        static_cast<int>((2 * int64_t{windowX} + 1) * outputWidth / (2 * int64_t{windowWidth}));
    const int outY =
        static_cast<int>((2 * int64_t{windowY} + 1) * outputHeight / (2 * int64_t{windowHeight}));
    outputToSurface(picture_, width_, height_, outX, outY, x, y);
    return true;
}

void Window::handle(const void* data, WindowInput& input) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(data);
    switch (event.type) {
    case SDL_QUIT: requestQuit(); break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            requestQuit();
        else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            layout();
        else if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
            dirty_ = true;
        break;
    case SDL_KEYDOWN: {
        if (sdlFullscreenKey(event.key.keysym.sym, event.key.keysym.mod)) {
            // Held down, the key repeats: one switch a press.
            if (event.key.repeat == 0) toggleFullscreen();
            break;
        }
        uint8_t ascii = 0, scan = 0;
        if (pcKeyOfSdlKey(event.key.keysym.sym, event.key.keysym.mod, ascii, scan))
            input.keys.emplace_back(ascii, scan);
        break;
    }
    case SDL_TEXTINPUT:
        // Alt+letter came as a key press already; its text is not a key.
        if (sdlAltHeld(static_cast<uint16_t>(SDL_GetModState()))) break;
        for (const auto& key : pcKeysOfText(event.text.text)) input.keys.push_back(key);
        break;
    case SDL_MOUSEMOTION: {
        MouseState& latest = input.mouse.empty() ? input.pointer : input.mouse.back();
        mapToSurface(event.motion.x, event.motion.y, latest.x, latest.y);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int bit = buttonBit(event.button.button);
        if (bit == 0) break;
        MouseState state = input.mouse.empty() ? input.pointer : input.mouse.back();
        mapToSurface(event.button.x, event.button.y, state.x, state.y);
        if (event.type == SDL_MOUSEBUTTONDOWN)
            state.buttons |= bit;
        else
            state.buttons &= ~bit;
        input.mouse.push_back(state);
        break;
    }
    default: break;
    }
}

void Window::pump(WindowInput& input) {
    if (!isOpen()) return;
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) handle(&event, input);
}

void Window::wait(int milliseconds, WindowInput& input) {
    if (!isOpen()) return;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, std::clamp(milliseconds, 0, WAIT_LIMIT)) == 1)
        handle(&event, input);
    pump(input);
}

void Window::shutdown() {
    // The window is only hidden and SDL's video stays up until the process
    // ends, for the reason given at close(); the next probe gives the same
    // answer and the next open shows the same window.
    close();
}

} // namespace kelvo

// The D-Bus connection SDL opens for the desktop is never freed by design.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
