/*
 * Sets the height afresh from the clock each frame, while the turn builds up by frame time, so
 * neither depends on frame rate.
 */
#include "screens/DemoCube.h"

#include <cmath>

#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace ws {

void DemoCube::Update() {
    transform().position(Vec3(0.0f, kAmplitude * std::sin(Time::time()), 0.0f));
    const float turn = kDegreesPerSecond * Time::deltaTime();
    transform().Rotate(Vec3(turn, turn, turn), Space::Self);
}

}  // namespace ws
