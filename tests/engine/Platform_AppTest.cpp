// The live application object, and where message boxes go on the desktop and in tests.
#include <gtest/gtest.h>

#include "base/Log.h"
#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "platform/RecordingMessageBox.h"

using eng::Application;
using eng::MessageBox;

namespace {

// Exercises two pieces of process-wide state, the current Application and the message box backend.
// CountingApp counts its launches, so a call made through getInstance shows which of two live
// objects received it. Both tests send the log to a local vector and put the previous sink back at
// the end, because the sink holds a reference to that vector.
struct CountingApp : Application {
    int launched = 0;
    bool applicationDidFinishLaunching() override { return ++launched > 0; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(ApplicationTest, TheLastConstructedApplicationIsTheInstanceUntilItDies) {
    std::vector<std::string> lines;
    const auto previous = eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        CountingApp first;
        EXPECT_EQ(Application::getInstance(), &first);
        // Held by pointer so that it can be destroyed while first is still alive.
        auto second = std::make_unique<CountingApp>();
        EXPECT_EQ(Application::getInstance(), second.get());
        EXPECT_EQ(lines.size(), 1u) << "a second live application is worth a log line";
        Application::getInstance()->applicationDidFinishLaunching();
        EXPECT_EQ(second->launched, 1);
        EXPECT_EQ(first.launched, 0);
        second.reset();
        // The instance becomes null and does not fall back to first, although first is still
        // alive.
        EXPECT_EQ(Application::getInstance(), nullptr) << "no dangling instance";
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
    eng::setLogSink(previous);
}

TEST(MessageBoxTest, ShownBoxesAreLoggedOnTheDesktopAndRecordedInTests) {
    std::vector<std::string> lines;
    const auto previous = eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
    MessageBox::show("AdColony ad Available", "AdColony ad Available");
    EXPECT_EQ(lines, std::vector<std::string>{"Message box \"AdColony ad Available\": AdColony ad Available"});

    auto recording = std::make_unique<eng::RecordingMessageBox>();
    // Ownership moves to MessageBox on the next line, so this plain pointer is only for reading
    // the record while that backend is installed.
    auto* boxes = recording.get();
    MessageBox::setBackend(std::move(recording));
    MessageBox::show("AdColony Video Compelte", "AdColony Video Compelte");
    EXPECT_EQ(boxes->shown(), (std::vector<eng::RecordingMessageBox::Shown>{
                                  {"AdColony Video Compelte", "AdColony Video Compelte"}}));
    // Still one line: a recorded box does not reach the log as well.
    EXPECT_EQ(lines.size(), 1u);

    MessageBox::setBackend(nullptr);
    MessageBox::show("t", "m");
    EXPECT_EQ(lines.size(), 2u) << "nullptr goes back to the log";
    eng::setLogSink(previous);
}

}  // namespace
