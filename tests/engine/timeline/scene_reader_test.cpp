// Reading scene files: refusing what is not one, leaving out faulty pieces with a log line,
// node properties, and files embedded in files (with their timelines run on the embedding
// node). Plain nodes only, so no GL context is needed.

#include "engine/timeline/scene_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/timeline/bone.h"
#include "engine/timeline/node_lookup.h"
#include "engine/timeline/scene_document.h"
#include "tests/support/common.h"
#include "timeline_test_support.h"

namespace gd {
namespace {

// Feeds small scene texts to the parser and the reader and checks the descriptions, node trees and
// log lines that result. This helper adds the header the parser asks for, so a test spells out
// just the root and, if it needs one, the timeline. SceneDocument::parse() turns text into a
// description, and SceneReader makes nodes or a timeline from that. The tests on embedded files go
// by file name instead, with the shared FileUtils pointed at a scratch folder. A log capture shows
// which faults were reported and that nothing else was.
std::string doc(const std::string& root, const std::string& timeline = "{}") {
  return R"({"format": "glowday-csb", "version": 1, "root": )" + root + R"(, "timeline": )" + timeline + "}";
}

TEST(SceneDocument, RefusesTextThatIsNotASceneFileOfAKnownVersion) {
  // Each text is paired with a part of the log line it must give. The last one repeats a key with
  // the same value, and even that is refused.
  const std::pair<std::string, std::string> cases[] = {
      {"{\"format\": ", "not a scene file: line 1"},
      {"[1, 2]", "the document is not an object"},
      {R"({"format": "other", "version": 1, "root": {}})", "\"format\" is not \"glowday-csb\""},
      {R"({"format": "glowday-csb", "root": {}})", "no \"version\""},
      {R"({"format": "glowday-csb", "version": 2, "root": {}})", "version 2 is newer than this reader (1)"},
      {R"({"format": "glowday-csb", "version": 1})", "no \"root\" node"},
      {R"({"format": "glowday-csb", "version": 1, "version": 1, "root": {}})", "not a scene file"},
  };
  for (const auto& [text, message] : cases) {
    // A fresh capture for each text, so the count of one line below belongs to this text alone.
    test::LogCapture capture;
    EXPECT_FALSE(SceneDocument::parse(text, "bad.csb")) << text;
    ASSERT_EQ(capture.lines().size(), 1u) << text;
    // The line must also name the file, which the parser knows only from its second argument.
    EXPECT_NE(capture.lines()[0].find("bad.csb: "), std::string::npos) << capture.lines()[0];
    EXPECT_NE(capture.lines()[0].find(message), std::string::npos) << capture.lines()[0];
  }
}

// Packs many faults into one document to show that a fault costs the piece it is in and not its
// neighbours. Node a loses its type, opacity and position but keeps its scale, and b loses its
// colour but keeps its rotation.
TEST(SceneDocument, FaultyPiecesAreLoggedAndLeftOutWhileTheRestIsRead) {
  test::LogCapture capture;
  auto d = SceneDocument::parse(
      doc(R"({"name": "r", "children": [
            {"name": "a", "type": "wheel", "opacity": 300, "position": [1, "x"], "scale": [2, 3]},
            {"name": "b", "color": [1, 2], "rotation": 30}]})",
          R"({"animations": [{"name": "ok", "start": 0, "end": 10}, {"name": "bad", "start": 9, "end": 3},
                             {"name": "ok", "start": 1, "end": 2}],
              "tracks": [{"path": "a", "property": "wobble", "keys": [[0, 1]]},
                         {"path": "a", "property": "opacity", "keys": [[0, 10], [5, "x"], [10, 20, "zigzag"]]},
                         {"path": "b", "property": "rotation", "keys": [[20, 2], [10, 1], [20, 3]]}]})"),
      "faulty.csb");
  ASSERT_TRUE(d);
  ASSERT_EQ(d->root.children.size(), 2u);
  const NodeDesc& a = d->root.children[0];
  // The unknown type "wheel" does not remove the node; it is read as a plain one.
  EXPECT_EQ(a.kind, NodeKind::Node);
  // 300 is not clipped to 255. The property stays unset, as if it had not been written.
  EXPECT_FALSE(a.opacity);
  EXPECT_FALSE(a.position);
  EXPECT_EQ(*a.scale, Vec2(2, 3));
  EXPECT_FALSE(d->root.children[1].color);
  EXPECT_EQ(*d->root.children[1].rotation, 30);

  // "bad" ends before it starts and is dropped. Of the two called "ok" the first stands, so the
  // end is 10 and not 2.
  ASSERT_EQ(d->timeline.animations.size(), 1u);
  EXPECT_EQ(d->timeline.animations[0].end, 10);
  // The "wobble" track is gone, so the opacity track has moved up to index 0.
  ASSERT_EQ(d->timeline.tracks.size(), 2u);
  const Track& opacity = d->timeline.tracks[0];
  ASSERT_EQ(opacity.keys.size(), 2u);  // the bad value is left out, the bad easing read as linear
  EXPECT_FALSE(opacity.keys[1].ease.constant);
  EXPECT_EQ(opacity.keys[1].ease.curve, EaseCurve::Linear);
  const Track& rotation = d->timeline.tracks[1];  // sorted; on one frame the later key wins
  ASSERT_EQ(rotation.keys.size(), 2u);
  EXPECT_EQ(rotation.keys[0].frame, 10);
  // The file gives frames 20, 10, 20 with the values 2, 1, 3. Sorted, that leaves 1 at frame 10
  // and 3 at frame 20.
  EXPECT_EQ(std::get<float>(rotation.keys[1].value), 3);
  // The document states no duration. The last key, at frame 20, lies beyond the end of "ok" at 10
  // and sets it.
  EXPECT_EQ(d->timeline.duration, 20);

  for (const char* part :
       {"node 'a': unknown type \"wheel\"", "node 'a': opacity outside 0..255",
        "node 'a': \"position\" is not a pair", "node 'b': \"color\" is not", "animation 'bad'",
        "animation 'ok': declared twice", "track 'a': unknown property \"wobble\"",
        "track 'a' opacity: key at frame 5 has a bad value",
        "track 'a' opacity: key at frame 10 has an unknown easing"})
    EXPECT_EQ(capture.count({std::string("faulty.csb: ") + part}), 1u) << part;
  // As many lines as the list above has parts, so no fault was reported twice and nothing else was
  // logged.
  EXPECT_EQ(capture.lines().size(), 9u);
}

