#pragma once

#include "platform/scene/Component.h"

namespace ws {

/// A stand-alone demonstration object: it bobs on the y axis (2 × sin of the game's time) and
/// tumbles 90° a second about each of its own axes. Nothing else refers to it.
class DemoCube : public Behaviour<DemoCube> {
public:
    static constexpr float kAmplitude = 2.0f;
    static constexpr float kDegreesPerSecond = 90.0f;

protected:
    void Update() override;
};

}  // namespace ws
