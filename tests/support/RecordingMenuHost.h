/*
 * Stands in for the game behind a menu, so that a test can see what the menu asked for. Commands
 * go into one list in the order they came, while bindings and sounds have records of their own.
 * The class clears nothing, so records add up over its lifetime.
 */
#pragma once

#include "menu/MenuHost.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// A game as the menu sees it: the values it holds and what was asked of it.
class RecordingMenuHost : public MenuHost {
public:
    void resume() override { deeds.push_back("resume"); }
    void newGame() override { deeds.push_back("new game"); }
    void quit() override { deeds.push_back("quit"); }
    float value(MenuOption option) const override
    {
        // An option without a stored value reads as 0, and asking does not add it.
        const auto found = values.find(option);
        return found != values.end() ? found->second : 0.0f;
    }
    void setValue(MenuOption option, float value) override { values[option] = value; }
    std::string bind(Action action, Control control) override
    {
        bound.emplace_back(action, control);
        return "bound";
    }
    std::string resetControls() override
    {
        deeds.push_back("reset");
        return "reset";
    }
    // Any sound other than Tick counts as a click.
    void play(MenuSound sound) override { (sound == MenuSound::Tick ? ticks : clicks) += 1; }

    std::map<MenuOption, float> values{{MenuOption::Volume, 0.8f}, {MenuOption::Mute, 0.0f}};
    std::vector<std::string> deeds;
    std::vector<std::pair<Action, Control>> bound;
    int ticks = 0;
    int clicks = 0;
};