TEST(SceneDocument, ListsThePicturesParticlesAndFilesItNames) {
  auto d = SceneDocument::parse(
      doc(R"({"name": "r", "children": [
            {"name": "s", "type": "sprite", "picture": "p/a.png"},
            {"name": "b", "type": "bone", "picture": "p/b.png", "children": [{"name": "s2", "type": "sprite", "picture": "p/a.png"}]},
            {"name": "f", "type": "particle", "plist": "particles/x.plist"},
            {"name": "g", "type": "file", "file": "other.csb"}]})",
          R"({"tracks": [{"path": "s", "property": "picture", "keys": [[0, "p/a.png"], [5, "p/c.png"]]}]})"),
      "deps.csb");
  ASSERT_TRUE(d);
  auto deps = d->dependencies();
  // p/a.png is named by two sprites and by a key but listed once. p/c.png appears in a track's key
  // alone and is found there as well.
  EXPECT_EQ(deps.pictures, (std::vector<std::string>{"p/a.png", "p/b.png", "p/c.png"}));
  EXPECT_EQ(deps.particles, std::vector<std::string>{"particles/x.plist"});
  EXPECT_EQ(deps.files, std::vector<std::string>{"other.csb"});
}

// Gives one node a value other than the default for each property and reads them all back. Its
// sibling writes little, to show a default.
TEST(SceneReader, NodesTakeTheWrittenPropertiesAndOrder) {
  auto d = SceneDocument::parse(doc(R"({"name": "r", "size": [960, 640], "children": [
      {"name": "late", "z": 3, "position": [10, 20], "anchor": [0.5, 1], "size": [30, 40], "scale": [2, 0.5],
       "rotation": 45, "opacity": 128, "color": [10, 20, 30], "visible": false, "globalZ": 7, "tag": 12},
      {"name": "early", "z": -1}]})"),
                                "props.csb");
  ASSERT_TRUE(d);
  auto root = SceneReader::createNode(*d, "props.csb");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name(), "r");
  EXPECT_EQ(root->contentSize(), Size(960, 640));
  Node* n = root->getChildByName("late");
  ASSERT_TRUE(n);
  EXPECT_EQ(n->position(), Vec2(10, 20));
  EXPECT_EQ(n->anchorPoint(), Vec2(0.5f, 1));
  EXPECT_EQ(n->contentSize(), Size(30, 40));
  EXPECT_EQ(n->scaleX(), 2);
  EXPECT_EQ(n->scaleY(), 0.5f);
  EXPECT_EQ(n->rotation(), 45);
  EXPECT_EQ(n->opacity(), 128);
  EXPECT_EQ(n->color(), (Color3B{10, 20, 30}));
  EXPECT_FALSE(n->isVisible());
  EXPECT_EQ(n->localZOrder(), 3);
  EXPECT_EQ(n->globalZOrder(), 7);
  EXPECT_EQ(n->tag(), 12);
  // The file lists "late" first. Sorting by z puts "early", at -1, before "late", at 3.
  root->sortAllChildren();
  EXPECT_EQ(root->children().front()->name(), "early");
  EXPECT_EQ(root->getChildByName("early")->anchorPoint(), Vec2(0, 0));  // plain-node default
}

