#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Geometry.h"
#include "platform/render/Screen.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace ws::test {

/// A scene with one canvas on a 1080 x 1920 screen (scale factor 1, so interface units are
/// pixels) and a scripted finger stepped frame by frame through the event system.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::size(1080, 1920);
        Input::Reset();
        Time::Reset();
        EventSystem::Reset();
        canvas = &MakeCanvas("Canvas");
    }
    void TearDown() override {
        EventSystem::Reset();
        Input::Reset();
        Time::Reset();
        Screen::size(540, 960);
    }

    Canvas& MakeCanvas(std::string name, int sortingOrder = 0) {
        GameObject& root = scene.CreateUIObject(std::move(name));
        Canvas& made = root.AddComponent<Canvas>();
        made.sortingOrder(sortingOrder);
        made.ForceUpdate();
        return made;
    }

    /// A rect anchored at its parent's lower-left corner: `position` is where its pivot sits.
    RectTransform& MakeRect(std::string name, Vec2 position, Vec2 size, Transform* parent = nullptr,
                            Vec2 pivot = {0.5f, 0.5f}) {
        GameObject& go = scene.CreateUIObject(std::move(name), parent ? parent : &canvas->transform());
        RectTransform& rect = *go.rectTransform();
        rect.anchors(Vec2::zero());
        rect.pivot(pivot);
        rect.sizeDelta(size);
        rect.anchoredPosition(position);
        return rect;
    }

    Image& MakeImage(std::string name, Vec2 position, Vec2 size, Transform* parent = nullptr) {
        return MakeRect(std::move(name), position, size, parent).gameObject().AddComponent<Image>();
    }

    /// One frame as the frame loop runs it: input, time, the event system, the scene.
    void Frame() {
        Input::Update(++frame_);
        Time::Advance(1.0f / 60.0f);
        EventSystem::Process();
        scene.RunStart();
        scene.RunUpdate();
    }
    void Press(Vec2 at) {
        Input::scripted()->Press(at);
        Frame();
    }
    void MoveTo(Vec2 at) {
        Input::scripted()->MoveTo(at);
        Frame();
    }
    void Release() {
        Input::scripted()->Release();
        Frame();
    }
    void Tap(Vec2 at) {
        Press(at);
        Release();
    }

    std::vector<Geometry> Build(Canvas& which) {
        std::vector<Geometry> out;
        which.BuildGeometry(out);
        return out;
    }
    std::vector<Geometry> Build() { return Build(*canvas); }

    Scene scene;
    Canvas* canvas = nullptr;

private:
    int frame_ = 0;
};

/// The screen area the triangles of `geometry` cover (they are assumed not to overlap).
inline float Area(const Geometry& geometry) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
        const Vec3 a = geometry.vertices[geometry.indices[i]].position;
        const Vec3 b = geometry.vertices[geometry.indices[i + 1]].position;
        const Vec3 c = geometry.vertices[geometry.indices[i + 2]].position;
        area += 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return area;
}

inline float Area(const std::vector<Geometry>& batches) {
    float area = 0.0f;
    for (const Geometry& g : batches) area += Area(g);
    return area;
}

}  // namespace ws::test
