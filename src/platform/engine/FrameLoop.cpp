#include "platform/engine/FrameLoop.h"

#include "platform/ads/AdNetwork.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"
#include "platform/system/Application.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"

namespace ws {

void FrameLoop::Step(float unscaledDelta) {
    Input::Update(Time::frameCount() + 1);
    Time::Advance(unscaledDelta);
    EventSystem::Process();

    // Fixed steps follow the scaled clock; the step length is read each time, so a change applies at once.
    fixedAccumulator_ += Time::deltaTime();
    for (int steps = 0; Time::fixedDeltaTime() > 0.0f && fixedAccumulator_ >= Time::fixedDeltaTime(); ++steps) {
        if (steps == kMaxFixedStepsPerFrame) {
            fixedAccumulator_ = 0.0f;
            break;
        }
        const float step = Time::fixedDeltaTime();
        fixedAccumulator_ -= step;
        scene_.RunFixedUpdate();
        Physics::Simulate(step);
        if (physicsStep_) physicsStep_(step);
    }

    scene_.RunStart();
    scene_.RunUpdate();
    // After Update, so an advert asked for this frame is up in this frame's picture.
    AdNetwork::active().Pump(scene_);
    scene_.RunTimers(Time::time(), Time::unscaledTime());
    Tween::Update(Time::deltaTime(), Time::unscaledDeltaTime());
    if (render_) render_();
    scene_.RunEndOfFrame();
    scene_.FlushDestroyed(Time::time());

    if (scene_.reloadRequested()) {
        Tween::KillAll();
        fixedAccumulator_ = 0.0f;
        scene_.Build();
    }
}

int FrameLoop::RunHeadless(int frames) {
    int ran = 0;
    while (ran < frames && !Application::quitRequested()) {
        Step(kHeadlessFrameTime);
        ++ran;
    }
    return ran;
}

}  // namespace ws