TEST(NodeLookup, FindsNodesAnywhereAndByPath) {
  auto d = SceneDocument::parse(doc(R"({"name": "r", "children": [
      {"name": "x", "children": [{"name": "head", "children": [{"name": "eye"}]}]},
      {"name": "head", "type": "bone"}]})"),
                                "lookup.csb");
  auto root = SceneReader::createNode(*d, "lookup.csb");
  // Two nodes are called "head": a plain one under x, which has the eye, and a bone directly under
  // the root.
  Node* firstHead = root->getChildByPath("x/head");
  EXPECT_EQ(findNode(root.get(), "head"), firstHead);  // depth first
  EXPECT_EQ(findNode(root.get(), "r"), root.get());
  // The path need not begin at the root's children. The root's own child "head" has no eye, so the
  // search goes on to the head under x.
  EXPECT_EQ(findNodeByPath(root.get(), "head/eye"), firstHead->getChildByName("eye"));
  EXPECT_EQ(findNodeByPath(root.get(), "x/head/eye"), firstHead->getChildByName("eye"));
  // Finding the first part of a path is not enough; when the rest is missing from both heads the
  // result is null.
  EXPECT_EQ(findNodeByPath(root.get(), "head/nose"), nullptr);
  // The only bone named head is the second one.
  EXPECT_EQ(static_cast<Node*>(findBone(root.get(), "head")), root->children()[1].get());
  // A node named x exists but is not a bone, so the search for bones passes over it.
  EXPECT_EQ(findBone(root.get(), "x"), nullptr);
}

/// Scene files written into a scratch asset root.
class EmbeddedFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drops whatever an earlier test left in the shared file lookup before the scratch folder
    // becomes its root.
    FileUtils::shared().reset();
    FileUtils::shared().setDefaultRoot(dir_.string());
  }
  void TearDown() override {
    FileUtils::shared().reset();
  }
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before a
  // reader opens the file.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

  test::ScratchDir scratch_;
  // Must stay declared after scratch_: members are initialised in that order, and this one reads
  // the folder's path.
  std::filesystem::path dir_{scratch_.path()};
  test::LogCapture capture_;
};

