// The window and offscreen backends: an SDL2 window with an OpenGL 3.3 core context. Offscreen frames
// go to a framebuffer object of the asked size, so the hidden window itself can stay tiny.

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/InputFeed.h"
#include "engine/input/Screen.h"
#include "engine/render/backend/NullBackend.h"
#include "engine/render/backend/RenderBackend.h"

namespace engine {

namespace {

// The range checks count on both SDL and KeyCode numbering these keys in unbroken runs: SDLK_c is
// 2 past SDLK_a, so it gives KeyCode::A + 2. Keypad 0 has its own case because SDL places it after
// keypad 9. Keys without a match give None, which PumpEvents drops.
KeyCode ToKeyCode(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_PLUS: return KeyCode::Plus;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    default: return KeyCode::None;
  }
}

// Serves both kinds with one code path: fbo_ is 0 for a window, which is GL's name for the default
// framebuffer, and non-zero offscreen. Open must succeed before the other methods are used; after
// a failed Open the object can only be destroyed.
class SdlBackend final : public RenderBackend {
 public:
  ~SdlBackend() override {
    // Open can stop at any step, so each resource is checked on its own. GL objects go first while
    // their context is current, then the context, its window, and last the video subsystem.
    if (context_) {
      SDL_GL_MakeCurrent(window_, context_);
      renderer_.Release();
      if (fbo_) glDeleteFramebuffers(1, &fbo_);
      if (color_) glDeleteRenderbuffers(1, &color_);
      if (depth_) glDeleteRenderbuffers(1, &depth_);
      SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Opens SDL video with driver (null: SDL's choice) and a window with a 3.3 core context.
  bool Open(RenderBackendKind kind, const RenderBackendOptions& o, const char* driver, std::string* error) {
    kind_ = kind;
    // SDL reads the hint while it starts the video subsystem, so it has to be set before that
    // call.
    if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    bool up = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
    if (!up)
      return Fail(error, std::string("no video driver") + (driver ? std::string(" '") + driver + "'" : "") + ": " +
                             SDL_GetError());
    // Set only after success, so that the destructor gives back just the SDL reference this object
    // took.
    videoUp_ = true;
    // With no display SDL falls back on its offscreen or dummy driver: that is no window anyone sees.
    std::string chosen = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (kind == RenderBackendKind::Window && (chosen == "offscreen" || chosen == "dummy" || chosen == "evdev"))
      return Fail(error, "no display (SDL found only its '" + chosen + "' video driver)");
    // SDL uses these attributes when it creates the window and the context; setting them later
    // would not change either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    bool window = kind == RenderBackendKind::Window;
    Uint32 flags = SDL_WINDOW_OPENGL | (window ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN);
    int ww = window ? o.width : 16, wh = window ? o.height : 16;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh, flags);
    if (!window_) return Fail(error, std::string("cannot open a window: ") + SDL_GetError());
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return Fail(error, std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(window_, context_);
    // Needs the context to be current. The version is major * 10 + minor, so 3.3 reads as 33.
    if (epoxy_gl_version() < 33) return Fail(error, "the OpenGL driver offers less than version 3.3");
    if (window) {
      SDL_GL_SetSwapInterval(1);  // refused by some drivers: the program's own pacing still holds
      UpdateDrawableSize();
    } else {
      // MakeFramebuffer takes its size from these two fields, so they come first.
      width_ = o.width;
      height_ = o.height;
      if (!MakeFramebuffer(error)) return false;
    }
    std::string why;
    if (!renderer_.Init(&why)) return Fail(error, why);
    // Offscreen, this is where Screen first learns the size; a window has already reported it
    // through UpdateDrawableSize.
    Screen::SetSize(width_, height_);
    return true;
  }

  RenderBackendKind kind() const override { return kind_; }
  int width() const override { return width_; }
  int height() const override { return height_; }

  bool PumpEvents() override {
    if (kind_ != RenderBackendKind::Window) return true;
    SDL_Event e;
    // Empties the queue even after a close request. closed_ is not reset, so once it is set every
    // later call returns false too.
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: closed_ = true; break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) InputFeed::Focus(true);
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) InputFeed::Focus(false);
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateDrawableSize();
          if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
          break;
        case SDL_MOUSEMOTION: InputFeed::MouseMove(ToPixels(e.motion.x, e.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          // Left is 0, right is 1, and everything else, the middle and side buttons alike, becomes
          // 2.
          int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
          // The position goes first so that the press or release is handled where it happened,
          // even if no motion event came before it.
          InputFeed::MouseMove(ToPixels(e.button.x, e.button.y));
          InputFeed::MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
          break;
        }
        case SDL_MOUSEWHEEL:
          InputFeed::MouseScroll(Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)));
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          if (KeyCode k = ToKeyCode(e.key.keysym.sym); k != KeyCode::None) InputFeed::Key(k, e.type == SDL_KEYDOWN);
          break;
        default: break;
      }
    }
    return !closed_;
  }

  gl::FrameStats Render(const std::vector<UICanvasDraw>& canvases) override {
    SDL_GL_MakeCurrent(window_, context_);
    // The renderer draws into whatever framebuffer is bound, so the target is chosen anew each
    // frame.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return renderer_.Render(width_, height_, canvases);
  }

  void Present() override {
    if (kind_ == RenderBackendKind::Window) SDL_GL_SwapWindow(window_);
  }

  bool ReadPixels(FrameImage& out) const override {
    SDL_GL_MakeCurrent(window_, context_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    // A window's picture is read from the back buffer, whose content is undefined after a swap:
    // call this after Render and before Present. Offscreen, the framebuffer object keeps its
    // colour attachment as the read source.
    if (!fbo_) glReadBuffer(GL_BACK);
    out.width = width_;
    out.height = height_;
    out.pixels.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    // GL reads from the bottom row up; pictures go top down.
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in, so half the height is enough: with 5 rows, 0 and 4 change
    // places, then 1 and 3, and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
      uint8_t* a = out.pixels.data() + y * row;
      uint8_t* b = out.pixels.data() + (height_ - 1 - y) * row;
      std::copy(a, a + row, tmp.data());
      std::copy(b, b + row, a);
      std::copy(tmp.data(), tmp.data() + row, b);
    }
    return true;
  }

  std::string description() const override {
    SDL_GL_MakeCurrent(window_, context_);
    auto text = [](GLenum e) {
      const GLubyte* s = glGetString(e);
      // glGetString returns null on an error, which std::string must not be given.
      return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION) + " (" + SDL_GetCurrentVideoDriver() + ")";
  }

 private:
  // Returns false so that callers can report and leave in one statement; error may be null.
  bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
  }

  // Renderbuffers are enough because the result is read back with glReadPixels and not sampled as
  // a texture. The names are stored in members at once, so the destructor frees them even when the
  // completeness check fails.
  bool MakeFramebuffer(std::string* error) {
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      return Fail(
          error, "cannot make an offscreen framebuffer of " + std::to_string(width_) + " x " + std::to_string(height_));
    return true;
  }

  void UpdateDrawableSize() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    int pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &pw, &ph);
    // Drawable pixels per window point: a window 540 points wide with a 1080 pixel drawable gives
    // 2. A width of 0 falls back to 1 instead of dividing by zero.
    scale_ = pw > 0 ? static_cast<float>(width_) / static_cast<float>(pw) : 1.0f;
    Screen::SetSize(width_, height_);
    float ddpi = 0.0f;
    // When SDL cannot tell the density, Screen's DPI is left as it was.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f)
      Screen::SetDpi(ddpi * scale_);
  }

  // Window points from the top-left to drawable pixels from the bottom-left.
  Vector2 ToPixels(int x, int y) const {
    // With scale 2 and a drawable height of 1920, the point (100, 10) becomes (200, 1900).
    return Vector2(static_cast<float>(x) * scale_, static_cast<float>(height_) - static_cast<float>(y) * scale_);
  }

  RenderBackendKind kind_ = RenderBackendKind::Offscreen;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool videoUp_ = false;
  bool closed_ = false;
  // Drawable pixels, not window points.
  int width_ = 0, height_ = 0;
  float scale_ = 1.0f;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  gl::GLRenderer renderer_;
};

}  // namespace

