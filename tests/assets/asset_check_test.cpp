// The asset check: every name that tests/assets/required.txt lists (scene files with their
// nodes, bones and animations; pictures, particle files, shaders and sounds) must be in the
// built asset tree, found through the game's search paths; and every scene file of the tree
// must find the pictures, particle files, embedded files and track nodes it names. Each
// missing name is reported on its own line with the line of the list that asked for it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/particles/particle_config.h"
#include "engine/system/file_utils.h"
#include "engine/render/headless_context.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture_cache.h"
#include "engine/timeline/bone.h"
#include "engine/timeline/node_lookup.h"
#include "engine/timeline/scene_document.h"
#include "engine/timeline/scene_reader.h"

namespace gd {
namespace {

// The same six folders, in the same order, that the launch test expects the application to set.
// Keep the two lists in step, or this check looks names up differently from the game.
const char* const kSearchPaths[] = {"Armatures", "misc", "scenes", "sounds", "starsPop", "promotion"};

// One parsed line of a list. `scene` is empty on a line that stands by itself, the scene line
// included, and holds the scene's file name on the lines indented under it; the tests group by
// that.
struct Requirement {
  std::string file;  // the list's file name, for messages
  int line = 0;
  std::string kind;
  std::vector<std::string> args;
  std::string scene;  // for the lines indented under a scene
};

// The engine's log is captured for the length of a test, and what it says while a file loads is
// turned into failures, so a file that loads with complaints does not pass.
class AssetCheck : public ::testing::Test {
 protected:
  // The context lives until the process ends: tearing it down unloads the GL driver, and the
  // leak checker can then no longer tell the driver's own leftovers from ours.
  static void SetUpTestSuite() {
    // The null test keeps a repeated run of the suite in the same process from making a second
    // context. release() gives up ownership, so no destructor ever runs on it; if creation fails
    // it yields null, which SetUp reports.
    if (!context_) context_ = HeadlessContext::create({64, 64}).release();
  }
  static void TearDownTestSuite() {
    // The context is never destroyed, so what the suite cached in it has to be dropped by hand
    // while it still exists.
    TextureCache::shared().removeAllTextures();
    ShaderProgram::releaseStandardPrograms();
  }

  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so the tests themselves need not look
    // at the context.
    ASSERT_NE(context_, nullptr) << "no EGL surfaceless context (Mesa needed)";
    ASSERT_TRUE(context_->makeCurrent());
    auto& fu = FileUtils::shared();
    fu.reset();
    fu.setDefaultRoot(GLOWDAY_ASSET_DIR);
    for (const char* p : kSearchPaths) fu.addSearchPath(p);
    setLogToStderr(false);
    // The sink holds a pointer to this fixture, which is why TearDown must take it out before the
    // fixture is destroyed.
    setLogSink([this](LogLevel, const std::string& line) { logged_.push_back(line); });
  }
  void TearDown() override {
    setLogSink({});
    setLogToStderr(true);
    FileUtils::shared().reset();
  }

  /// Log lines written since the last call.
  std::vector<std::string> takeLog() { return std::exchange(logged_, {}); }

  // The failure is not fatal, so one run goes on and names everything that is missing.
  void missing(const std::string& where, const std::string& what) { ADD_FAILURE() << where << ": " << what; }

  bool exists(const std::string& file) { return FileUtils::shared().isFileExist(file); }

  // A file that cannot be read and an empty one both give an empty string; the callers count
  // either as missing.
  std::string read(const std::string& file) {
    auto data = FileUtils::shared().getDataFromFile(file);
    return data ? *data : std::string();
  }

