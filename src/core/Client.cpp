/*
 * Picks the portrait field for an emotion and returns its address, valid while the client lives.
 */
#include "core/Client.h"

namespace ws {

const std::shared_ptr<Sprite>* Client::Portrait(Emotion emotion) const {
    switch (emotion) {
        case Emotion::Happy: return &happy;
        case Emotion::Normal: return &normal;
        case Emotion::Sad: return &sad;
    }
    return nullptr;
}

}  // namespace ws
