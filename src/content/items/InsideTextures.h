#pragma once

#include <memory>

#include "platform/math/Color.h"
#include "platform/render/Texture.h"

namespace ws {

/// The painted insides of item pieces, drawn on the faces a cut opens. The slicer maps [0, 1]
/// over the cut's extent, so each picture fills its square edge to edge: round fruit keep
/// their skin on the circle touching the square's sides, blocks and loaves on a rounded square
/// near its edge. Painted when first drawn.
class InsideTextures {
public:
    /// Segments of `flesh` parted by `pith`, a white core and `peel` round the edge.
    static std::shared_ptr<Texture> Citrus(Color peel, Color pith, Color flesh, int segments);
    /// Juicy `flesh` with a ring of dark seeds, a pale band and a `rind` at the edge.
    static std::shared_ptr<Texture> Melon(Color rind, Color pale, Color flesh, Color seed, bool seedsInMiddle);
    /// Crisp flesh with a five-pointed core and its seeds, under a thin `skin`.
    static std::shared_ptr<Texture> Pome(Color skin, Color flesh, Color seed);
    /// Thick walls round chambers of jelly and seeds (a tomato, a pepper, a cucumber).
    static std::shared_ptr<Texture> Chambers(Color skin, Color wall, Color jelly, Color seed, int chambers);
    /// Concentric rings: wood's growth, an onion's layers, a carrot's core; `edge` round it all.
    static std::shared_ptr<Texture> Rings(Color light, Color dark, Color edge, int rings, float wobble, int seed);
    /// Even flesh with scattered seeds or pores and a skin round the edge (aubergine, banana, grape).
    static std::shared_ptr<Texture> Speckled(Color skin, Color flesh, Color speck, float specks, int seed);
    /// Flesh round a stone (a cherry, a plum, an avocado).
    static std::shared_ptr<Texture> Stone(Color skin, Color flesh, Color pit);
    /// A thick orange wall round a stringy hollow of seeds.
    static std::shared_ptr<Texture> Hollow(Color skin, Color flesh, Color strings, Color seed);
    /// Crumb full of holes under a crust: bread (`holes` bubbles), cheese (`round` holes), sponge.
    static std::shared_ptr<Texture> Porous(Color crust, Color crumb, Color hole, float holes, bool round, int seed);
    /// Soft white paste threaded with blue-green veins under a pale rind.
    static std::shared_ptr<Texture> Veined(Color rind, Color paste, Color vein, int seed);
    /// Sponge layered with cream and jam under a coat of icing.
    static std::shared_ptr<Texture> Layered(Color icing, Color sponge, Color cream, Color jam);
    /// A crate's packing: loose straw inside a frame of boards.
    static std::shared_ptr<Texture> Straw(Color board, Color straw);
    /// Cracked, clouded ice.
    static std::shared_ptr<Texture> Cracked(Color ice, int seed);
    /// A colour through and through, clouded by `variation` and speckled with `grain` (stone, metal, wax).
    static std::shared_ptr<Texture> Solid(Color base, Color grain, float variation, float grains, int seed);
    /// Wax round a black wick.
    static std::shared_ptr<Texture> Wax(Color wax);
    /// A liquid with bubbles, seen through a rim of `glass`.
    static std::shared_ptr<Texture> Liquid(Color liquid, Color glass);
    /// White stone veined with `vein`.
    static std::shared_ptr<Texture> Marble(Color base, Color vein, int seed);
};

}  // namespace ws
