// The llvmpipe peer: EGL set-up on Mesa's surfaceless platform, the render target, one
// shader pair, and the captured triangles turned into GL vertices and draw batches.
//
// Each corner becomes clip coordinates with w = z = 1/W, so the GPU interpolates the
// texture coordinates perspective-correctly as our span painter does, and clip z = 1: with
// GL_EXT_clip_control's zero-to-one depth, the window depth is 1/w = W, linear in screen
// space like our DepthBuffer. Depth is cleared to 0 and tested with GL_GREATER, which
// matches our strict "stored < w" test against -1 for empty (every W is positive).
#include "llvmpipe_peer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
// clang-format off
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>  // after gl3.h, which defines what it uses
// clang-format on

#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/frame_buffers.h"

namespace hm::peer {
namespace {

constexpr int TargetWidth = engine::FrameWidth;   // 640
constexpr int TargetHeight = engine::WorkHeight;  // 352

// Being [[noreturn]], it can end a branch without a return after it. What it throws leaves through
// the LlvmpipePeer constructor when set-up fails.
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("llvmpipe peer: " + what); }

// Mesa reads these when the first display is opened: software rendering, the llvmpipe
// driver, and its number of rasterizer threads.
void ForceLlvmpipe(int threads) {
  // The final 1 in each setenv call overwrites a value already in the environment, so the caller's
  // shell cannot pick another driver or thread count.
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("GALLIUM_DRIVER", "llvmpipe", 1);
  setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
}

// Looks for a whole word in a space-separated list, since a plain strstr would also accept a
// longer extension name that merely contains this one. A null list, which EGL may return for a
// failed query, counts as "not there".
bool HasExtension(const char* list, const char* name) {
  if (list == nullptr) return false;
  const size_t length = std::strlen(name);
  // A hit inside a longer name does not end the search: it resumes one character further on, and
  // the whole word may still follow.
  for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + 1, name)) {
    // The test for the list's start comes first, so at[-1] is never read in front of the string.
    const bool starts = at == list || at[-1] == ' ';
    const bool ends = at[length] == '\0' || at[length] == ' ';
    if (starts && ends) return true;
  }
  return false;
}

// The raw string begins with #version on its opening line because GLSL ES 3.00 accepts the
// directive nowhere later. Positions pass through unchanged: PeerVertex has already produced clip
// coordinates, and the division by w is left to the GPU.
constexpr const char* VertexShader = R"(#version 300 es
layout(location = 0) in vec4 clipPosition;
layout(location = 1) in vec2 texelCentre;
out vec2 mapCoordinate;
void main() {
  gl_Position = clipPosition;
  mapCoordinate = texelCentre;
}
)";

// Fragment shaders have no default float precision in GLSL ES, so without the precision line this
// would not compile. A GL_R8 map samples as (red, 0, 0, 1), and the GL_R8 target keeps just the
// red.
constexpr const char* FragmentShader = R"(#version 300 es
precision highp float;
uniform lowp sampler2D map;
in vec2 mapCoordinate;
out vec4 colour;
void main() { colour = texture(map, mapCoordinate); }
)";

// Compile errors do not surface by themselves in GL, so the status is queried and the driver's
// log, cut to 511 characters, goes into the exception.
GLuint CompileShader(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) {
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Fail(std::string("shader does not compile: ") + log);
  }
  return shader;
}

GLuint LinkProgram() {
  const GLuint program = glCreateProgram();
  const GLuint vertex = CompileShader(GL_VERTEX_SHADER, VertexShader);
  const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, FragmentShader);
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; GL frees it together with the program, so
  // LinkProgram's caller has one object to own.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) Fail("shader program does not link");
  return program;
}

// Uploaded byte for byte, so SetFixedState describes this layout to GL through sizeof and
// offsetof. The two attributes are locations 0 and 1 of VertexShader.
struct Vertex {
  float clip[4];         // x, y, z, w
  float texelCentre[2];  // map coordinates of the corner's texel centre, 0..1
};

