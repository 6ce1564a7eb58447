/*
 * Keeps the one live Application and the surface attributes in file-scope state; the constructor
 * registers the object, and the destructor clears the slot only if it still points there.
 */
#include "engine/platform/application.h"

#include <cassert>

namespace gd {
namespace {
Application* g_instance = nullptr;
GLContextAttrs g_attrs;
}  // namespace

Application::Application() {
  assert(!g_instance && "only one Application may exist");
  g_instance = this;
}

Application::~Application() {
  if (g_instance == this) g_instance = nullptr;
}

Application* Application::instance() { return g_instance; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { g_attrs = attrs; }

GLContextAttrs Application::glContextAttrs() { return g_attrs; }

}  // namespace gd
