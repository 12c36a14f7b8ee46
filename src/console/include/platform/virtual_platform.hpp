#pragma once
// A platform for tests and measurements: keys typed at given clock ticks, a clock that jumps
// straight to the next deadline whenever the program sleeps, and every tone and beep recorded.
// A whole game runs in milliseconds of real time.

#include "console/screen_description.hpp"
#include "platform/platform.hpp"

#include <deque>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace vantaborne {

class VirtualPlatform : public Platform {
public:
    // What a wait with nothing scheduled throws: the script has run out. An idle handler
    // throws it to stop the run early.
    static RunEnded scriptEnded() {
        return RunEnded(RunEnded::Reason::scriptEnded, "the scripted keys have run out");
    }

    struct Tone {
        int hertz;
        double startTick;
        double durationTicks;
    };

    // Called whenever the program is about to sleep with no key due, so that a scripted
    // player can read the screen and type.
    using IdleHandler = std::function<void(VirtualPlatform&)>;

    explicit VirtualPlatform(TimeOfDay startOfRun = {12, 0, 0, 0});

    // Scripting keys. A key typed "now" is read the next time the program looks.
    void typeAt(double tick, Key key);
    void typeAt(double tick, std::string_view characters);
    void type(Key key) { typeAt(tick(), key); }
    void type(std::string_view characters) { typeAt(tick(), characters); }
    void setIdleHandler(IdleHandler handler) { idleHandler_ = std::move(handler); }
    // The machine stalls: the clock moves on by `ticks` at once, past whatever deadlines fall
    // inside, without the program getting to look.
    void stall(double ticks);
    // Makes every animation step pause for `step` of virtual time (none at first), so that a
    // test can count the pauses.
    void setAnimationStep(Instant step) { animationStep_ = step; }
    // The platform's own control of the time setting, used now: the game is handed `factor`
    // the next time it asks (the menu's key loop), and the next wait for a key ends at once.
    void chooseTimeSetting(int factor) {
        timeChoice_ = factor;
        timeChoiceWakes_ = true;
    }

    // What happened.
    double tick() const;
    const ScreenBuffer& shownScreen() const { return shown_; }
    CursorPosition shownCursor() const { return shownCursor_; }
    // What the screen said when it was last shown.
    const ScreenDescription& shownDescription() const { return shownDescription_; }
    // Each different thing the screen said, in the order shown, with the cells shown with it
    // (recorded whenever the items or the screen's kind changed), once recordDescriptions has
    // asked for it; none before.
    struct ShownWords {
        ScreenDescription words;
        ScreenBuffer screen;
    };
    const std::vector<ShownWords>& descriptions() const { return descriptions_; }
    void recordDescriptions(bool on = true) { recording_ = on; }
    // Drops the descriptions recorded so far.
    void forgetDescriptions() { descriptions_ = {}; }
    // Every time setting the game told the platform of, in order.
    const std::vector<int>& timeSettingsShown() const { return timeSettingsShown_; }
    const std::vector<Tone>& tones() const { return tones_; }
    const std::vector<double>& bells() const { return bells_; }
    long showCount() const { return showCount_; }
    std::size_t keysLeft() const { return script_.size(); }
    // Drops the tones and beeps recorded so far, so that a very long run keeps its memory flat.
    void forgetSounds() {
        tones_.clear();
        bells_.clear();
    }

    // Platform
    Instant now() override { return now_; }
    TimeOfDay timeOfDay() override;
    std::optional<Key> pollKey() override;
    void waitForKey(std::optional<Instant> deadline) override;
    void show(const ScreenBuffer& screen, CursorPosition cursor) override;
    void describe(const ScreenDescription& description) override;
    void tone(int hertz, Instant start, Instant duration) override;
    void bell() override;
    Instant animationStep() const override { return animationStep_; }
    void showTimeSetting(int factor) override { timeSettingsShown_.push_back(factor); }
    std::optional<int> takeTimeSettingChoice() override { return std::exchange(timeChoice_, {}); }

private:
    struct Scripted {
        Instant at;
        Key key;
    };
    bool keyDue() const { return !script_.empty() && script_.front().at <= now_; }

    Instant now_{};
    TimeOfDay start_;
    std::deque<Scripted> script_;
    IdleHandler idleHandler_;
    Instant animationStep_{};
    ScreenBuffer shown_;
    CursorPosition shownCursor_;
    long showCount_ = 0;
    ScreenDescription shownDescription_;
    std::vector<ShownWords> descriptions_;
    bool described_ = false; // a description has been handed over
    bool recording_ = false;
    bool describedAnew_ = false; // the next show's cells go with the last description recorded
    std::vector<Tone> tones_;
    std::vector<double> bells_;
    std::optional<int> timeChoice_;
    bool timeChoiceWakes_ = false; // the choice has not yet ended a wait
    std::vector<int> timeSettingsShown_;
};

} // namespace vantaborne
