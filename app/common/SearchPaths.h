#pragma once
// The game's asset folders under the asset root, searched in this order. The application
// object adds them at launch; the tests, the demo host and the benchmarks use the same list.
// assets/CMakeLists.txt keeps its own copy for the build (CMake cannot read this header).

namespace assets {

inline constexpr const char* kSearchPaths[] = {"Armatures", "misc",     "scenes",
                                               "sounds",    "starsPop", "promotion"};

}  // namespace assets
