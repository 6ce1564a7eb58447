// glowday-contact-sheet FOLDER OUT.png [--columns N] [--tile WxH]
// Tiles every PNG picture of FOLDER (a run's --shots folder) in name order into OUT.png,
// each scaled into a WxH box with its file name under it. Pictures that cannot be read are
// named on stderr and left out. Exit 0 on success, 1 when no sheet could be made, 2 on bad
// arguments.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/contact_sheet/contact_sheet.h"

namespace {

int usage(const char* self) {
  std::fprintf(stderr, "usage: %s FOLDER OUT.png [--columns N] [--tile WxH]\n", self);
  return 2;
}

bool parsePositive(const std::string& s, int& out) {
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end != '\0' || v < 1 || v > 4096) return false;
  out = int(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  gd::tools::SheetOptions options;
  std::string folder, out;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--columns" && i + 1 < argc) {
      if (!parsePositive(argv[++i], options.columns)) return usage(argv[0]);
    } else if (a == "--tile" && i + 1 < argc) {
      const std::string v = argv[++i];
      const size_t x = v.find('x');
      if (x == std::string::npos || !parsePositive(v.substr(0, x), options.tileWidth) ||
          !parsePositive(v.substr(x + 1), options.tileHeight)) {
        return usage(argv[0]);
      }
    } else if (a == "-h" || a == "--help") {
      usage(argv[0]);
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      return usage(argv[0]);
    } else if (folder.empty()) {
      folder = a;
    } else if (out.empty()) {
      out = a;
    } else {
      return usage(argv[0]);
    }
  }
  if (folder.empty() || out.empty()) return usage(argv[0]);
  gd::tools::SheetResult r = gd::tools::makeContactSheet(folder, options, out);
  for (const std::string& s : r.skipped) std::fprintf(stderr, "contact sheet: skipped %s\n", s.c_str());
  if (!r.error.empty()) {
    std::fprintf(stderr, "contact sheet: %s\n", r.error.c_str());
    return 1;
  }
  if (!r.sheet.savePng(out)) {
    std::fprintf(stderr, "contact sheet: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("%s: %zu pictures, %dx%d\n", out.c_str(), r.placed.size(), r.sheet.width(), r.sheet.height());
  return 0;
}
