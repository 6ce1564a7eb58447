// The frame figures: the table, the same figures as JSON with every frame, one CSV row a
// frame, and the format chosen by the file's name.
#include "host/frame_stats.h"

#include <gtest/gtest.h>
#include <jansson.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace gd {
namespace {

// Takes milliseconds but fills the frame in seconds, the unit FrameStats is given; its output is
// in milliseconds again. The GPU wait is a fixed 1 ms and the CPU time a fixed 2 ms, so only
// update, draw and cause tell the frames apart.
FrameStats::Frame frame(double updateMs, double drawMs, const char* cause = "") {
  FrameStats::Frame f;
  f.update = updateMs / 1000;
  f.draw = drawMs / 1000;
  f.gpuWait = 0.001;
  f.cpu = 0.002;
  f.cause = cause;
  return f;
}

// Two scenes whose frames interleave; one name that needs quoting in either format.
FrameStats sample() {
  // The order of these calls is part of the expected results: the CSV numbers the frames 0 to 3
  // across both scenes, while the JSON groups them by scene. MainMenu's frames last 6, 10 and 8
  // ms, counting update, draw and GPU wait.
  FrameStats s;
  s.add("MainMenu", frame(1, 4, "scene set-up"));
  s.add("Odd, \"name\"", frame(2, 5));
  s.add("MainMenu", frame(3, 6, "capture"));
  s.add("MainMenu", frame(5, 2));
  return s;
}

TEST(FrameStatsTest, JsonHoldsTheTablesFiguresAndEveryFrame) {
  const FrameStats s = sample();
  json_error_t err;
  // doc owns the whole tree; the values fetched from it below are borrowed, so the one json_decref
  // frees them all.
  json_t* doc = json_loads(s.json().c_str(), 0, &err);
  ASSERT_NE(doc, nullptr) << err.text << "\n" << s.json();
  json_t* scenes = json_object_get(doc, "scenes");
  ASSERT_EQ(json_array_size(scenes), 2u);
  json_t* menu = json_array_get(scenes, 0);
  EXPECT_STREQ(json_string_value(json_object_get(menu, "name")), "MainMenu");
  EXPECT_EQ(json_integer_value(json_object_get(menu, "frames")), 3);
  json_t* update = json_object_get(menu, "update_ms");
  EXPECT_DOUBLE_EQ(json_number_value(json_object_get(update, "median")), 3.0);
  // MainMenu's updates are 1, 3 and 5 ms. With so few samples p99 is the largest one itself, not a
  // value between 3 and 5.
  EXPECT_DOUBLE_EQ(json_number_value(json_object_get(update, "p99")), 5.0);
  // The longest frame is the capture (3 + 6 + 1 ms).
  EXPECT_DOUBLE_EQ(json_number_value(json_object_get(menu, "longest_ms")), 10.0);
  EXPECT_STREQ(json_string_value(json_object_get(menu, "longest_cause")), "capture");
  json_t* list = json_object_get(menu, "frame_list");
  json_t* draws = json_object_get(list, "draw_ms");
  ASSERT_EQ(json_array_size(draws), 3u);
  EXPECT_DOUBLE_EQ(json_number_value(json_array_get(draws, 2)), 2.0);
  json_t* causes = json_object_get(list, "cause");
  EXPECT_STREQ(json_string_value(json_array_get(causes, 0)), "scene set-up");
  // A frame without a cause is null here, not an empty string; the CSV leaves the field empty.
  EXPECT_TRUE(json_is_null(json_array_get(causes, 2)));
  json_t* odd = json_array_get(scenes, 1);
  EXPECT_STREQ(json_string_value(json_object_get(odd, "name")), "Odd, \"name\"");
  EXPECT_TRUE(json_is_null(json_object_get(odd, "longest_cause")));
  json_decref(doc);

  json_t* empty = json_loads(FrameStats().json().c_str(), 0, &err);
  ASSERT_NE(empty, nullptr) << err.text;
  EXPECT_EQ(json_array_size(json_object_get(empty, "scenes")), 0u);
  json_decref(empty);
}

TEST(FrameStatsTest, CsvIsOneRowAFrameInTheOrderTheyCame) {
  // The second scene's name holds a comma and quotes, so the field is wrapped in quotes and its
  // inner ones are doubled.
  EXPECT_EQ(sample().csv(),
            "frame,scene,update_ms,draw_ms,gpu_ms,cpu_ms,cause\n"
            "0,MainMenu,1.000,4.000,1.000,2.000,scene set-up\n"
            "1,\"Odd, \"\"name\"\"\",2.000,5.000,1.000,2.000,\n"
            "2,MainMenu,3.000,6.000,1.000,2.000,capture\n"
            "3,MainMenu,5.000,2.000,1.000,2.000,\n");
}

TEST(FrameStatsTest, TheFilesNameChoosesItsFormat) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("gd-frame-stats-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const FrameStats s = sample();
  struct Case {
    const char* name;
    std::string expected;
  };
  // Only the last extension counts, in capitals or not: stats.json.txt gets the table, as does a
  // name with no extension.
  const Case cases[] = {{"stats.txt", s.table()}, {"stats", s.table()}, {"stats.json", s.json()},
                        {"STATS.JSON", s.json()}, {"stats.csv", s.csv()}, {"stats.json.txt", s.table()}};
  for (const Case& c : cases) {
    ASSERT_TRUE(s.write((dir / c.name).string())) << c.name;
    std::ifstream in(dir / c.name);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), c.expected) << c.name;
  }
  // A missing folder is not created; write returns false.
  EXPECT_FALSE(s.write((dir / "no-such-folder" / "stats.json").string()));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gd
