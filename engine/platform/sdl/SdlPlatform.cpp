/*
 * Runs an SDL window from start to end: it opens the window and renderer, turns SDL events into
 * engine input, draws each frame and paces the loop. A frame is listed by the scene and interface
 * renderers, compared with the last one presented, and then either skipped, presented by SDL's
 * renderer, or painted by CPU threads into the window's surface. A CPU frame stays pending after
 * render() returns. Whatever touches the window, its surface or its size must therefore call
 * finishCpuFrame() first, which waits for the threads and shows the frame.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/platform/sdl/CpuRaster.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "engine/platform/sdl/SdlFontMetrics.h"
#include "engine/platform/sdl/SdlFonts.h"
#include "engine/platform/sdl/SdlSceneRenderer.h"
#include "engine/platform/sdl/SdlTextures.h"
#include "engine/platform/sdl/SdlUiRenderer.h"
#include "engine/render/Camera.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"

// Rows are packed without padding, four bytes a pixel: in a frame 100 wide, (3, 2) starts at byte
// (2 * 100 + 3) * 4 = 812. Outside the frame the answer is transparent black, the same as a pixel
// that holds zeros.
Color FramePixels::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const unsigned char* p = &rgba[static_cast<size_t>((y * width + x) * 4)];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// When open() fails part way, the half-built platform is destroyed here, so the destructor has to
// cope with a missing window, renderer or raster.
std::unique_ptr<SdlPlatform> SdlPlatform::create(const Options& options) {
  std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
  if (!platform->open(options)) return nullptr;
  return platform;
}

// A variable that is set but empty counts as not set.
bool SdlPlatform::displayAvailable() {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  // NOTE: without a display SDL quietly falls back to its offscreen driver, and the window
  // would be one nobody can see; a driver chosen on purpose is taken as it is.
  return set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

bool SdlPlatform::open(const Options& options) {
  if (!displayAvailable()) {
    Debug::LogError(
        "[platform] SdlPlatform: no display: neither DISPLAY nor WAYLAND_DISPLAY is set "
        "(SDL_VIDEODRIVER chooses a driver on purpose)");
    return false;
  }
  // A click that brings the window back to the front is a click on the board too.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Debug::LogError(std::string("[platform] SdlPlatform: no video: ") + SDL_GetError());
    return false;
  }
  // Hints are read when the object they concern is created: the driver hint has to precede
  // SDL_CreateRenderer, and the scale quality has to precede the textures.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, options.renderDriver.c_str());
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // With high DPI allowed, the window's logical size and its pixel size can differ, which is why
  // refreshSize() keeps both and toScreen() scales between them.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height, flags);
  if (!m_window) {
    Debug::LogError(std::string("[platform] SdlPlatform: cannot open a window: ") + SDL_GetError());
    return false;
  }
  m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
  if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
  if (!m_renderer) {
    Debug::LogError(std::string("[platform] SdlPlatform: no renderer: ") + SDL_GetError());
    return false;
  }
  // The order matters. paintsOnCpu() asks the renderer just created for its name, and only then
  // may useWindowSurface() replace it. Both come before the textures, fonts and renderers below,
  // which are handed m_renderer and would otherwise be left with a destroyed one.
  const bool onCpu = paintsOnCpu(options.sceneRaster) && useWindowSurface();
  IMG_Init(IMG_INIT_PNG);
  // The icon is optional: when it cannot be loaded the window simply goes without. SDL copies the
  // picture, so the surface can be freed at once.
  if (SDL_Surface* icon = IMG_Load((options.resourceFolder + "/icon.png").c_str())) {
    SDL_SetWindowIcon(m_window, icon);
    SDL_FreeSurface(icon);
  }
  m_textures = std::make_unique<SdlTextures>(m_renderer, options.resourceFolder);
  m_fonts = std::make_unique<SdlFonts>(m_renderer);
  m_scene = std::make_unique<SdlSceneRenderer>(m_renderer, *m_textures, *m_fonts);
  m_ui = std::make_unique<SdlUiRenderer>(m_renderer, *m_textures, *m_fonts);
  if (onCpu) paintFramesOnCpu();
  AudioClip::setResourceFolder(options.resourceFolder);
  refreshSize();
  // Starts the clock after the slow set-up, so that the first frameSeconds() does not count it.
  m_lastTicks = SDL_GetPerformanceCounter();
  Debug::Log("[platform] SdlPlatform: window " + std::to_string(m_pixelWidth) + "x" +
             std::to_string(m_pixelHeight) + " with renderer " + rendererName() +
             (m_cpuRaster
                  ? ", frames painted on the CPU by " + std::to_string(m_cpuRaster->threads()) +
                        " threads into the window's surface"
                  : ""));
  return true;
}

// The picture lookup holds a plain pointer to this platform's textures, so the services must not
// be used after the platform is gone. The fonts service stays null when no face could be opened.
BackendServices SdlPlatform::services() {
  BackendServices services;
  services.audio = SdlAudioDevice::open();
  if (m_fonts->ok()) services.fonts = std::make_unique<SdlFontMetrics>(*m_fonts);
  SdlTextures* textures = m_textures.get();
  services.pictures = [textures](const std::string& path) { return textures->spriteSize(path); };
  return services;
}

// The painting threads are stopped first, because they may still be writing to the window's
// surface and reading texels. Then things go in reverse order of dependence: the renderers before
// the fonts and textures they use, the textures before SDL's renderer, and that before its window.
// A frame still pending is dropped, not shown.
SdlPlatform::~SdlPlatform() {
  if (m_cpuRaster) m_cpuRaster->wait();
  m_ui.reset();
  m_scene.reset();
  m_cpuRaster.reset();
  m_fonts.reset();
  m_textures.reset();
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  if (m_window) SDL_DestroyWindow(m_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string SdlPlatform::rendererName() const {
  SDL_RendererInfo info;
  if (!m_renderer || SDL_GetRendererInfo(m_renderer, &info) != 0) return "none";
  return info.name;
}

// Asks GL itself through SDL's function lookup, so nothing here links against GL. The prefix test
// accepts "opengl" as well as names such as "opengles2"; with any other driver there is no GL
// context to ask and the answer is empty.
std::string SdlPlatform::glRendererName() const {
  if (rendererName().rfind("opengl", 0) != 0) return "";
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// Zero means that the frames are painted by SDL's render driver.
int SdlPlatform::sceneCpuThreads() const {
  return m_cpuRaster ? m_cpuRaster->threads() : 0;
}

// An explicit option wins, then the environment variable, then detection. With the option at Gpu
// and BV_SCENE_RASTER=cpu the answer is false, since the variable is read only under Auto. A value
// other than "cpu" or "gpu" leaves the choice at Auto, and the CPU is then taken when the GL
// driver's name shows that it rasterises in software anyway.
bool SdlPlatform::paintsOnCpu(Options::SceneRaster choice) const {
  if (choice == Options::SceneRaster::Auto) {
    const char* env = std::getenv("BV_SCENE_RASTER");
    const std::string asked = env ? env : "";
    if (asked == "cpu") choice = Options::SceneRaster::Cpu;
    if (asked == "gpu") choice = Options::SceneRaster::Gpu;
  }
  if (choice != Options::SceneRaster::Auto) return choice == Options::SceneRaster::Cpu;
  const std::string gl = glRendererName();
  return gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos ||
         gl.find("Software Rasterizer") != std::string::npos || rendererName() == "software";
}

// Swaps the renderer for SDL's software one, which draws into the window's surface, so that the
// raster and SDL share the same pixels. A window can have only one renderer, hence the old one is
// destroyed first. On false an accelerated renderer is asked for again and frames go through the
// driver.
bool SdlPlatform::useWindowSurface() {
  SDL_DestroyRenderer(m_renderer);
  m_renderer = nullptr;
  // NOTE: by default SDL backs a window's surface with a GL texture, which on a software GL
  // driver costs several milliseconds a frame; X11's own shared-memory image costs about one.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // By index: with no index SDL would take the driver that the render-driver hint names.
  for (int i = 0; i < SDL_GetNumRenderDrivers() && !m_renderer; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == "software")
      m_renderer = SDL_CreateRenderer(m_window, i, SDL_RENDERER_SOFTWARE);
  }
  if (m_renderer) return true;
  Debug::LogError(std::string("[platform] SdlPlatform: no window surface, frames painted by the "
                              "driver: ") +
                  SDL_GetError());
  m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
  return false;
}

void SdlPlatform::paintFramesOnCpu() {
  // One painting thread per core this process may run on, a few at most.
  cpu_set_t cores;
  CPU_ZERO(&cores);
  // The affinity mask counts the cores this process is allowed to use, not those of the machine.
  // Sixteen allowed cores give 4 threads, two give 2, and a failed query gives 1.
  const int available = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
  m_cpuRaster = std::make_unique<CpuRaster>(std::clamp(available, 1, 4));
  // The fonts need this before their first glyph, so that every atlas has texels for the raster to
  // paint from.
  m_fonts->keepTexels(*m_cpuRaster);
  m_textures->paintedBy(m_cpuRaster.get());
  m_scene->paintOnCpu(m_cpuRaster.get());
  m_ui->paintOnCpu(m_cpuRaster.get());
}

// Starts a whole frame and leaves the presenting to finishCpuFrame(). When the surface is large
// enough and has a fitting format, the threads paint straight into it and this returns at once.
// Otherwise the frame is painted to its end in the raster's own picture and converted into the
// surface, over the area both have in common.
void SdlPlatform::showCpuFrame() {
  SDL_Surface* surface = SDL_GetWindowSurface(m_window);
  const int width = m_cpuRaster->width(), height = m_cpuRaster->height();
  const bool direct = surface && surface->w >= width && surface->h >= height &&
                      SDL_BYTESPERPIXEL(surface->format->format) == 4 &&
                      (surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                       surface->format->format == SDL_PIXELFORMAT_RGB888);
  // Remembered only for a frame painted directly. After a converted one both are null, so
  // showChangedRects() finds no match and the next frame is painted whole too.
  m_shownSurface = direct ? surface : nullptr;
  m_shownPixels = direct ? surface->pixels : nullptr;
  m_pending = Pending::Whole;
  if (direct) {
    m_cpuRaster->startPaintInto(surface->pixels, surface->pitch, {});
    return;
  }
  m_cpuRaster->paint();
  if (surface)
    SDL_ConvertPixels(std::min(width, surface->w), std::min(height, surface->h),
                      SDL_PIXELFORMAT_ABGR8888, m_cpuRaster->pixels(), width * 4,
                      surface->format->format, surface->pixels, surface->pitch);
}

// Waits for the painting threads and then shows what they made; without a pending frame it does
// nothing, so it can be called freely. It is the one place where CPU frames reach the window.
void SdlPlatform::finishCpuFrame() {
  if (m_pending == Pending::None) return;
  m_cpuRaster->wait();
  const Pending pending = std::exchange(m_pending, Pending::None);
  // A whole frame goes out through the renderer, a partial one only as its rectangles.
  // m_changedRects must therefore stay as it was when the painting started; render() gets here
  // before showChangedRects() refills it.
  if (pending == Pending::Whole)
    SDL_RenderPresent(m_renderer);
  else if (!m_changedRects.empty())
    SDL_UpdateWindowSurfaceRects(m_window, m_changedRects.data(),
                                 static_cast<int>(m_changedRects.size()));
}

int SdlPlatform::lastSceneItems() const {
  return m_scene ? m_scene->lastItemCount() : 0;
}

int SdlPlatform::lastSceneDrawCalls() const {
  return m_scene ? m_scene->lastDrawCalls() : 0;
}

int SdlPlatform::lastUiDrawCalls() const {
  return m_ui ? m_ui->lastDrawCalls() : 0;
}

void SdlPlatform::setReusesStillItems(bool reuses) {
  m_scene->setReusesStill(reuses);
}

bool SdlPlatform::lastSceneReusedStill() const {
  return m_scene && m_scene->lastReusedStill();
}

int SdlPlatform::lastSceneRepaints() const {
  return m_scene ? m_scene->lastRepaints() : 0;
}

double SdlPlatform::lastSceneFilledPixels() const {
  return m_scene ? m_scene->lastFilledPixels() : 0;
}

SdlPlatform::OtherWindow::~OtherWindow() {
  SDL_DestroyWindow(m_window);
}

// The caller owns the window and should release it before the platform, whose destructor shuts
// SDL's video down.
std::unique_ptr<SdlPlatform::OtherWindow> SdlPlatform::openOtherWindow(const std::string& title,
                                                                       int width,
                                                                       int height) const {
  SDL_Window* window = SDL_CreateWindow(title.c_str(), 0, 0, width, height, SDL_WINDOW_SHOWN);
  if (!window) {
    Debug::LogError("[platform] SdlPlatform: cannot open the window \"" + title +
                    "\": " + SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<OtherWindow>(new OtherWindow(window));
}

void SdlPlatform::setWindowSize(int width, int height) {
  // NOTE: the size is taken when the window system confirms it (SDL_WINDOWEVENT_SIZE_CHANGED):
  // only then has the renderer moved its viewport too.
  finishCpuFrame();
  SDL_SetWindowSize(m_window, width, height);
}

// Without an output size from the renderer, pixels are taken to equal window units, a scale of 1.
// When the display's DPI is unknown, m_dpi keeps its former value.
void SdlPlatform::refreshSize() {
  SDL_GetWindowSize(m_window, &m_windowWidth, &m_windowHeight);
  if (SDL_GetRendererOutputSize(m_renderer, &m_pixelWidth, &m_pixelHeight) != 0) {
    m_pixelWidth = m_windowWidth;
    m_pixelHeight = m_windowHeight;
  }
  float ddpi = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(m_window), &ddpi, nullptr, nullptr) == 0 &&
      ddpi > 0)
    m_dpi = ddpi;
}

// With a window of 800x600 units and 1600x1200 pixels both scales are 2, so the point (100, 50)
// becomes (200, 1200 - 100) = (200, 1100). A size of zero falls back to a scale of 1 and avoids
// the division.
Vector2 SdlPlatform::toScreen(int x, int y) const {
  // Window coordinates (top-left, logical units) to screen pixels (bottom-left, device pixels).
  const float sx =
      m_windowWidth > 0 ? static_cast<float>(m_pixelWidth) / static_cast<float>(m_windowWidth) : 1;
  const float sy = m_windowHeight > 0
                       ? static_cast<float>(m_pixelHeight) / static_cast<float>(m_windowHeight)
                       : 1;
  return {static_cast<float>(x) * sx,
          static_cast<float>(m_pixelHeight) - static_cast<float>(y) * sy};
}

// Adds to `out` without clearing it, so the caller passes a fresh one for each poll. A press and
// release within one poll set both wentDown and wentUp while pressed ends as false, so a quick
// click is not lost.
void SdlPlatform::pollEvents(PlatformEvents& out) {
  // A frame painted meanwhile is shown as soon as it is done.
  if (m_pending != Pending::None && !m_cpuRaster->painting()) finishCpuFrame();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        out.quit = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        m_pressed = true;
        m_pointer = toScreen(e.button.x, e.button.y);
        out.pointer.wentDown = true;
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        m_pressed = false;
        m_pointer = toScreen(e.button.x, e.button.y);
        out.pointer.wentUp = true;
        break;
      case SDL_MOUSEMOTION:
        m_pointer = toScreen(e.motion.x, e.motion.y);
        break;
      case SDL_KEYDOWN:
        // A held key is reported once; the repeats SDL sends for it are dropped.
        if (e.key.repeat) break;
        switch (e.key.keysym.sym) {
          case SDLK_ESCAPE:
          case SDLK_AC_BACK:
            out.keysDown.push_back(KeyCode::Escape);
            break;
          case SDLK_SPACE:
            out.keysDown.push_back(KeyCode::Space);
            break;
          case SDLK_RETURN:
            out.keysDown.push_back(KeyCode::Return);
            break;
          case SDLK_F1:
            out.keysDown.push_back(KeyCode::F1);
            break;
          case SDLK_F2:
            out.keysDown.push_back(KeyCode::F2);
            break;
          case SDLK_F3:
            out.keysDown.push_back(KeyCode::F3);
            break;
          default:
            break;
        }
        break;
      case SDL_WINDOWEVENT:
        // Another window of the process (a test's, a dialog) says nothing about this one.
        if (e.window.windowID != 0 && e.window.windowID != SDL_GetWindowID(m_window)) break;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Kept as a list in order of arrival, so that a loss and a return of focus within one
            // poll are both seen.
            out.focusChanges.push_back(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            out.focusChanges.push_back(false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            out.pauseChanges.push_back(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            out.pauseChanges.push_back(false);
            // The window may no longer show the last frame, so the next one must be painted even
            // if its content is the same.
            m_frameChange.invalidate();
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Asked its size, SDL's renderer takes the window's new surface and frees the old
            // one: the frame painted into that one goes first.
            finishCpuFrame();
            refreshSize();
            m_frameChange.invalidate();
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
            m_frameChange.invalidate();
            break;
          default:
            break;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // The reset may have cost the renderer its pictures, so an unchanged frame must not be
        // skipped.
        m_frameChange.invalidate();
        break;
      default:
        break;
    }
  }
  // Filled in even when no event came: the button and position carry over from earlier polls.
  out.pointer.pressed = m_pressed;
  out.pointer.position = m_pointer;
}

// Works in a fixed order: pictures of target cameras, listing, comparison with the last frame,
// recording, then showing. Listing comes before the comparison because describe() reports what
// collect() found.
void SdlPlatform::render(Scene& scene) {
  // Cameras that draw into pictures go first, so the interface shows this frame's view.
  for (const Camera* camera : Camera::allCameras()) {
    if (!camera->targetTexture) continue;
    // The SDL renderer may take the window's surface anew: the frame painted into it goes first.
    finishCpuFrame();
    SDL_Texture* target = m_textures->renderTarget(*camera->targetTexture);
    if (!target || SDL_SetRenderTarget(m_renderer, target) != 0) continue;
    m_scene->draw(camera, camera->targetTexture->width(), camera->targetTexture->height());
    // Has to happen while the target is still set, because the texels are read back from the
    // current render target.
    if (m_cpuRaster)
      keepTargetTexels(target, camera->targetTexture->width(), camera->targetTexture->height());
    SDL_SetRenderTarget(m_renderer, nullptr);
    // The count is part of the frame's description below. A repainted target makes the frame
    // differ even when the scene and interface list the same items, since the texture they show
    // has new content.
    ++m_targetPaints;
  }
  // On the CPU the last frame may still be painting: listing and recording this one needs
  // neither its commands nor the window (texels change only once their painting is done).
  m_scene->collect(Camera::main(), m_pixelWidth, m_pixelHeight, true);
  m_lastUiCommands = m_ui->collect(scene);
  m_frameChange.begin(m_pixelWidth, m_pixelHeight);
  m_frameChange.add(m_targetPaints);
  m_scene->describe(m_frameChange);
  m_ui->describe(m_frameChange);
  // The window keeps showing the last frame presented: the same picture costs nothing.
  if (m_paintsOnlyOnChange && !m_captureRequested && m_frameChange.unchanged()) {
    // The last frame may still be pending, and no newer one will push it out.
    finishCpuFrame();
    return;
  }
  m_scene->paint();
  m_ui->paint();
  // The surface is free for the new frame only when the last one has been painted and shown.
  finishCpuFrame();
  m_lastChangedRects = 0;
  // A CPU frame is painted by the raster's threads while the next one is made, and shown at
  // the next frame, poll or read of the window (whichever comes first) once done.
  if (m_cpuRaster && showChangedRects()) {
    m_frameChange.presented();
    ++m_presentedFrames;
    return;
  }
  if (m_cpuRaster) showCpuFrame();
  if (m_captureRequested) {
    m_captureRequested = false;
    // Read before SDL_RenderPresent below, as the back buffer's content is undefined afterwards. A
    // CPU frame is finished and presented by shownFrame() itself before it is read.
    m_captured = shownFrame();
  }
  if (!m_cpuRaster) SDL_RenderPresent(m_renderer);
  m_frameChange.presented();
  ++m_presentedFrames;
}

// Repaints only the parts that differ from the last frame, on top of its pixels. False means that
// nothing was started and the caller must paint the whole frame.
bool SdlPlatform::showChangedRects() {
  // Past these a frame is cheaper painted whole: each rectangle is a pass over every command.
  constexpr size_t kMostRects = 8;
  constexpr float kMostShare = 0.5f;
  if (!m_paintsOnlyOnChange || m_captureRequested || m_cpuRaster->keepsPicture()) return false;
  // NOTE: only a surface that showed the last frame whole still holds its pixels.
  SDL_Surface* surface = SDL_GetWindowSurface(m_window);
  // Both the surface and its pixel memory must be those of the last directly painted frame. After
  // a resize SDL gives the window a new surface, which holds none of the old picture.
  if (!surface || surface != m_shownSurface || surface->pixels != m_shownPixels ||
      !m_frameChange.damage(m_damage, kMostRects, kMostShare))
    return false;
  m_changedRects.clear();
  for (const FrameChange::Rect& r : m_damage)
    m_changedRects.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
  // An empty list must not reach startPaintInto(), where showCpuFrame() uses it to ask for the
  // whole surface. m_pending then stays at None and nothing is sent to the window.
  if (!m_changedRects.empty()) {
    m_cpuRaster->startPaintInto(surface->pixels, surface->pitch, m_changedRects);
    m_pending = Pending::Rects;
  }
  m_lastChangedRects = static_cast<int>(m_changedRects.size());
  return true;
}

// Hands the raster's side a copy of what SDL's renderer drew into the target, so that CPU painting
// can use that picture. The buffer is reused between calls, and a failed read hands nothing over.
void SdlPlatform::keepTargetTexels(SDL_Texture* target, int width, int height) {
  m_targetTexels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, m_targetTexels.data(),
                           width * 4) == 0)
    m_textures->keepTexels(target, m_targetTexels.data(), width, height, width * 4);
}

// Shows any pending frame first, so the picture is the newest one. When the read fails, the error
// is logged and the frame comes back at full size but filled with zeros.
FramePixels SdlPlatform::shownFrame() {
  finishCpuFrame();
  FramePixels frame;
  frame.width = m_pixelWidth;
  frame.height = m_pixelHeight;
  frame.rgba.assign(static_cast<size_t>(m_pixelWidth) * m_pixelHeight * 4, 0);
  // ABGR8888 names a packed 32-bit value; on a little-endian machine its bytes lie as R, G, B, A,
  // the order FramePixels::at() reads.
  if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, frame.rgba.data(),
                           m_pixelWidth * 4) != 0)
    Debug::LogError(std::string("[platform] SdlPlatform: cannot read the window: ") +
                    SDL_GetError());
  return frame;
}

// The surface borrows the frame's bytes and does not copy them, so freeing it leaves them to the
// frame. The const_cast is only for SDL's signature, as saving just reads the pixels.
bool SdlPlatform::savePng(const FramePixels& frame, const std::string& path) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<unsigned char*>(frame.rgba.data()), frame.width, frame.height, 32, frame.width * 4,
      SDL_PIXELFORMAT_ABGR8888);
  const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Debug::LogError("[platform] SdlPlatform: cannot write " + path + ": " + IMG_GetError());
  if (surface) SDL_FreeSurface(surface);
  return ok;
}

// Queues the event as if SDL had sent it, so it takes the same path through pollEvents() as a real
// click. The height is flipped here to SDL's top-down y, and toScreen() flips it back.
void SdlPlatform::pushPointerEvent(PointerEvent kind, Vector2 screen) const {
  SDL_Event e{};
  const int x = static_cast<int>(screen.x);
  const int y = screenHeight() - static_cast<int>(screen.y);
  if (kind == PointerEvent::Move) {
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.type = kind == PointerEvent::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = kind == PointerEvent::Down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

void SdlPlatform::pushKeyEvent(KeyCode key) {
  static constexpr std::pair<KeyCode, SDL_Keycode> kKeys[] = {
      {KeyCode::Escape, SDLK_ESCAPE}, {KeyCode::Space, SDLK_SPACE}, {KeyCode::Return, SDLK_RETURN},
      {KeyCode::F1, SDLK_F1},         {KeyCode::F2, SDLK_F2},       {KeyCode::F3, SDLK_F3}};
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  // A key missing from the table leaves the code at zero, which pollEvents() ignores.
  for (const auto& [code, sym] : kKeys)
    if (code == key) e.key.keysym.sym = sym;
  SDL_PushEvent(&e);
}

// The window ID stays zero, which pollEvents() accepts as meaning this window.
void SdlPlatform::pushWindowEvent(WindowEvent event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  switch (event) {
    case WindowEvent::FocusLost:
      e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
      break;
    case WindowEvent::FocusGained:
      e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
      break;
    case WindowEvent::Minimized:
      e.window.event = SDL_WINDOWEVENT_MINIMIZED;
      break;
    case WindowEvent::Restored:
      e.window.event = SDL_WINDOWEVENT_RESTORED;
      break;
    case WindowEvent::Exposed:
      e.window.event = SDL_WINDOWEVENT_EXPOSED;
      break;
  }
  SDL_PushEvent(&e);
}

// Returns the time since the last call, waiting first when a target rate is set and the frame was
// quicker. A fixed step bypasses both the clock and the wait.
double SdlPlatform::frameSeconds() {
  if (m_fixedFrameSeconds > 0) return m_fixedFrameSeconds;
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 now = SDL_GetPerformanceCounter();
  if (m_targetFps > 0) {
    const Uint64 budget = frequency / static_cast<Uint64>(m_targetFps);
    // Time to spare: the frame being painted is shown before the wait.
    if (now - m_lastTicks < budget && m_pending != Pending::None) {
      finishCpuFrame();
      now = SDL_GetPerformanceCounter();
    }
    if (now - m_lastTicks < budget) {
      // At 60 frames a second and a counter of 1,000,000,000 ticks a second the budget is
      // 16,666,666 ticks. After 10,000,000 of them the wait is 6,666,666 * 1000 / 1,000,000,000 =
      // 6 ms, rounded down.
      const Uint64 waitMs = (budget - (now - m_lastTicks)) * 1000 / frequency;
      if (waitMs > 0) SDL_Delay(static_cast<Uint32>(waitMs));
      now = SDL_GetPerformanceCounter();
    }
  }
  // A stall (a dragged window, a breakpoint) must not turn into one giant step.
  const double seconds =
      std::min(0.1, static_cast<double>(now - m_lastTicks) / static_cast<double>(frequency));
  // Set to the present even when the step was capped: a stall of 3 seconds yields 0.1, and the
  // rest is dropped, not made up in later frames.
  m_lastTicks = now;
  return seconds;
}

namespace {
// Tries each folder of PATH in turn, or two usual ones when it is not set. For "/a:/b" the entries
// span 0 to 2 and 3 to 5; `begin` then becomes 6, past the length of 5, and the loop ends. Empty
// entries are skipped.
bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  for (size_t begin = 0; begin <= folders.size();) {
    const size_t end = std::min(folders.find(':', begin), folders.size());
    const std::string file = folders.substr(begin, end - begin) + "/" + program;
    if (end > begin && access(file.c_str(), X_OK) == 0) return true;
    begin = end + 1;
  }
  return false;
}
}  // namespace

bool SdlPlatform::openURL(const std::string& url) {
  // NOTE: SDL_OpenURL reports success even when no opener exists, so look for one first.
  if (!onPath("xdg-open")) {
    Debug::LogError("[platform] SdlPlatform: cannot open " + url + ": no xdg-open installed");
    return false;
  }
  return SDL_OpenURL(url.c_str()) == 0;
}