// The corner's pixel centre (X + 0.5, Y + 0.5) in window coordinates, rows counted upward
// from the target's row 0, so that the read-back rows come out in WorkBuffer's order.
Vertex PeerVertex(const engine::TScreenCorner& c) {
  // For X = 0 and W = 0.1, w is 10, ndcX is 1 / 640 - 1 = -0.9984 and clip x is -9.984. The GPU
  // divides by w again and the viewport maps the result to window x 0.5, the centre of the first
  // pixel. Clip z = 1 must not exceed w, so a corner stays inside the far limit only while W is at
  // most 1.
  const double w = 1.0 / c.W;
  const double ndcX = (c.X + 0.5) * 2 / TargetWidth - 1;
  const double ndcY = (c.Y + 0.5) * 2 / TargetHeight - 1;
  return {
      {static_cast<float>(ndcX * w), static_cast<float>(ndcY * w), 1.0f, static_cast<float>(w)},
      {static_cast<float>((c.TexelU + 0.5) / engine::MapSide), static_cast<float>((c.TexelV + 0.5) / engine::MapSide)}};
}

// A run of consecutive triangles with the same map (none: depth only).
struct Batch {
  // Serves as the key into State::textures; Draw compares it with null but never reads the map
  // through it.
  const engine::TTextureMap* map;
  GLint firstVertex;
  GLsizei vertexCount;
};

GLuint NewMapTexture(const engine::TTextureMap& map) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows of the map are packed bytes; GL's default alignment of 4 would assume padding whenever a
  // row's length is not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, engine::MapSide, engine::MapSide, 0, GL_RED, GL_UNSIGNED_BYTE, map.data());
  // Only level 0 is uploaded. GL's default minifying filter expects mipmaps and would make the
  // texture incomplete, so a filter without them has to be set.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

GLuint NewRenderbuffer(GLenum format) {
  GLuint renderbuffer = 0;
  glGenRenderbuffers(1, &renderbuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, format, TargetWidth, TargetHeight);
  return renderbuffer;
}

}  // namespace

// Everything the peer holds in EGL and GL. The handles start at "none" or 0, which lets the
// destructor tell how far the set-up came.
struct LlvmpipePeer::State {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  std::string renderer;
  GLuint program = 0, framebuffer = 0, colour = 0, depth = 0, vertexArray = 0, vertexBuffer = 0;
  // One texture per map address, however many batches use it. Emptied on every load, so a map
  // whose texels have changed since is uploaded afresh.
  std::map<const engine::TTextureMap*, GLuint> textures;
  std::vector<Batch> batches;

  ~State();
  void OpenContext();
  void CreateTarget();
  void SetFixedState();
  void ReleaseMaps();
};

// Releases whatever the set-up got to, so a failed start leaves nothing open.
LlvmpipePeer::State::~State() {
  // GL objects go first, while their context is still current; then the context is released and
  // destroyed, and the display closes last. Names still at 0 are silently ignored by the glDelete
  // calls.
  if (context != EGL_NO_CONTEXT) {
    ReleaseMaps();
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);
    glDeleteProgram(program);
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
  }
  if (display != EGL_NO_DISPLAY) eglTerminate(display);
}

void LlvmpipePeer::State::OpenContext() {
  // Querying without a display yields the client extensions, which are known before any display is
  // opened.
  if (!HasExtension(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless")) {
    Fail(
        "EGL has no EGL_MESA_platform_surfaceless (is libegl-mesa0 "
        "installed?)");
  }
  display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) Fail("no surfaceless EGL display");
  eglBindAPI(EGL_OPENGL_ES_API);
  // EGL_SURFACE_TYPE has to be given because its default asks for window support, and the
  // surfaceless platform has no windows.
  const EGLint configWanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configCount = 0;
  if (!eglChooseConfig(display, configWanted, &config, 1, &configCount) || configCount == 0) {
    Fail("no EGL configuration for GLES 3");
  }
  const EGLint contextWanted[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
  context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextWanted);
  if (context == EGL_NO_CONTEXT) Fail("no GLES 3 context");
  // No surface is bound, so there is no default framebuffer to draw into; CreateTarget supplies
  // the one that Draw and ReadPicture use.
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) Fail("the context cannot be made current");
  renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // The environment variables are only a request. Checking the name GL reports keeps the benchmark
  // from timing some other renderer.
  if (renderer.find("llvmpipe") == std::string::npos) Fail("the renderer is " + renderer + ", not llvmpipe");
  if (!HasExtension(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), "GL_EXT_clip_control")) {
    Fail("GL_EXT_clip_control is missing");
  }
}

void LlvmpipePeer::State::CreateTarget() {
  colour = NewRenderbuffer(GL_R8);
  depth = NewRenderbuffer(GL_DEPTH_COMPONENT32F);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  // The framebuffer stays bound from here on, so later clears, draws and reads need not name it.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Fail("the R8 target is incomplete");
  // Without a surface the context has no useful initial viewport, so it must be set explicitly.
  glViewport(0, 0, TargetWidth, TargetHeight);
}

