#pragma once

#include <memory>

#include "platform/math/Color.h"
#include "platform/render/Texture.h"

namespace ws {

/// The painted outsides of item pieces, in full colour. Round shapes wrap u around and run v
/// from the bottom up; boxes show one whole texture on each face. Each repeats seamlessly and is
/// painted when first drawn.
class SkinTextures {
public:
    /// Fruit skin: a base with vertical streaks of `blush`, pale pores, darker towards the poles.
    static std::shared_ptr<Texture> Fruit(Color base, Color blush, float streaks, int seed);
    /// Citrus peel: fine pits in an oily skin.
    static std::shared_ptr<Texture> Peel(Color base, int seed);
    /// A plain surface with a faint mottle of `variation` (0 flat, 0.3 blotchy).
    static std::shared_ptr<Texture> Smooth(Color base, float variation, int seed);
    /// `count` ragged stripes of `stripe` around a `base` (a melon, a cucumber, a pumpkin's grooves).
    static std::shared_ptr<Texture> Stripes(Color base, Color stripe, int count, float width, int seed);
    /// Fine rings across v, as on a carrot or a parsnip.
    static std::shared_ptr<Texture> Rings(Color base, Color line, int count, int seed);
    /// Spots of `dot` on `base`: `cells` across, each holding one spot of `size` (in cells) with
    /// chance `density` (strawberry seeds, banana freckles, cork pores).
    static std::shared_ptr<Texture> Dots(Color base, Color dot, int cells, float size, float density, int seed);
    /// Glaze scattered with short sprinkles of many colours.
    static std::shared_ptr<Texture> Sprinkles(Color base, int seed);
    /// Baked crust: browned blotches, a dusting of flour, and `scores` slashes across it.
    static std::shared_ptr<Texture> Crust(Color base, Color dark, int scores, int seed);
    /// Bark: deep furrows running along v.
    static std::shared_ptr<Texture> Bark(Color base, Color furrow, int seed);
    /// Birch bark: pale with dark dashes across the trunk.
    static std::shared_ptr<Texture> Birch(Color base, Color mark, int seed);
    /// Boards with dark gaps: `count` of them across v (a crate) or around u (a barrel's staves).
    static std::shared_ptr<Texture> Boards(Color base, int count, bool around, int seed);
    /// Speckled stone: `base` mottled towards `mottle`, with grains of `grain`.
    static std::shared_ptr<Texture> Stone(Color base, Color mottle, Color grain, int seed);
    /// White stone veined with `vein`.
    static std::shared_ptr<Texture> Marble(Color base, Color vein, int seed);
    /// Metal brushed around u.
    static std::shared_ptr<Texture> Brushed(Color base, int seed);
    /// Clear ice: faint streaks and trapped bubbles; alpha below 1.
    static std::shared_ptr<Texture> Ice(Color base, int seed);
    /// Packed snow that glints.
    static std::shared_ptr<Texture> Snow(int seed);
    /// Overlapping diamond scales.
    static std::shared_ptr<Texture> Scales(Color base, Color edge, int seed);
    /// A paper label wrapped round a bottle: a ribbon of `trim` down its front.
    static std::shared_ptr<Texture> Label(Color paper, Color trim, int seed);
};

}  // namespace ws
