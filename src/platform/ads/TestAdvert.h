#pragma once

#include <memory>
#include <string>

#include "platform/scene/Ref.h"

namespace ws {

class Button;
class GameObject;
class Image;
class Scene;
class Text;

/// The test network's full-screen advert, made of interface objects over the game: a title card
/// of the game's own, a countdown to the reward, a progress bar, and a close button that shows
/// a few seconds in. It only draws and listens; the network decides what happens.
class TestAdvert {
public:
    /// Seconds into the advert that the close button shows (sooner in a shorter advert: at its end).
    static constexpr double kCloseDelay = 3.0;

    /// The countdown's text once the reward is earned.
    static constexpr const char* kEarnedText = "Reward earned";
    /// "Reward in N", N the whole seconds left rounded up; `kEarnedText` from `length` on.
    static std::string CountdownText(double length, double elapsed);
    /// Whether the close button shows `elapsed` seconds into an advert of `length` seconds.
    static bool CloseVisible(double length, double elapsed);

    /// Builds the advert in `scene`, showing its first moment; without `picture` (a headless
    /// run) only the backdrop, the labels and the buttons, no art.
    TestAdvert(Scene& scene, double length, bool picture);
    /// Ends its objects, if a scene rebuild has not already.
    ~TestAdvert();
    TestAdvert(const TestAdvert&) = delete;
    TestAdvert& operator=(const TestAdvert&) = delete;

    /// Shows the state `elapsed` seconds in.
    void Refresh(double elapsed);
    /// False once its objects are gone (the scene was rebuilt under it).
    bool alive() const;
    /// Whether the close button was clicked since the last call.
    bool TakeCloseClick();
    /// The countdown as shown.
    std::string countdown() const;
    /// The close button; null once gone.
    Button* closeButton() const;

private:
    double length_;
    Ref<GameObject> root_;
    Ref<Text> countdown_;
    Ref<Image> countdownPill_;
    Ref<Image> progress_;
    Ref<Button> close_;
    std::shared_ptr<bool> closeClicked_ = std::make_shared<bool>(false);
};

}  // namespace ws
