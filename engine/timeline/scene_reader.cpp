/*
 * Builds node trees from scene documents and wraps their timelines for playing. For a tree, a
 * TreeBuilder makes two passes: gatherPictures() reads the embedded files and collects pictures to
 * preload together, then build() makes, sets up and links the nodes from what was read. Embedding
 * recurses through build(), make() and embed(), while files_ holds the chain of open files, which
 * stops cycles and names the right file in log lines.
 */
#include "engine/timeline/scene_reader.h"

#include "engine/render/texture_cache.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/timeline/bone.h"

namespace gd {

namespace {

constexpr std::string_view kLog = "timeline";

class TreeBuilder {
 public:
  explicit TreeBuilder(std::string file) { files_.push_back(std::move(file)); }

  /// Adds to `pictures` those of `doc` and of every file it embeds, reading each embedded
  /// file once; build() then uses what was read here.
  void gatherPictures(const SceneDocument& doc, std::vector<std::string>& pictures, int depth = 1) {
    const SceneDocument::Dependencies deps = doc.dependencies();
    for (const std::string& p : deps.pictures)
      if (std::find(pictures.begin(), pictures.end(), p) == pictures.end()) pictures.push_back(p);
    // The outer document has depth 1, just as files_ has one entry when build() starts, so this
    // bound matches the one in embed().
    if (depth > config::kSceneMaxEmbedDepth) return;
    for (const std::string& f : deps.files) {
      // The entry is made before the recursion below, so files that embed each other end here.
      if (f.empty() || f == files_.front() || embedded_.count(f)) continue;
      // A failed read is stored too, as nullopt, so embed() does not try it again. The recursion
      // may add entries while it uses this one, because std::map does not move its elements.
      auto [it, added] = embedded_.emplace(f, SceneDocument::load(f));
      if (it->second) gatherPictures(*it->second, pictures, depth + 1);
    }
  }

  /// `parentPath`: the parent's path from the file's root ("" for the root's children), or
  /// null for the root itself.
  RefPtr<Node> build(const NodeDesc& d, const std::string* parentPath) {
    const std::string path = !parentPath ? "" : parentPath->empty() ? d.name : *parentPath + "/" + d.name;
    RefPtr<Node> node = make(d, parentPath ? path : d.name);
    // For a file node this runs on the embedded root, whose own values were applied inside
    // embed(). The embedding node's values therefore win, and its children come after those of the
    // file.
    apply(*node, d, parentPath ? path : d.name);
    for (const auto& c : d.children) node->addChild(build(c, &path).get());
    return node;
  }

 private:
  void warn(const std::string& path, const std::string& what) const {
    logWarn(kLog, files_.back() + ": node '" + path + "': " + what);
  }

  RefPtr<Node> make(const NodeDesc& d, const std::string& path) {
    switch (d.kind) {
      case NodeKind::Node:
        return Node::create();
      case NodeKind::Sprite: {
        if (d.picture.empty()) return Sprite::createEmpty();
        RefPtr<Sprite> s = d.rect ? Sprite::create(d.picture, *d.rect) : Sprite::create(d.picture);
        if (s) return s;
        warn(path, "picture '" + d.picture + "' cannot be loaded; the sprite draws nothing");
        return Sprite::createEmpty();
      }
      case NodeKind::Bone: {
        if (d.picture.empty()) return Bone::create();
        RefPtr<Bone> b = d.rect ? Bone::create(d.picture, *d.rect) : Bone::create(d.picture);
        // A bone comes back even when its picture fails, so the missing texture is the sign to
        // test, not a null pointer as for sprites.
        if (!b->texture()) warn(path, "picture '" + d.picture + "' cannot be loaded; the bone draws nothing");
        return b;
      }
      case NodeKind::Particle: {
        // create() logs a file it cannot use and gives an empty system.
        RefPtr<ParticleSystem> p = ParticleSystem::create(d.plist);
        if (d.active.has_value() && !*d.active) p->stopSystem();
        return p;
      }
      case NodeKind::File:
        return embed(d, path);
    }
    return Node::create();
  }