  // The lists: tests/assets/required.txt, then every tests/assets/required/*.txt in name
  // order (one a level, so that levels can be added side by side).
  static std::vector<Requirement> readList(std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(GLOWDAY_SOURCE_DIR) / "tests/assets";
    std::vector<fs::path> lists{dir / "required.txt"};
    std::vector<fs::path> more;
    // The folder may be absent: directory_iterator would throw on it without this test.
    if (fs::is_directory(dir / "required"))
      for (const auto& e : fs::directory_iterator(dir / "required"))
        if (e.path().extension() == ".txt") more.push_back(e.path());
    // Directory iteration has no defined order; sorting keeps the order of the failures the same
    // on every machine.
    std::sort(more.begin(), more.end());
    lists.insert(lists.end(), more.begin(), more.end());
    std::vector<Requirement> out;
    for (const fs::path& list : lists) readOne(list, errors, out);
    return out;
  }

  // Appends the good lines of one list to `out`. A line it cannot use adds a message to `errors`
  // and is skipped, so one mistake does not hide the requirements after it.
  static void readOne(const std::filesystem::path& list, std::vector<std::string>& errors,
                      std::vector<Requirement>& out) {
    const std::string name = list.filename().string();
    std::ifstream in(list);
    if (!in) {
      errors.push_back(list.string() + " cannot be read");
      return;
    }
    std::string text, scene;
    for (int number = 1; std::getline(in, text); ++number) {
      // Taken before the text is split, since reading words with >> skips the leading blanks that
      // tell an item from a line of its own.
      bool indented = !text.empty() && (text[0] == ' ' || text[0] == '\t');
      // A '#' anywhere starts a remark, so a listed name cannot contain one.
      if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
      std::istringstream words(text);
      Requirement r;
      r.file = name;
      r.line = number;
      // Blank and remark-only lines end here without touching `scene`, so they may stand between a
      // scene line and its items.
      if (!(words >> r.kind)) continue;
      for (std::string w; words >> w;) r.args.push_back(w);
      // A file name may hold blanks ("when-style-or-colour-done (1).mp3"): for the kinds that
      // take one file, the rest of the line is the name.
      if (r.args.size() > 1 &&
          (r.kind == "picture" || r.kind == "sound" || r.kind == "particle" || r.kind == "scene")) {
        // The words are put back together with one blank each, so a name with two blanks in a row
        // cannot be listed: "a  b.mp3" would become "a b.mp3".
        std::string joined = r.args[0];
        for (size_t i = 1; i < r.args.size(); ++i) joined += " " + r.args[i];
        r.args = {joined};
      }
      // Each kind with the fewest arguments it needs. Further ones are kept: for "program" and
      // "fragment" they are the uniforms the shader must have.
      static const std::pair<const char*, size_t> kinds[] = {
          {"scene", 1},   {"node", 1},     {"find", 1},    {"bone", 1},     {"anim", 1}, {"runs-on", 2},
          {"picture", 1}, {"particle", 1}, {"program", 2}, {"fragment", 1}, {"sound", 1}};
      bool known = false, enough = false;
      for (const auto& [k, n] : kinds)
        if (r.kind == k) known = true, enough = r.args.size() >= n;
      bool sceneItem =
          r.kind == "node" || r.kind == "find" || r.kind == "bone" || r.kind == "anim" || r.kind == "runs-on";
      std::string where = name + ":" + std::to_string(number);
      if (!known || !enough) {
        errors.push_back(where + ": cannot read \"" + text + "\"");
        continue;
      }
      // Items must be indented and have a scene open above them; all other lines must start at the
      // margin. An indented "picture" is refused, and so is an indented "node" that follows a
      // picture line, because the picture closed the scene.
      if (sceneItem != indented || (sceneItem && scene.empty())) {
        errors.push_back(where + ": \"" + r.kind + "\" lines " + (sceneItem ? "are" : "are not") +
                         " indented under a scene line");
        continue;
      }
      // A line of its own ends the scene before it; a scene line then opens its own. The order of
      // these three steps keeps `r.scene` empty on the scene line itself.
      if (!sceneItem) scene.clear();
      if (r.kind == "scene") scene = r.args[0];
      if (sceneItem) r.scene = scene;
      out.push_back(std::move(r));
    }
  }

