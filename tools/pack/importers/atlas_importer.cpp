/*
 * Packs the pictures named in an atlas file into one square texture and adds three assets: the
 * texture, a material that shows it, and a template that lists the sprites' rectangles. The
 * pictures are read and sorted, placed in ever larger squares until all fit, and then drawn with
 * their margins. Places count from the bottom left and lie inside the margin, which Compose and
 * DescribeSprite both rely on.
 */
#include <algorithm>

#include "engine/assets/bundle_file.hpp"
#include "engine/graphics/image.hpp"
#include "engine/widgets/base/widget_shaders.hpp"
#include "engine/widgets/images/shelf_packer.hpp"
#include "pack/importer.hpp"

namespace quillmoor::pack {
namespace {

using engine::Image;
using engine::ShelfPacker;

/// Each sprite's edge is repeated this far outwards, so that filtering does not pick up its neighbours.
constexpr int kMargin = 2;
// The side doubles from the smallest to the largest, so the texture's side is always a power of
// two.
constexpr int kSmallestSide = 32;
constexpr int kLargestSide = 4096;

struct Picture {
  std::string name;
  Image image;
  DataNode border;
  ShelfPacker::Place place;  ///< Of its bottom left pixel.
};

// An entry is either just the picture's file or a map with "file" and "border"; its key becomes
// the sprite's name.
Picture ReadPicture(const Source& source, const DataNode& entry) {
  if (entry.IsMap()) entry.AllowOnly({"file", "border"});
  const DataNode& file = entry.IsMap() ? entry.Require("file") : entry;
  std::string error;
  auto image = Image::Decode(source.ReadOther(file.AsText()), &error);
  if (!image) file.Fail("the picture is damaged: " + error);
  return {entry.Key(), std::move(*image), entry["border"], {}};
}

// Starts with an empty packer for each side. Places left by a failed try do no harm, since a
// successful one sets them all anew.
bool TryToPlace(std::vector<Picture>& pictures, int side) {
  ShelfPacker packer(side, side);
  for (Picture& picture : pictures) {
    // A picture of 20 by 10 takes up 24 by 14. If that lands at (0, 0), the picture itself is
    // placed at (2, 2).
    const auto place = packer.Add(picture.image.Width() + 2 * kMargin, picture.image.Height() + 2 * kMargin);
    if (!place) return false;
    picture.place = {place->x + kMargin, place->y + kMargin};
  }
  return true;
}

Image Compose(const std::vector<Picture>& pictures, int side) {
  Image sheet(side, side);
  for (const auto& [name, image, border, place] : pictures) {
    for (int y = -kMargin; y < image.Height() + kMargin; ++y) {
      for (int x = -kMargin; x < image.Width() + kMargin; ++x) {
        sheet.SetPixel(place.x + x, place.y + y,
                       image.GetPixel(std::clamp(x, 0, image.Width() - 1), std::clamp(y, 0, image.Height() - 1)));
      }
    }
  }
  return sheet;
}

DataNode DescribeSprite(const Picture& picture, int side) {
  DataNode sprite;
  sprite.Set("name", DataNode::Quoted(picture.name));
  sprite.Set("x", DataNode::Number(picture.place.x));
  // Turns the height above the bottom into a distance from the top: with a side of 64, a place at
  // 2 and a height of 10, y is 52.
  sprite.Set("y", DataNode::Number(side - picture.place.y - picture.image.Height()));
  sprite.Set("width", DataNode::Number(picture.image.Width()));
  sprite.Set("height", DataNode::Number(picture.image.Height()));
  // One number stands for all four sides.
  const DataNode& border = picture.border;
  if (!border.IsNone())
    sprite.Set("border", border.IsScalar() ? DataNode::List({border, border, border, border}) : border);
  return sprite;
}

}  // namespace

PACK_IMPORTER(Atlases, ".atlas.yaml") {
  DataNode yaml = source.Yaml();
  yaml.AllowOnly({"sprites", "pixelSize", "material"});

  std::vector<Picture> pictures;
  for (const DataNode& entry : yaml.Require("sprites").Members()) pictures.push_back(ReadPicture(source, entry));
  // Tall pictures go first, which wastes less space on the shelves. The name settles equal
  // heights, so the layout does not depend on the order in the file.
  std::ranges::sort(pictures, {}, [](const Picture& each) { return std::pair(-each.image.Height(), each.name); });

  int side = kSmallestSide;
  while (side <= kLargestSide && !TryToPlace(pictures, side)) side *= 2;
  // The loop passes the largest side only if that failed too. An atlas without sprites fits at
  // once into the smallest.
  if (side > kLargestSide) source.Fail("the sprites do not fit into one texture");

  DataNode texture;
  texture.Set("wrapMode", DataNode::Scalar("Clamp"));
  source.Add({.type = "Texture", .data = texture, .bytes = Compose(pictures, side).EncodePng(), .part = "texture"});

  DataNode material = yaml.Take("material");
  if (!material.Find("shader")) material.Set("shader", DataNode::Scalar(std::string(engine::kImageShaderName)));
  // Set last, so that the atlas's own texture replaces any that the file gives.
  material.Set("_MainTex", DataNode::Scalar(source.Reference("texture")));
  source.Add({.type = "Material", .data = material, .part = "material"});

  DataNode sprites = DataNode::List();
  for (const Picture& picture : pictures) sprites.Append(DescribeSprite(picture, side));
  // The file's sprites and material are replaced by the rectangles and by a reference to the part
  // added above; "pixelSize" stays as it was written.
  yaml.Set("sprites", std::move(sprites));
  yaml.Set("material", DataNode::Scalar(source.Reference("material")));
  DataNode root;
  root.Set("Atlas", std::move(yaml));
  source.Add({.type = std::string(engine::PackedAsset::kTemplate),
              .data = std::move(root),
              .standalone = !source.Name().starts_with('_')});
}

}  // namespace quillmoor::pack
