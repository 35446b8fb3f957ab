#pragma once
// The demo's pictures, painted in code on first use (flat colours, round shapes, a dark
// outline) and kept in the texture cache under their names, so sprites and menu items
// load them by name like any image file.

#include <string>
#include <vector>

namespace eng {
class Sprite;
class Texture2D;
}  // namespace eng

namespace demo {

/// Names of the pictures: "demo-sun.png", "demo-balloon.png", "demo-star.png",
/// "demo-duck.png", "demo-ball.png", "demo-tile.png", "demo-button.png",
/// "demo-button-down.png", "demo-cloud.png".
const std::vector<std::string>& artNames();

/// Paints every demo picture not yet in the texture cache. NOTE: the cache drops pictures
/// no node shows at each scene change, so a picture loaded by name later (not through
/// `artSprite`) must be registered again first.
void registerArt();

/// The picture's texture, painting it if needed; nullptr for an unknown name.
eng::Texture2D* artTexture(const std::string& name);
/// A sprite showing the picture (painted now if the cache let it go).
eng::Sprite* artSprite(const std::string& name);

}  // namespace demo
