// Window floor: SDL2 and GLES3 drawing a level frame's number of draws and triangles straight
// into the window, the least a frame of the game could cost. The draws are bands of a lit grid
// that together cover the window once, as a frame's road, scenery and sky do. Unpaced by
// default; --paced 1 shows a frame every 60th of a second the way the game does, so its late
// frames are the ones the machine alone causes.
// Prints one JSON line: frames, fps after the first frame, longestFrameMs, framesOver20Ms,
// drawCalls, triangles.
#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// The defaults give ten draws of 590 triangles each. Both limits start at 0, meaning no limit, and
// Parse refuses a run that sets neither, so a bare command line only prints the usage.
struct Settings {
  int width = 720;
  int height = 1280;
  long frames = 0;  // 0: no frame limit
  double seconds = 0;
  int draws = 10;
  int triangles = 5900;
  int paced = 0;
};

// from_chars takes no leading spaces or plus sign, and the end check makes the number fill the
// whole text: "60" reads, while "60x", an empty text or a value too big for T fails.
template <class T>
bool Read(std::string_view text, T& out) {
  auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), out);
  return failed == std::errc() && end == text.data() + text.size();
}

// Splits at the first x, so "720x1280" gives 720 and 1280, while "720x" and "720x1280x2" fail
// because Read must use up all of the second part. Width may already be overwritten on failure,
// which is harmless as Parse then gives up.
bool ReadSize(std::string_view text, int& width, int& height) {
  const size_t x = text.find('x');
  return x != std::string_view::npos && Read(text.substr(0, x), width) && Read(text.substr(x + 1), height) &&
         width > 0 && height > 0;
}

// Arguments come in name and value pairs, and a repeated name keeps its last value. An unknown
// name counts as a failed read.
bool Parse(int argc, char** argv, Settings& settings) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i];
    const std::string_view value = argv[i + 1];
    const bool read = name == "--window"      ? ReadSize(value, settings.width, settings.height)
                      : name == "--frames"    ? Read(value, settings.frames)
                      : name == "--seconds"   ? Read(value, settings.seconds)
                      : name == "--draws"     ? Read(value, settings.draws) && settings.draws > 0
                      : name == "--triangles" ? Read(value, settings.triangles) && settings.triangles > 0
                      : name == "--paced"     ? Read(value, settings.paced)
                                              : false;
    if (!read) return false;
  }
  // With the program's name, whole pairs make argc odd. The loop stops short of a name left
  // without its value, so this is where that one is caught.
  return argc % 2 == 1 && (settings.frames > 0 || settings.seconds > 0);
}

// The #version line has to be the very first thing in the source, hence no line break after the
// opening parenthesis. Positions arrive in clip space already, so no matrix is applied.
constexpr const char* VertexSource = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform vec3 tint;
out vec3 color;
void main() {
  float light = 0.3 + 0.7 * max(dot(normal, normalize(vec3(0.3, 0.8, 0.5))), 0.0);
  color = tint * light;
  gl_Position = vec4(position, 1.0);
})";

constexpr const char* FragmentSource = R"(#version 300 es
precision mediump float;
in vec3 color;
out vec4 fragment;
void main() { fragment = vec4(color, 1.0); })";