  // A refusal gives a plain Node, so the embedding node's name, placement and children still have
  // something to go on.
  RefPtr<Node> embed(const NodeDesc& d, const std::string& path) {
    if (d.file.empty()) return Node::create();
    if (std::find(files_.begin(), files_.end(), d.file) != files_.end()) {
      warn(path, "'" + d.file + "' embeds itself; left empty");
      return Node::create();
    }
    // With a limit of 2 the outer file may embed A and A may embed B, but what B embeds is left
    // empty.
    if (static_cast<int>(files_.size()) > config::kSceneMaxEmbedDepth) {
      warn(path,
           "files embedded deeper than " + std::to_string(config::kSceneMaxEmbedDepth) + "; left empty");
      return Node::create();
    }
    auto read = embedded_.find(d.file);
    std::optional<SceneDocument> loaded;
    // The map can lack a file: one first met at the depth limit is stored without reading what it
    // embeds, yet the same file used higher up needs that.
    if (read == embedded_.end()) loaded = SceneDocument::load(d.file);
    const std::optional<SceneDocument>& doc = read == embedded_.end() ? loaded : read->second;
    if (!doc) {
      warn(path, "embedded file '" + d.file + "' cannot be read; left empty");
      return Node::create();
    }
    // Pushed after the checks, so their log lines name the embedding file, and popped after
    // build(), so a sibling can embed the same file again.
    files_.push_back(d.file);
    RefPtr<Node> root = build(doc->root, nullptr);
    files_.pop_back();
    return root;
  }

  void apply(Node& n, const NodeDesc& d, const std::string& path) {
    // An unnamed file node keeps the name of the embedded root; other kinds take even an empty
    // name.
    if (!d.name.empty() || d.kind != NodeKind::File) n.setName(d.name);
    if (d.anchor) n.setAnchorPoint(*d.anchor);
    if (d.size) {
      // The made node is tested, not d.kind, since a file node may have a sprite as its root. A
      // sprite without a texture takes the written size.
      auto* s = dynamic_cast<Sprite*>(&n);
      if (s && s->texture())
        warn(path, "\"size\" is ignored: the picture sets the size of a sprite");
      else
        n.setContentSize(*d.size);
    }
    if (d.position) n.setPosition(*d.position);
    if (d.scale) n.setScale(d.scale->x, d.scale->y);
    if (d.rotation) n.setRotation(*d.rotation);
    if (d.opacity) n.setOpacity(*d.opacity);
    if (d.color) n.setColor(*d.color);
    if (d.visible) n.setVisible(*d.visible);
    if (d.z) n.setLocalZOrder(*d.z);
    if (d.globalZ) n.setGlobalZOrder(*d.globalZ);
    if (d.tag) n.setTag(*d.tag);
  }

  std::vector<std::string> files_;  // the chain of files being read, outermost first
  std::map<std::string, std::optional<SceneDocument>> embedded_;  // read by gatherPictures
};

}  // namespace

RefPtr<Node> SceneReader::createNode(const std::string& file) {
  auto doc = SceneDocument::load(file);
  if (!doc) return nullptr;
  return createNode(*doc, file);
}

RefPtr<Timeline> SceneReader::createTimeline(const std::string& file) {
  auto doc = SceneDocument::load(file);
  if (!doc) return nullptr;
  return createTimeline(*doc, file);
}

RefPtr<Node> SceneReader::createNode(const SceneDocument& doc, const std::string& fileName) {
  TreeBuilder builder(fileName);
  std::vector<std::string> pictures;
  builder.gatherPictures(doc, pictures);
  TextureCache::shared().preload(pictures);  // the embedded files' too, decoded side by side
  return builder.build(doc.root, nullptr);
}

RefPtr<Timeline> SceneReader::createTimeline(const SceneDocument& doc, const std::string& fileName) {
  // The data is copied, so doc may go away while the timeline plays.
  return Timeline::create(std::make_shared<const TimelineData>(doc.timeline), fileName);
}

}  // namespace gd
