#pragma once
// The tutorial's typewriter: types a line into a UI text one letter after
// another on real time, a cue for every new letter. The player's tap makes it
// run faster (its time scale); the completion is called once, when the whole
// line shows.

#include <functional>
#include <string>

namespace engine::ui {
class Text;
}

namespace game {

class TutorialTypewriter {
public:
    /// Types `line` into `text` (markup does not count as letters). With no
    /// time per letter or an empty line the text shows at once and the
    /// typewriter is not running.
    void Start(engine::ui::Text* text, const std::string& line, float secondsPerLetter,
               const std::string& cue);
    /// Called once, when the running line shows whole.
    void OnComplete(std::function<void()> callback) { onComplete = std::move(callback); }
    /// `seconds` of real time (times the time scale) more typing.
    void Step(float seconds);
    /// Stops where it is, without the completion.
    void Stop();

    bool IsRunning() const { return running; }
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale; }
    /// Letters shown so far and in all.
    int Shown() const { return shown; }
    int Length() const { return length; }

private:
    engine::ui::Text* target = nullptr;
    std::string cue;
    std::function<void()> onComplete;
    float secondsPerLetter = 0;
    float elapsed = 0;
    float timeScale = 1;
    int length = 0;
    int shown = 0;
    bool running = false;
};

}  // namespace game
