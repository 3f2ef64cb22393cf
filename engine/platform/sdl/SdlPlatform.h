#pragma once
// The desktop backend: an SDL2 window with a 2D renderer, mouse as the first finger, keys,
// focus and pause, real frame time with a frame-rate cap, screenshots.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FrameChange.h"
#include "engine/platform/Platform.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
class SdlTextures;
class SdlFonts;
class SdlSceneRenderer;
class SdlUiRenderer;
class CpuRaster;

/// RGBA8 pixels of a rendered frame, rows top to bottom.
struct FramePixels {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
  /// Channels of the pixel at x, y (window pixels from the top-left); zeros outside.
  Color at(int x, int y) const;
};

class SdlPlatform : public Platform {
 public:
  struct Options {
    int width = 540;
    int height = 960;
    std::string title = "Brick Volley";
    /// Folder holding the generated art ("<folder>/UI/image/....png") and the window icon.
    std::string resourceFolder;
    /// Create the window hidden (tests and benchmarks under Xvfb still render).
    bool hidden = false;
    /// Preferred SDL render driver; falls back to any that works.
    std::string renderDriver = "opengles2";
    /// Where the window's frames are painted: Auto paints the 3D scene and the interface on
    /// the CPU, straight into the window's surface, when the driver rasterises in software
    /// itself (Mesa's llvmpipe, SDL's software renderer), where that is several times faster,
    /// and through the driver on a real GPU. BV_SCENE_RASTER=cpu or =gpu in the environment
    /// chooses for Auto.
    enum class SceneRaster { Auto, Cpu, Gpu };
    SceneRaster sceneRaster = SceneRaster::Auto;
  };

  /// Opens the window; null (and one logged line) when no display or renderer is available.
  static std::unique_ptr<SdlPlatform> create(const Options& options);
  /// True when a window can be seen: DISPLAY or WAYLAND_DISPLAY is set, or SDL_VIDEODRIVER
  /// names a driver on purpose.
  static bool displayAvailable();
  ~SdlPlatform() override;

  const char* name() const override { return "sdl"; }
  /// The mixer's sound device (when one opens), the fonts' metrics and the art's pictures.
  BackendServices services() override;
  void pollEvents(PlatformEvents& out) override;
  int screenWidth() const override { return m_pixelWidth; }
  int screenHeight() const override { return m_pixelHeight; }
  float screenDpi() const override { return m_dpi; }
  void render(Scene& scene) override;
  double frameSeconds() override;
  bool openURL(const std::string& url) override;
  void vibrate(int) override {}
  void setTargetFrameRate(int fps) override { m_targetFps = fps; }
  /// Frames of `seconds` game time each, however long they take to draw, with no waiting
  /// (0: real time again). Tests that must replay a headless game frame for frame use it.
  void setFixedFrameSeconds(double seconds) { m_fixedFrameSeconds = seconds; }

  /// Another plain window on the same display, as another program's would be: it can take the
  /// focus away from the game's window, and its events never reach the game. Closed when
  /// dropped; it must not outlive the platform.
  class OtherWindow {
   public:
    ~OtherWindow();
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;

   private:
    friend class SdlPlatform;
    explicit OtherWindow(SDL_Window* window) : m_window(window) {}
    SDL_Window* m_window;
  };
  /// Opens and shows another window titled `title` at the display's top-left corner (logical
  /// units); null (logged) when the window system refuses it.
  std::unique_ptr<OtherWindow> openOtherWindow(const std::string& title, int width,
                                               int height) const;

  /// Resizes the window (logical units); the new size applies once the window system has
  /// confirmed it, a frame or a few later.
  void setWindowSize(int width, int height);
  /// Whether a frame that would show the same picture as the window does is left unpainted
  /// (on by default; the window keeps its picture).
  void setPaintsOnlyOnChange(bool only) { m_paintsOnlyOnChange = only; }
  /// Frames painted and presented so far (frames that changed nothing are not).
  unsigned long long presentedFrames() const { return m_presentedFrames; }
  /// Rectangles the last presented frame painted, the rest of the window left as it was; 0
  /// when it painted the whole window. Frames painted on the CPU into the window's surface paint
  /// only where their draw calls changed.
  int lastChangedRects() const { return m_lastChangedRects; }
  /// Reads the pixels of the last painted frame as they stand, painting nothing (a frame still
  /// being painted on the CPU is waited for and shown first).
  FramePixels shownFrame();
  /// Keeps a copy of the next rendered frame (read back before it is shown); that frame is
  /// painted even when it changed nothing.
  void captureNextFrame() { m_captureRequested = true; }
  /// The last captured frame; empty before any capture.
  const FramePixels& capturedFrame() const { return m_captured; }
  /// Writes a frame as PNG; false (logged) when it cannot.
  static bool savePng(const FramePixels& frame, const std::string& path);

