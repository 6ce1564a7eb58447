// glowday: the game on the desktop.
#include "app/AppDelegate.h"
#include "host/host.h"

int main(int argc, char** argv) {
  return gd::host::hostMain(argc, argv, [] { return std::make_unique<AppDelegate>(); });
}
