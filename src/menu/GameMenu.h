#pragma once

#include "menu/Menu.h"
#include "render/GraphicsQuality.h"
#include "menu/MenuKeys.h"
#include "menu/MenuTexts.h"
#include "save/SaveQueue.h"
#include "save/SettingsFile.h"

#include <filesystem>
#include <vector>

struct GLFWwindow;
struct Rebinding;

// The menu in the running game: what its items do to the game, its settings and its controls, and
// the help card of a first start. Every change takes effect at once and is kept in the settings
// file the game read, saved off the frame; a file that cannot be written gives one line and the
// change holds for this run.
class GameMenu : public MenuHost {
public:
    // `settingsFile`: the file the game read its settings from. `startedWithBestTime`: the player had
    // won before this run began (then no card shows at the start).
    GameMenu(GLFWwindow* window, std::filesystem::path settingsFile, bool startedWithBestTime);

    void resume() override;
    void newGame() override;
    void quit() override;
    float value(MenuOption option) const override;
    void setValue(MenuOption option, float value) override;
    std::string bind(Action action, Control control) override;
    std::string resetControls() override;
    void play(MenuSound sound) override;

    // The pause shows the menu and resuming hides it.
    void followPause(bool paused);
    // Before each frame is drawn, `deltaTime` after the last: the texts the pages show are made again
    // when what they show changed, and the first start's card counts the seconds played.
    void update(float deltaTime);
    // The help card shows on its own: in the first seconds played of the first game of a player
    // without a best time, with hints on.
    bool cardShown() const;
    // Returns once every change is in the file.
    void waitForSaves();

    Menu menu;
    MenuKeys keys;   // the keyboard's part in the menu
    MenuTexts texts;

    static constexpr double cardSeconds = 12.0;  // played, that the first start's card shows

private:
    void keep(std::vector<SettingChange> changes);
    // The picture's cost from now on, chosen by the player; returns its name for the file.
    std::string chooseQuality(GraphicsQuality quality);
    // The texts' language from now on, by the Language option's choice (0: the system's); returns
    // its name for the file.
    std::string chooseLanguage(int choice);
    void takeControls(const Rebinding& controls);
    void makeBindingTexts();
    void makeBestTimesTexts();

    GLFWwindow* window;
    SettingsFile file;
    bool startedWithBestTime;
    bool textsOfPad = false;   // the texts name the pad's controls
    bool textsOfFullScreen = false;  // the texts say how to turn in full screen
    bool textsMade = false;
    unsigned textsLanguage = 0;  // the language version the texts were made in
    double cardTime = 0.0;     // seconds played of the first game, pauses left out
    SaveQueue saving;          // last: done with its changes before the file goes
};