TEST_F(EmbeddedFiles, AFileNodeIsTheEmbeddedRootRenamedAndPlacedAndRunsItsTimeline) {
  // The character's root has its own scale and opacity, so the test can tell values kept from the
  // embedded file from those written by the embedding node.
  write("character.csb", doc(R"({"name": "character", "scale": [3, 3], "opacity": 200, "children": [
                 {"name": "centreBone", "children": [{"name": "arm", "rotation": 5}]}]})",
                             R"({"animations": [{"name": "wave", "start": 0, "end": 30}],
                "tracks": [{"path": "centreBone/arm", "property": "rotation", "keys": [[0, 0], [30, 90]]}]})"));
  write("room.csb", doc(R"({"name": "room", "children": [
             {"name": "girl", "type": "file", "file": "character.csb", "position": [100, 50], "scale": [2, 2]},
             {"name": "boy", "type": "file", "file": "character.csb"}]})"));
  auto room = SceneReader::createNode("room.csb");
  ASSERT_TRUE(room);
  Node* girl = room->getChildByName("girl");
  ASSERT_TRUE(girl);
  EXPECT_EQ(girl->position(), Vec2(100, 50));
  EXPECT_EQ(girl->scaleX(), 2);     // written by the embedding node
  EXPECT_EQ(girl->opacity(), 200);  // kept from the embedded root
  Node* arm = girl->getChildByPath("centreBone/arm");
  ASSERT_TRUE(arm);
  EXPECT_EQ(arm->rotation(), 5);
  // This node writes no scale, so it keeps the 3 of the embedded root.
  EXPECT_EQ(room->getChildByName("boy")->scaleX(), 3);
  EXPECT_NE(room->getChildByPath("boy/centreBone/arm"), arm);  // each embedding is its own copy

  // Made from the character's file and run on the girl's node, since its path "centreBone/arm"
  // starts below the character's root.
  auto wave = SceneReader::createTimeline("character.csb");
  ASSERT_TRUE(wave);
  room->onEnter();
  girl->runAction(wave);
  ASSERT_TRUE(wave->play("wave", false));
  // 15 engine frames are 30 timeline frames, which is the last key, at 90 degrees.
  test::runFrames(15);
  EXPECT_FLOAT_EQ(arm->rotation(), 90);
  // The other copy of the character keeps the 5 degrees from the file, as the timeline runs on the
  // girl alone.
  EXPECT_EQ(room->getChildByPath("boy/centreBone/arm")->rotation(), 5);
  room->onExit();
  room->cleanup();
  EXPECT_TRUE(capture_.lines().empty()) << capture_.lines().front();
}

TEST_F(EmbeddedFiles, MissingAndSelfEmbeddingFilesLeaveEmptyNodesWithALogLine) {
  // A file that embeds itself would be read without end if the reader did not notice it.
  write("loop.csb",
        doc(R"({"name": "loop", "children": [{"name": "again", "type": "file", "file": "loop.csb"}]})"));
  write("outer.csb", doc(R"({"name": "outer", "children": [
             {"name": "gone", "type": "file", "file": "missing.csb", "position": [5, 6]},
             {"name": "l", "type": "file", "file": "loop.csb"}]})"));
  auto outer = SceneReader::createNode("outer.csb");
  ASSERT_TRUE(outer);
  Node* gone = outer->getChildByName("gone");
  ASSERT_TRUE(gone);
  // The embedding node's own properties are still applied, though there is nothing to embed.
  EXPECT_EQ(gone->position(), Vec2(5, 6));
  EXPECT_EQ(gone->childCount(), 0u);
  // The log line starts with the file that holds the faulty node, not with the one that could not
  // be read.
  EXPECT_EQ(capture_.count({"outer.csb: node 'gone': embedded file 'missing.csb' cannot be read"}), 1u);
  // "l" has become the root of loop.csb. The chain is cut at the first repeat, so "again" exists
  // but has no children.
  Node* again = outer->getChildByPath("l/again");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->childCount(), 0u);
  EXPECT_EQ(capture_.count({"loop.csb: node 'again': 'loop.csb' embeds itself"}), 1u);
}

TEST_F(EmbeddedFiles, AMissingFileGivesNullAndATimelineWithoutTracksIsEmpty) {
  EXPECT_FALSE(SceneReader::createNode("nothing.csb"));
  EXPECT_FALSE(SceneReader::createTimeline("nothing.csb"));
  // Written without doc(), which would put in an empty "timeline"; this file has none at all.
  write("plain.csb", R"({"format": "glowday-csb", "version": 1, "root": {"name": "p"}})");
  auto t = SceneReader::createTimeline("plain.csb");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->duration(), 0);
  // A timeline without animations still exists and can be asked to play; it answers false instead
  // of failing.
  EXPECT_FALSE(t->play("any", true));
}

}  // namespace
}  // namespace gd