  // Loads the scene file's node tree and timeline, then looks each item up in one or the other.
  // Failures in loading are reported at `where`, the scene's line, and failures of an item at the
  // item's own line.
  void checkScene(const std::string& where, const std::string& file, const std::vector<Requirement>& items) {
    RefPtr<Node> root = SceneReader::createNode(file);
    RefPtr<Timeline> timeline = root ? SceneReader::createTimeline(file) : nullptr;
    // Reported before the null test below, so that the reasons for a failed load are not lost with
    // the early return.
    for (const auto& line : takeLog()) missing(where, "scene file " + file + ": " + line);
    if (!root || !timeline) {
      missing(where, "scene file " + file + " does not load");
      return;
    }
    for (const auto& r : items) {
      const std::string at = r.file + ":" + std::to_string(r.line) + ": " + file;
      // There is at least one argument here, because readOne refuses a line with fewer than its
      // kind needs.
      const std::string& name = r.args[0];
      if (r.kind == "node" && !root->getChildByPath(name)) missing(at, "no node at '" + name + "'");
      if (r.kind == "find" && !findNode(root.get(), name)) missing(at, "no node named '" + name + "'");
      if (r.kind == "bone" && !findBone(root.get(), name)) missing(at, "no bone named '" + name + "'");
      if (r.kind == "anim" && !timeline->hasAnimation(name)) missing(at, "no animation '" + name + "'");
      // For an animation that is played on a node of another file: the first argument is that
      // file, the second the path of the node in it. The tracks must then find their nodes below
      // that node, not in this scene's own tree.
      if (r.kind == "runs-on") {
        RefPtr<Node> host = SceneReader::createNode(name);
        Node* on = host ? host->getChildByPath(r.args[1]) : nullptr;
        takeLog();  // the host file is checked on its own lines
        if (!on) {
          missing(at, "no node '" + r.args[1] + "' in " + name + " to run on");
          continue;
        }
        for (const auto& path : timeline->unresolvedPaths(on))
          missing(at, "run on " + name + " '" + r.args[1] + "': no node '" + path + "' for a track");
      }
    }
  }

  // Checks one line that stands by itself by loading the file the way its kind requires. A kind
  // without a branch here would pass unchecked apart from the log, so a new entry in readOne's
  // table needs one too.
  void checkFile(const Requirement& r) {
    const std::string where = r.file + ":" + std::to_string(r.line);
    const std::string& file = r.args[0];
    if (r.kind == "picture") {
      if (!TextureCache::shared().addImage(file))
        missing(where, "picture " + file + " is missing or not a picture");
    } else if (r.kind == "particle") {
      // For a missing file the text is empty, and the test below fails on that whatever the parser
      // makes of it.
      std::string xml = read(file);
      auto parsed = parseParticleConfig(xml);
      if (xml.empty() || !parsed.config) {
        missing(where, "particle file " + file + " is missing or does not parse: " + parsed.error);
      } else {
        // Bad keys do not keep the file from parsing, so they are reported one by one here.
        for (const auto& key : parsed.badKeys) missing(where, "particle file " + file + ": bad key " + key);
        if (!parsed.config->textureImageData.empty() && !decodeEmbeddedImage(parsed.config->textureImageData))
          missing(where, "particle file " + file + ": the embedded picture does not decode");
      }
    } else if (r.kind == "program" || r.kind == "fragment") {
      // A "program" names both of its files; a "fragment" names one, which is built with a
      // standard program's other half.
      RefPtr<ShaderProgram> p = r.kind == "program"
                                    ? ShaderProgram::createWithFiles(r.args[0], r.args[1])
                                    : ShaderProgram::createWithFragmentFile(
                                          r.args[0], ShaderProgram::Standard::PositionTextureColorNoMVP);
      if (!p) {
        missing(where, "shader " + file + " does not build");
      } else {
        // The uniforms start after the file names: at index 2 for a program, at 1 for a fragment.
        for (size_t i = r.kind == "program" ? 2 : 1; i < r.args.size(); ++i)
          if (!p->hasUniform(r.args[i])) missing(where, "shader " + file + " has no uniform " + r.args[i]);
      }
    } else if (r.kind == "sound") {
      std::string bytes = read(file);
      // Either an ID3 tag or an MPEG frame header, which opens with eleven set bits: FF, then a
      // byte whose top three bits are set. FF FB passes, as FB & E0 = E0. The casts matter where
      // char is signed: there the byte FF would be -1 and never equal 0xFF.
      bool mp3 = bytes.rfind("ID3", 0) == 0 ||
                 (bytes.size() > 2 && uint8_t(bytes[0]) == 0xFF && (uint8_t(bytes[1]) & 0xE0) == 0xE0);
      if (!mp3) missing(where, "sound " + file + " is missing or not an MP3");
    }
    // Anything logged counts as a failure even if the load succeeded, and taking it here keeps it
    // from being blamed on the next line of the list.
    for (const auto& line : takeLog()) missing(where, file + ": " + line);
  }

