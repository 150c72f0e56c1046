#pragma once

#include "menu/Menu.h"
#include "menu/MenuTexts.h"

#include <glm/glm.hpp>

#include <imgui.h>

#include <array>
#include <span>
#include <string>

// Where the pointer is and what it does, in the window's coordinates (the cursor's, which on a HiDPI
// screen are fewer than its pixels) from the top-left corner.
struct MenuPointer {
    glm::vec2 position{-1.0f};  // outside the window: nowhere
    bool buttonDown = false;    // the left button
};

// A rectangle the menu drew, in the window's pixels from the top-left corner.
struct MenuBox {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

// A text the menu drew and the room it had: a column of a row, the value's field, the panel.
struct MenuText {
    MenuBox text;
    MenuBox room;
};

// Draws the menu and the help card through Dear ImGui, in the game's font and colours: a
// translucent panel in the middle of the window with the page's title, its items and what goes with
// them (values, controls, best times, the card), the chosen item marked by a bar, an outline and a
// pointer as well as its colour. Text is sized from the window's height, in the language in use, and
// a text longer than its room is drawn smaller to fit it. Only the menu's own pass
// changes GL state, and ImGui's backend puts it back. Tells the menu what the pointer points at and
// clicks.
class MenuRenderer {
public:
    // `frameSize`: the window's pixels. `fontFile`: the game's font; without it ImGui's own font.
    MenuRenderer(glm::ivec2 frameSize, const std::string& fontFile);
    ~MenuRenderer();
    MenuRenderer(const MenuRenderer&) = delete;
    MenuRenderer& operator=(const MenuRenderer&) = delete;

    // The window became `frameSize` pixels, `windowSize` in the cursor's coordinates: the menu lays
    // out anew for it, its text sized from the new height, and the pointer is scaled from the one to
    // the other.
    void resize(glm::ivec2 frameSize, glm::ivec2 windowSize);

    // One frame of the open menu over the frame drawn so far.
    void render(Menu& menu, const MenuHost& host, const MenuTexts& texts, const MenuPointer& pointer,
                float deltaTime);
    // One frame of the help card alone, near the bottom of the window (the first start's).
    void renderCard(const MenuTexts& texts, float deltaTime);
    // A frame without either: what shows next is laid out afresh.
    void renderNothing() { lastDrawn = Drawn::Nothing; }

    // The last frame's item rows, in page order, and the panel around them.
    std::span<const MenuBox> itemBoxes() const { return {boxes.data(), boxCount}; }
    const MenuBox& panelBox() const { return panel; }
    // The last frame's texts, in the order drawn.
    std::span<const MenuText> texts() const { return {placedTexts.data(), placedTextCount}; }
    float fontSize() const { return bodySize; }

    static constexpr std::size_t maxItems = 20;
    static constexpr std::size_t maxTexts = 80;

private:
    void addFonts();
    void beginFrame(const MenuPointer& pointer, float deltaTime);
    void endFrame();
    void drawPage(Menu& menu, const MenuHost& host, const MenuTexts& texts, bool pointerMoved);
    // What the pointer did to the page's items while it was laid out, told to the menu afterwards.
    struct PointerDeeds {
        int pointed = -1;  // the item it moved onto
        int clicked = -1;
        int dragged = -1;  // the item whose slider it dragged, to `draggedTo`
        float draggedTo = 0.0f;
    };
    void drawItem(const Menu& menu, const MenuHost& host, const MenuTexts& texts, int index, bool pointerMoved,
                  PointerDeeds& deeds);
    void drawValue(const Menu& menu, const MenuHost& host, int index, const MenuBox& row, PointerDeeds& deeds);
    void drawMarker(const MenuBox& row) const;
    void drawBestTimes(const MenuTexts& texts);
    void drawCardLines(const MenuTexts& texts);
    void drawHeading(const char* title);
    // `text` at `position` (its top left) in `colour`, smaller than the window's text if it would
    // not end inside `room`, middled in the room's height.
    void placeText(const char* text, const MenuBox& room, float left, ImU32 colour);
    // A line of columns: cell i from columns[i] of the content's width to the next one's (the last to
    // the end), each in the dim or the white text.
    template <std::size_t count>
    void drawColumns(const std::array<const char*, count>& cells, const std::array<float, count>& columns, bool dim);
    // Notes the last ImGui item as a text in `room`.
    void noteItemText(const MenuBox& room);
    void addPlacedText(const MenuBox& text, const MenuBox& room);
    // The text an option's field shows for `value` (`shown` as scaled), in valueText.
    const char* shownValue(const MenuOptionInfo& info, float value, float shown);
    void drawFooter(const Menu& menu);
    void drawCard(const MenuTexts& texts);

    // What the last frame drew: a page of the menu, or the card.
    enum class Drawn { Main, Options, Sound, Game, Display, Controls, BestTimes, Help, Card, Nothing };
    static_assert(static_cast<int>(Drawn::Help) == static_cast<int>(MenuPage::Help));

    std::string fontBytes;  // the font ImGui rasterised, which its atlas refers to
    ImGuiContext* context = nullptr;
    ImFont* body = nullptr;
    ImFont* heading = nullptr;
    glm::vec2 frame;
    glm::vec2 pointerScale{1.0f};  // the window's pixels per cursor unit, along each axis
    float bodySize;   // pixels of the items' text
    float pageScale = 1.0f;  // of the page's text against bodySize, to fit the window's height
    glm::vec2 lastPointer{-1.0f};
    Drawn lastDrawn = Drawn::Nothing;
    std::array<MenuBox, maxItems> boxes{};
    std::size_t boxCount = 0;
    MenuBox panel;
    std::array<char, 200> line{};  // a line put together while drawing
    std::array<char, 200> valueText{};  // the value of an option as shown
    std::array<MenuText, maxTexts> placedTexts{};
    std::size_t placedTextCount = 0;
};
