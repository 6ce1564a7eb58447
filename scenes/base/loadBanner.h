#pragma once
// loadBanner: the first base of every scene layer. It makes room for the advertising banner
// at the top of the screen: once the banner's height is known ("scaleY" and "adData", stored
// by the banner-height report), a layer is squashed vertically from the bottom edge so the
// band of the banner's height stays free; before that, a banner is asked for (when banners
// are allowed). Main thread only.

#include "bridge/bridge_message.h"
#include "engine/base/ref.h"
#include "engine/scene/scene.h"

class loadBanner : public gd::Layer {
 public:
  loadBanner();
  ~loadBanner() override;
  const char* typeName() const override { return "loadBanner"; }
  // setScale() below is the banner request; the node's own scale setters stay reachable.
  using gd::Layer::setScale;

  /// Squashes `layer` below the banner when its height is known (anchor (0, 0), vertical
  /// scale 1 - banner / device height, and "showAd" sent); otherwise, when banners are
  /// allowed, remembers `layer` and requests a banner; otherwise does nothing.
  void setSceneScale(gd::Node* layer);
  /// Requests a banner for `layer` while the height is unknown, else setSceneScale(layer).
  void loadBannerAd(gd::Node* layer);
  /// Requests a banner for the banner layer: sends "loadAdMobBanner" and registers
  /// "returnFromBanner" (group "bannerSel") on the banner layer.
  void setScale();
  /// Sets the layer's vertical scale back to 1.0.
  void stretchBack(gd::Node* layer);
  /// The selector of the banner reply; the reply itself is taken by the banner-height
  /// report inside the bridge, so this does nothing.
  void returnFromBanner(gd::Node* sender, const gd::BridgeParams& params);

  /// The layer last handed to the banner request; null before one (or once it is gone).
  gd::Node* bannerLayer() const { return bannerLayer_.get(); }

 protected:
  gd::WeakRef<gd::Node> bannerLayer_;
};
