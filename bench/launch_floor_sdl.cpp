// The floor of a launch in a window: a bare SDL2 window with a GLES2 context, one clear,
// one swap. Writes "frame" on standard output when the swap returned and exits. Links only
// SDL2 and GLES2 and opens no audio. Used by bench_launch.
#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdio>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 2;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 960, 640,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  if (!w) return 2;
  SDL_GLContext ctx = SDL_GL_CreateContext(w);
  if (!ctx) return 2;
  SDL_GL_SetSwapInterval(0);
  glViewport(0, 0, 960, 640);
  glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(w);
  std::puts("frame");
  std::fflush(stdout);

  SDL_GL_DeleteContext(ctx);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
