#pragma once

#include <array>
#include <optional>
#include <string>

// What the player's keys and gamepad buttons do. Each action but Quit can be given a key in the
// settings' [keys] section, and a gamepad control in [gamepad] (PadBindings); Quit is always Escape.
enum class Action {
    Forward,
    Back,
    Left,
    Right,
    Boost,
    Pause,
    Mute,
    PlayAgain,
    BestRun,
    Wireframe,
    FaceCulling,
    CollisionShapes,
    CelShading,
    Hud,
    Bloom,
    Quit,
};

inline constexpr size_t actionCount = 16;
inline constexpr size_t choosableActionCount = 15;  // the actions before Quit: the entries of [keys] and [gamepad]

// The key of each action (GLFW key codes), one key per action and one action per key.
class KeyBindings {
public:
    // The keys of the [keys] section of the settings file at `path`, taken in the file's order. An
    // entry whose value is no key name, is Escape, or is a key an earlier entry or another action's
    // default already has, gets one line naming it and the action keeps its default key. A file
    // that cannot be read gives the defaults without a line (loading the settings tells of it).
    static KeyBindings read(const std::string& path);

    int keyOf(Action action) const { return keys[static_cast<size_t>(action)]; }
    // The action `key` stands for, if any. The keypad's Enter and R play again too, unless some
    // action has them.
    std::optional<Action> actionOf(int key) const;
    // Gives the choosable `action` `key`, which must not be Escape; the caller keeps one action per key.
    void set(Action action, int key);

    static const char* entryOf(Action action);  // "play_again"; Quit's "quit" is no entry
    static int defaultKeyOf(Action action);

    KeyBindings();  // the defaults
    bool operator==(const KeyBindings&) const = default;

private:
    std::array<int, actionCount> keys;
};