  // Events queued on the window system's own queue, as it would send them, so that a test goes
  // through the backend's translation. They arrive at the next poll.
  enum class PointerEvent { Down, Move, Up };
  enum class WindowEvent { FocusLost, FocusGained, Minimized, Restored, Exposed };
  /// The left button at a screen point (pixels, origin bottom-left).
  void pushPointerEvent(PointerEvent kind, Vector2 screen) const;
  static void pushKeyEvent(KeyCode key);
  static void pushWindowEvent(WindowEvent event);
  /// Name of the SDL render driver in use ("opengles2", "software", ...).
  std::string rendererName() const;
  /// The GL driver's own name ("llvmpipe (LLVM 15.0.6, 256 bits)", a GPU's), empty when the
  /// renderer is not GL.
  std::string glRendererName() const;
  /// Threads painting the window's frames on the CPU; 0 when the driver paints them.
  int sceneCpuThreads() const;
  SdlTextures& textures() { return *m_textures; }
  SdlFonts& fonts() { return *m_fonts; }
  /// Draw items of the last 3D frame.
  int lastSceneItems() const;
  /// Geometry calls the scene took in the last frame (its items batched by texture).
  int lastSceneDrawCalls() const;
  /// Screen pixels the scene's triangles covered in the last frame (overlaps counted again).
  double lastSceneFilledPixels() const;
  /// Whether the window's frames copy the board's still items from a picture painted while
  /// they stood still (on by default; the pixels are the same either way).
  void setReusesStillItems(bool reuses);
  /// True when the last frame copied the still items' picture.
  bool lastSceneReusedStill() const;
  /// Rectangles the last frame painted again because a moving item lay under a still one.
  int lastSceneRepaints() const;
  /// Interface commands of the last frame.
  int lastUiCommands() const { return m_lastUiCommands; }
  /// Geometry calls the interface took in the last frame.
  int lastUiDrawCalls() const;

 private:
  SdlPlatform() = default;
  bool open(const Options& options);
  void refreshSize();
  Vector2 toScreen(int windowX, int windowY) const;
  /// Whether frames are to be painted on the CPU (see Options::sceneRaster).
  bool paintsOnCpu(Options::SceneRaster choice) const;
  /// Replaces the renderer with SDL's software one on the window's own surface, whose pixels
  /// the CPU raster paints; false (and the driver's renderer again) when there is none.
  bool useWindowSurface();
  /// Sets the scene and the interface to queue their frames on the CPU raster.
  void paintFramesOnCpu();
  /// Starts painting the CPU frame into the window's surface.
  void showCpuFrame();
  /// Starts painting only the rectangles where this frame differs from the one the window's
  /// surface shows; false (nothing done) when that cannot be told or does not pay.
  bool showChangedRects();
  /// Waits for the CPU frame being painted, if any, and shows it.
  void finishCpuFrame();
  /// Keeps the pixels of the current render target for the CPU raster's interface pass.
  void keepTargetTexels(SDL_Texture* target, int width, int height);

  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  std::unique_ptr<SdlTextures> m_textures;
  std::unique_ptr<SdlFonts> m_fonts;
  std::unique_ptr<CpuRaster> m_cpuRaster;
  std::unique_ptr<SdlSceneRenderer> m_scene;
  std::unique_ptr<SdlUiRenderer> m_ui;
  int m_lastUiCommands = 0;
  int m_windowWidth = 0, m_windowHeight = 0;
  int m_pixelWidth = 0, m_pixelHeight = 0;
  float m_dpi = 96;
  int m_targetFps = 60;
  double m_fixedFrameSeconds = 0;
  unsigned long long m_lastTicks = 0;
  bool m_pressed = false;
  Vector2 m_pointer{0, 0};
  bool m_captureRequested = false;
  FramePixels m_captured;
  FrameChange m_frameChange;
  bool m_paintsOnlyOnChange = true;
  unsigned long long m_presentedFrames = 0;
  // Pictures painted by cameras that draw into them: a new one changes what the window shows.
  unsigned long long m_targetPaints = 0;
  // The window surface the last frame was painted into whole, and its pixels then.
  SDL_Surface* m_shownSurface = nullptr;
  void* m_shownPixels = nullptr;
  std::vector<FrameChange::Rect> m_damage;
  std::vector<SDL_Rect> m_changedRects;
  int m_lastChangedRects = 0;
  // A CPU frame painted by the raster's threads while the game goes on, and how to show it once
  // done: the whole window, or only m_changedRects.
  enum class Pending { None, Whole, Rects };
  Pending m_pending = Pending::None;
  std::vector<unsigned> m_targetTexels;
};