GLuint Compile(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

// Compile does not look at its result; a shader that failed to compile makes the link fail, and
// the 0 returned here reports both.
GLuint Program() {
  const GLuint program = glCreateProgram();
  glAttachShader(program, Compile(GL_VERTEX_SHADER, VertexSource));
  glAttachShader(program, Compile(GL_FRAGMENT_SHADER, FragmentSource));
  glLinkProgram(program);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  return linked ? program : 0;
}

struct Band {
  GLuint vertexArray = 0;
  GLsizei indices = 0;
};

// The most rows, up to a square grid, that divide the quads evenly.
int RowsFor(int quads) {
  // Needs at least one quad, or the remainder below would divide by zero; MakeBand sees to that.
  // The search ends at 1 at the latest. For 295 quads it starts at 17 and stops at 5, giving 5
  // rows of 59.
  int rows = static_cast<int>(std::sqrt(static_cast<float>(quads)));
  while (quads % rows) --rows;
  return rows;
}

// A grid of quads filling the band of the window between y0 and y1 (clip space), with its
// normals rippled so the lighting varies, of exactly `triangles` triangles.
Band MakeBand(float y0, float y1, int triangles, float depth) {
  // Two triangles make a quad, and a share too small for one still gets one.
  const int quads = std::max(1, triangles / 2);
  const int rows = RowsFor(quads);
  const int columns = quads / rows;
  std::vector<float> vertices;
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c) {
      const float u = static_cast<float>(c) / columns;
      const float v = static_cast<float>(r) / rows;
      const float ripple = 0.3f * std::sin(u * 12.0f + v * 7.0f);
      // Six floats a vertex, position then normal; the stride and offsets given to
      // glVertexAttribPointer below must match.
      vertices.insert(vertices.end(), {u * 2 - 1, y0 + (y1 - y0) * v, depth, ripple, 1.0f, 0.2f});
    }
  std::vector<GLushort> indices;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // Indices are 16 bits wide, so a band's (rows + 1) * (columns + 1) vertices must number no
      // more than 65536. A default band has 6 * 60 = 360.
      const auto at = [&](int rr, int cc) { return static_cast<GLushort>(rr * (columns + 1) + cc); };
      // Both triangles run counter-clockwise on screen as long as y0 is below y1. Run turns face
      // culling on, so the opposite order would draw nothing.
      indices.insert(indices.end(), {at(r, c), at(r, c + 1), at(r + 1, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c)});
    }
  // An odd count draws the first triangle twice.
  if (triangles > 1 && triangles % 2) indices.insert(indices.end(), {indices[0], indices[1], indices[2]});
  Band band;
  band.indices = static_cast<GLsizei>(indices.size());
  GLuint buffers[2];
  glGenVertexArrays(1, &band.vertexArray);
  glGenBuffers(2, buffers);
  glBindVertexArray(band.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be bound by now and stay bound until the
  // setup is done; DrawFrame then binds only the vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
               GL_STATIC_DRAW);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glBindVertexArray(0);
  return band;
}

std::vector<Band> MakeBands(const Settings& settings) {
  std::vector<Band> bands;
  for (int i = 0; i < settings.draws; ++i) {
    // The remainder goes one each to the first bands: 5903 triangles over 10 draws make three
    // bands of 591 and seven of 590.
    const int share = settings.triangles / settings.draws + (i < settings.triangles % settings.draws ? 1 : 0);
    const float y0 = -1 + 2.0f * i / settings.draws;
    bands.push_back(MakeBand(y0, y0 + 2.0f / settings.draws, share, 0.5f));
  }
  return bands;
}

// Counts from the indices actually built, not from the settings, so the printed figure is what
// each frame draws.
int CountTriangles(const std::vector<Band>& bands) {
  int triangles = 0;
  for (const Band& band : bands) triangles += band.indices / 3;
  return triangles;
}

