#pragma once
// The desktop runner's frame loop: sets up the SDL back-ends and the director, launches
// the application, then each frame feeds the input due (window, replay or autoplay),
// records it, runs one fixed 1/60 s step and takes the screenshots asked for.

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "AppFactory.h"
#include "InputFeed.h"
#include "InputScript.h"
#include "RunnerOptions.h"
#include "WindowInput.h"

namespace eng {
class Director;
class SdlAudio;
class Scene;
class Renderer;
}  // namespace eng

namespace runner {

class HashingAudio;

class Runner : public WindowListener {
public:
    explicit Runner(RunnerOptions options);
    ~Runner() override;
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    /// Runs to the end; the process exit status (0 fine, 1 could not start, 2 bad input file).
    int run();

private:
    bool setUpServices();
    bool setUpDisplay();
    bool loadInput(const LaunchChoice& choice);
    void loop();
    /// One frame: window events, due input, the director's step, screenshots, pacing.
    /// False when the window was closed.
    bool stepFrame(uint64_t frame);
    /// --autoplay with the game's bot: it drives the frames itself; a window stays open after it.
    int runBot(const std::function<bool(autoplay::Driver&)>& bot);
    friend class BotDriver;
    bool finished(uint64_t frame) const;
    void apply(const InputEvent& event);
    void takeScreenshots(uint64_t frame);
    /// A log line (and a --state-hash line) when the running scene has changed.
    void noteSceneChange(uint64_t frame);
    void writeStateHash(const char* when, uint64_t frame);
    void screenshot(const std::string& path);
    void shutDown();

    void windowResized(int width, int height) override;
    void focusLost() override;
    void focusGained() override;

    RunnerOptions m_options;
    uint64_t m_seed = 0;
    eng::Director* m_director = nullptr;
    eng::Renderer* m_renderer = nullptr;  // owned by the director
    std::unique_ptr<eng::Application> m_app;
    std::unique_ptr<WindowInput> m_window;
    InputScript m_script;
    bool m_scripted = false;  // replay or autoplay
    InputRecorder m_recorder;
    std::vector<InputEvent> m_due;
    std::unique_ptr<InputFeed> m_feed;
    bool m_inBackground = false;

    const eng::Scene* m_lastScene = nullptr;
    const eng::Scene* m_loggedScene = nullptr;
    HashingAudio* m_hashingAudio = nullptr;  // owned by the audio engine
    eng::SdlAudio* m_sdlAudio = nullptr;     // owned by the audio engine
    std::FILE* m_stateHash = nullptr;
    int m_sceneNumber = 0;
    uint64_t m_sceneStart = 0;
    bool m_sceneShotPending = false;
    uint64_t m_framesRun = 0;
    bool m_windowClosed = false;
    std::chrono::steady_clock::time_point m_deadline = std::chrono::steady_clock::now();
    int m_stepShots = 0;
};

}  // namespace runner
