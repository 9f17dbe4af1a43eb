#pragma once

#include <memory>

#include "content/clients/ClientLook.h"
#include "core/Client.h"
#include "core/Emotion.h"
#include "platform/render/Sprite.h"

namespace ws {

/// Paints a client's portraits from their look: a cartoon head and shoulders on a round
/// ground, made to sit in the play screen's round frame. The three faces differ by brows, eyes,
/// mouth and cheeks. Distance-field sprites for the "Distance" shader; each call paints afresh.
class ClientPortraits {
public:
    /// Canvas size of every portrait, in pixels.
    static constexpr int kSize = 256;

    /// A client named after `look` with all three faces painted.
    static Client Paint(const ClientLook& look);
    /// One face, named "{look.name} happy", "… normal" or "… sad"; null for a value that is no emotion.
    static std::shared_ptr<Sprite> PaintFace(const ClientLook& look, Emotion emotion);
};

}  // namespace ws