// Sets once what every Draw relies on; after this only the colour mask, the bound texture and the
// buffer's contents change. Needs the current context and the extension check from OpenContext.
void LlvmpipePeer::State::SetFixedState() {
  program = LinkProgram();
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "map"), 0);
  const auto clipControl = reinterpret_cast<PFNGLCLIPCONTROLEXTPROC>(eglGetProcAddress("glClipControlEXT"));
  // Lower-left origin keeps window row 0 at clip y = -1, as PeerVertex assumes. With the default
  // depth range of -1 to 1 the stored depth would be (W + 1) / 2 instead of W.
  clipControl(GL_LOWER_LEFT_EXT, GL_ZERO_TO_ONE_EXT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_GREATER);
  // Dithering is on by default in GL and could alter the grey levels that are compared with ours.
  glDisable(GL_DITHER);
  glClearColor(0, 0, 0, 0);
  glClearDepthf(0);
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  glGenBuffers(1, &vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  // The vertex array remembers vertexBuffer as the source of both attributes. Load refills that
  // same buffer object, so these pointers stay valid across loads.
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, clip)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, texelCentre)));
}

void LlvmpipePeer::State::ReleaseMaps() {
  for (const auto& [map, texture] : textures) glDeleteTextures(1, &texture);
  textures.clear();
  batches.clear();
}

// The state is built before any step that can throw, so when one does, the finished member is
// destroyed and ~State cleans up. The environment must be set before OpenContext opens the
// display.
LlvmpipePeer::LlvmpipePeer(int threads) : state_(std::make_unique<State>()) {
  ForceLlvmpipe(threads);
  state_->OpenContext();
  state_->CreateTarget();
  state_->SetFixedState();
}

// Defined here, not in the header, because unique_ptr needs the complete State to delete it.
LlvmpipePeer::~LlvmpipePeer() = default;

const std::string& LlvmpipePeer::Renderer() const { return state_->renderer; }

void LlvmpipePeer::Load(const shell::TriangleList& triangles) {
  state_->ReleaseMaps();
  std::vector<Vertex> vertices;
  vertices.reserve(triangles.size() * 3);
  for (const engine::ScreenTriangle& t : triangles) {
    const GLint first = static_cast<GLint>(vertices.size());
    for (const engine::TScreenCorner& corner : t.corners) vertices.push_back(PeerVertex(corner));
    if (t.map != nullptr && !state_->textures.count(t.map)) state_->textures[t.map] = NewMapTexture(*t.map);
    // A new batch starts only when the map changes: maps A, A, B, A give three batches of 6, 3 and
    // 3 vertices. Sorting by map would save draws but change the order, and with the strict depth
    // test the first of two equal depths wins.
    if (state_->batches.empty() || state_->batches.back().map != t.map) state_->batches.push_back({t.map, first, 0});
    state_->batches.back().vertexCount += 3;
  }
  glBindBuffer(GL_ARRAY_BUFFER, state_->vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
}

void LlvmpipePeer::Draw() {
  // glClear obeys the colour mask, and the previous Draw may have ended on a depth-only batch that
  // left it off.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const Batch& batch : state_->batches) {
    const bool textured = batch.map != nullptr;
    // A batch without a map still runs the shader and writes depth, but its colour is masked out.
    glColorMask(textured, textured, textured, textured);
    if (textured) glBindTexture(GL_TEXTURE_2D, state_->textures.at(batch.map));
    glDrawArrays(GL_TRIANGLES, batch.firstVertex, batch.vertexCount);
  }
  // GL calls may return before the drawing is done; waiting here makes a timed Draw include the
  // rasterizing.
  glFinish();
}

std::vector<uint8_t> LlvmpipePeer::ReadPicture() {
  std::vector<uint8_t> rgba(static_cast<size_t>(TargetWidth) * TargetHeight * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // RGBA bytes are the format GLES guarantees for reading a normalized target, so 640 x 352 x 4 =
  // 901,120 bytes are read and every fourth, the red, is kept.
  glReadPixels(0, 0, TargetWidth, TargetHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  std::vector<uint8_t> picture(rgba.size() / 4);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = rgba[i * 4];
  return picture;
}

}  // namespace hm::peer