uint32_t FrameImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  // Rows are stored top first with 4 bytes per pixel: at width 10, pixel (3, 2) starts at byte (20
  // + 3) * 4 = 92.
  const uint8_t* p = pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
  // Red lands in the lowest byte: 1, 2, 3, 255 gives 0xFF030201. Alpha is widened to unsigned
  // first because 255 << 24 does not fit a signed int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The Render overrides in the backends hide this overload, so call it through a RenderBackend
// pointer or reference.
gl::FrameStats RenderBackend::Render() {
  std::vector<UICanvasDraw> canvases;
  ui::CollectDrawLists(canvases);
  return Render(canvases);
}

std::unique_ptr<RenderBackend> RenderBackend::Create(const RenderBackendOptions& options, std::string* error) {
  // Keeps surfaces non-empty and bounded: 0 x 20000 becomes 1 x 16384.
  int w = std::clamp(options.width, 1, 16384), h = std::clamp(options.height, 1, 16384);
  RenderBackendOptions o = options;
  o.width = w;
  o.height = h;
  std::string why;
  switch (options.kind) {
    case RenderBackendKind::None: return std::make_unique<detail::NullBackend>(w, h);
    case RenderBackendKind::Window: {
      auto b = std::make_unique<SdlBackend>();
      if (b->Open(RenderBackendKind::Window, o, nullptr, &why)) return b;
      break;
    }
    case RenderBackendKind::Offscreen: {
      // SDL's offscreen driver needs no display; a hidden window on the usual driver is the fallback.
      auto b = std::make_unique<SdlBackend>();
      if (b->Open(RenderBackendKind::Offscreen, o, "offscreen", &why)) return b;
      // The failed attempt must go before the next one starts. SDL counts video users, so while
      // this one still held the subsystem, a second init would keep the same driver instead of
      // choosing again.
      b.reset();
      std::string second;
      auto hidden = std::make_unique<SdlBackend>();
      if (hidden->Open(RenderBackendKind::Offscreen, o, nullptr, &second)) {
        Log::Warning("Offscreen driver unavailable (" + why + "); drawing into a hidden window instead.");
        return hidden;
      }
      // Both attempts failed, so both reasons are reported.
      why = "offscreen driver: " + why + "; hidden window: " + second;
      break;
    }
  }
  // Reached only on failure; a successful Create leaves *error untouched.
  if (error) *error = why;
  return nullptr;
}

}  // namespace engine
