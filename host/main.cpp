// glowday: the game on the desktop. The demo application stands in until the game's own
// application object takes its place here.
#include "host/demo_scene.h"
#include "host/host.h"

int main(int argc, char** argv) {
  return gd::host::hostMain(argc, argv, [] { return std::make_unique<gd::host::DemoApp>(); });
}