void DrawFrame(const std::vector<Band>& bands, GLint tint, int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(0.5f, 0.7f, 0.9f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (size_t i = 0; i < bands.size(); ++i) {
    // A new tint before each draw puts a state change between draws.
    glUniform3f(tint, 0.4f + 0.05f * i, 0.5f, 0.3f);
    glBindVertexArray(bands[i].vertexArray);
    glDrawElements(GL_TRIANGLES, bands[i].indices, GL_UNSIGNED_SHORT, nullptr);
  }
  // As a tiled GPU would want: the depth is not kept past the frame.
  const GLenum depth = GL_DEPTH;
  // GL_DEPTH is the name for the window's own framebuffer; a framebuffer object would need
  // GL_DEPTH_ATTACHMENT. It must follow the last draw and precede the swap.
  glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
}

// SDL reads these when it creates the window and context, so main calls this before both.
void RequestGlesContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Empties the whole queue even after a quit event. Run calls it once a frame, which also keeps the
// window responsive.
bool WindowClosed() {
  SDL_Event event;
  bool closed = false;
  while (SDL_PollEvent(&event)) closed = closed || event.type == SDL_QUIT;
  return closed;
}

int Run(const Settings& settings, SDL_Window* window) {
  const GLuint program = Program();
  if (!program) {
    std::fprintf(stderr, "the shaders do not link\n");
    return 1;
  }
  glUseProgram(program);
  const GLint tint = glGetUniformLocation(program, "tint");
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  const std::vector<Band> bands = MakeBands(settings);
  int width = 0, height = 0;
  // Drawable pixels can differ from the window size asked for on high-density screens. Reading
  // once is enough because the window is not created resizable.
  SDL_GL_GetDrawableSize(window, &width, &height);

  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
  Clock::time_point firstShown{}, last{}, deadline = Clock::now() + period;
  double longestMs = 0;
  long frames = 0, framesOver20Ms = 0;
  while (!WindowClosed()) {
    DrawFrame(bands, tint, width, height);
    if (settings.paced) {
      // As the game paces: drawing goes on during the wait, and deadlines follow one another.
      glFlush();
      std::this_thread::sleep_until(deadline);
      const Clock::time_point woke = Clock::now();
      // Waking a little late keeps the original beat; waking more than a period late starts a new
      // one. With a deadline at 100 ms and a 16.7 ms period, waking at 105 leaves the next at
      // 116.7, but waking at 120 moves it to 136.7, so missed frames are not made up in a burst.
      deadline = woke > deadline + period ? woke + period : deadline + period;
    }
    SDL_GL_SwapWindow(window);
    const Clock::time_point now = Clock::now();
    // The first frame only sets the starting time, so its own cost enters neither the longest
    // frame nor the late count.
    if (frames++ == 0) {
      firstShown = now;
    } else {
      const double frameMs = std::chrono::duration<double, std::milli>(now - last).count();
      longestMs = std::max(longestMs, frameMs);
      framesOver20Ms += frameMs > 20;
    }
    last = now;
    const double seconds = std::chrono::duration<double>(now - firstShown).count();
    // Whichever limit is met first ends the run. The frame limit includes the first frame, while
    // the seconds count from when it was shown.
    if ((settings.frames && frames >= settings.frames) || (settings.seconds > 0 && seconds >= settings.seconds)) break;
  }
  // The first frame pays for the shader's compile; the rate is of those after it.
  const double seconds = std::chrono::duration<double>(last - firstShown).count();
  // N frames span N - 1 intervals: 61 frames with one second between first and last are 60 fps. A
  // single frame has no interval and reports 0.
  const double fps = frames > 1 && seconds > 0 ? static_cast<double>(frames - 1) / seconds : 0;
  std::printf(
      "{\"frames\": %ld, \"fps\": %.2f, \"longestFrameMs\": %.2f, \"framesOver20Ms\": %ld, \"drawCalls\": %zu, "
      "\"triangles\": %d, \"width\": %d, \"height\": %d}\n",
      frames, fps, longestMs, framesOver20Ms, bands.size(), CountTriangles(bands), width, height);
  return 0;
}

}  // namespace

// Exits with 2 for bad arguments, 1 when SDL, the window, the context or the shaders fail, and 0
// after a finished run.
int main(int argc, char** argv) {
  Settings settings;
  if (!Parse(argc, argv, settings)) {
    std::fprintf(stderr, "usage: %s [--window WxH] (--frames N | --seconds S) [--draws N] [--triangles N] [--paced 0|1]\n", argv[0]);
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "cannot start SDL video: %s\n", SDL_GetError());
    return 1;
  }
  RequestGlesContext();
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                        settings.height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  int status = 1;
  if (context) {
    // Asks for swaps that do not wait for the display, leaving any pacing to the sleep in Run.
    SDL_GL_SetSwapInterval(0);
    status = Run(settings, window);
    SDL_GL_DeleteContext(context);
  } else {
    std::fprintf(stderr, "cannot open a GLES 3.0 window: %s\n", SDL_GetError());
  }
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}