  static HeadlessContext* context_;
  std::vector<std::string> logged_;
};

HeadlessContext* AssetCheck::context_ = nullptr;

TEST_F(AssetCheck, EveryRequiredNameIsInTheBuiltTree) {
  std::vector<std::string> errors;
  auto list = readList(errors);
  for (const auto& e : errors) ADD_FAILURE() << e;
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(list.empty());
  for (size_t i = 0; i < list.size(); ++i) {
    const Requirement& r = list[i];
    if (r.kind == "scene") {
      std::vector<Requirement> items;
      // The items are the unbroken run after the scene line. It ends at the next line of its own,
      // whose `scene` is empty, so a scene listed twice keeps its two groups apart.
      for (size_t j = i + 1; j < list.size() && !list[j].scene.empty() && list[j].scene == r.args[0]; ++j)
        items.push_back(list[j]);
      checkScene(r.file + ":" + std::to_string(r.line), r.args[0], items);
    } else if (r.scene.empty()) {
      // Indented items are passed over here, having been checked along with their scene line.
      checkFile(r);
    }
  }
}

// Works from the asset tree instead of the lists, so a scene file that no list mentions is checked
// as well.
TEST_F(AssetCheck, EveryBuiltSceneFileFindsWhatItNames) {
  int scenes = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(GLOWDAY_ASSET_DIR)) {
    if (entry.path().extension() != ".csb") continue;
    ++scenes;
    // The full path is used for loading and the path relative to the asset folder for messages.
    const std::string file = entry.path().string();
    const std::string where = std::filesystem::relative(entry.path(), GLOWDAY_ASSET_DIR).string();
    auto doc = SceneDocument::load(file);
    if (!doc) {
      for (const auto& line : takeLog()) missing(where, line);
      continue;
    }
    auto deps = doc->dependencies();
    for (const auto& p : deps.pictures)
      if (!TextureCache::shared().addImage(p)) missing(where, "picture " + p + " is missing");
    for (const auto& p : deps.particles)
      if (!exists(p)) missing(where, "particle file " + p + " is missing");
    for (const auto& f : deps.files)
      if (!exists(f)) missing(where, "embedded scene file " + f + " is missing");
    takeLog();  // the lines above already name what is missing
    RefPtr<Node> root = SceneReader::createNode(*doc, where);
    RefPtr<Timeline> timeline = SceneReader::createTimeline(*doc, where);
    // Here the tracks are matched against the file's own tree; "runs-on" lines cover timelines
    // meant for another one.
    for (const auto& path : timeline->unresolvedPaths(root.get()))
      missing(where, "a track names no node '" + path + "' in the file's own tree");
    // The log was emptied before the tree and timeline were built, so these lines come from
    // building them.
    for (const auto& line : takeLog()) missing(where, line);
  }
  // A wrong or empty asset folder would otherwise pass with no file looked at.
  EXPECT_GT(scenes, 0) << "no scene files in " << GLOWDAY_ASSET_DIR;
}

}  // namespace
}  // namespace gd
