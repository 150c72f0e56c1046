#include "menu/MenuRenderer.h"

#include "language/Translation.h"
#include "menu/ActionLabels.h"
#include "platform/GlFeatures.h"
#include "save/RegularFile.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <imgui_freetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The game's colours: deep water for the panel, the starfish's orange for what is chosen.
const ImVec4 panelColour{0.02f, 0.09f, 0.16f, 0.84f};
const ImVec4 chosenColour{0.08f, 0.38f, 0.50f, 0.90f};
const ImVec4 borderColour{0.45f, 0.80f, 0.90f, 0.70f};
const ImVec4 markColour{1.00f, 0.62f, 0.22f, 1.00f};
const ImVec4 dimTextColour{0.70f, 0.82f, 0.88f, 1.00f};

// Latin-1 and Latin Extended-A (the languages the game is translated into), the dashes, the quotation
// marks, the ellipsis and the euro.
const ImWchar glyphRanges[] = {0x0020, 0x017F, 0x2013, 0x2014, 0x2018, 0x201E, 0x2026, 0x2026, 0x20AC, 0x20AC, 0};

constexpr float headingScale = 1.6f;  // of the items' text
constexpr float rowScale = 1.35f;     // a row's height, of the text's
constexpr float cardScale = 0.75f;    // the first start's card's text, of the menu's
constexpr float largestFontPixels = 110.0f;
constexpr float smallestFontPixels = 13.0f;
constexpr float linesPerHeight = 26.0f;  // the items' text is this many times smaller than the window
constexpr float valueColumn = 0.58f;     // where an option's value starts, of the row's width
constexpr float keyColumn = 0.56f;       // where a binding's key and pad start, of the row's width
constexpr float padColumn = 0.80f;

MenuBox boxOf(ImVec2 min, ImVec2 max)
{
    return {glm::vec2(min.x, min.y), glm::vec2(max.x, max.y)};
}

ImU32 colourOf(const ImVec4& colour)
{
    return ImGui::ColorConvertFloat4ToU32(colour);
}

void styleAsTheGame(float size)
{
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowPadding = ImVec2(size * 1.6f, size * 0.8f);
    style.WindowRounding = size * 0.4f;
    style.WindowBorderSize = std::max(1.0f, size * 0.08f);
    style.FramePadding = ImVec2(size * 0.3f, size * 0.15f);
    style.FrameRounding = size * 0.2f;
    style.ItemSpacing = ImVec2(size * 0.4f, size * 0.12f);
    style.GrabMinSize = size * 0.6f;
    style.GrabRounding = size * 0.2f;
    style.SelectableTextAlign = ImVec2(0.0f, 0.5f);
    ImVec4* colours = style.Colors;
    colours[ImGuiCol_WindowBg] = panelColour;
    colours[ImGuiCol_Border] = borderColour;
    colours[ImGuiCol_Text] = ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
    colours[ImGuiCol_Header] = chosenColour;
    colours[ImGuiCol_HeaderHovered] = chosenColour;
    colours[ImGuiCol_HeaderActive] = chosenColour;
    colours[ImGuiCol_FrameBg] = ImVec4(0.04f, 0.20f, 0.30f, 1.0f);
    colours[ImGuiCol_FrameBgHovered] = ImVec4(0.06f, 0.28f, 0.40f, 1.0f);
    colours[ImGuiCol_FrameBgActive] = ImVec4(0.08f, 0.34f, 0.46f, 1.0f);
    colours[ImGuiCol_SliderGrab] = markColour;
    colours[ImGuiCol_SliderGrabActive] = ImVec4(1.0f, 0.75f, 0.40f, 1.0f);
}

// The game's font, read as every asset is; none when it cannot be read.
ImFont* addFont(ImFontAtlas& atlas, const std::string& bytes, float size)
{
    if (bytes.empty()) {
        return nullptr;
    }
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;  // the bytes stay the renderer's
    // ImGui does not write to the font's bytes; it takes them as void* all the same.
    return atlas.AddFontFromMemoryTTF(const_cast<char*>(bytes.data()), static_cast<int>(bytes.size()), size, &config,
                                      glyphRanges);
}

// A box for the characters the font lacks, as the HUD's text shows them: ImGui draws its U+FFFD
// in their place. Returns the atlas's rectangle for the box, painted once the atlas is built.
int addPlaceholder(ImFontAtlas& atlas, ImFont* font, float size)
{
    return atlas.AddCustomRectFontGlyph(font, 0xFFFD, static_cast<int>(size * 0.45f), static_cast<int>(size * 0.65f),
                                        size * 0.6f, ImVec2(size * 0.07f, size * 0.25f));
}

// The box's outline, a tenth of its width thick, in the built atlas.
void paintPlaceholder(ImFontAtlas& atlas, int rectangle)
{
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
    const ImFontAtlasCustomRect& box = *atlas.GetCustomRectByIndex(rectangle);
    const int thickness = std::max(1, box.Width / 10);
    for (int y = 0; y < box.Height; ++y) {
        for (int x = 0; x < box.Width; ++x) {
            const bool edge = x < thickness || y < thickness || x >= box.Width - thickness || y >= box.Height - thickness;
            pixels[(box.Y + y) * width + box.X + x] = edge ? 0xFF : 0x00;
        }
    }
}

// The items' text is sized from the window's height.
float bodySizeFor(glm::ivec2 frameSize)
{
    return std::clamp(std::round(static_cast<float>(frameSize.y) / linesPerHeight), smallestFontPixels,
                      largestFontPixels);
}

// The lines a page draws besides its items, to size its text so that all of it fits the window.
float extraLinesOf(MenuPage page, const MenuTexts& texts)
{
    switch (page) {
    case MenuPage::Controls: return 3.0f;  // the columns' heads, the note and the word on Escape
    case MenuPage::BestTimes: return texts.bestTimes.empty() ? 1.0f : 1.0f + static_cast<float>(texts.bestTimes.size());
    case MenuPage::Help: return 1.0f + static_cast<float>(texts.help.size());
    default: return 0.0f;
    }
}

float panelWidthOf(MenuPage page, float size)
{
    switch (page) {
    case MenuPage::Controls: return size * 26.0f;
    case MenuPage::BestTimes:
    case MenuPage::Help: return size * 24.0f;
    default: return size * 20.0f;
    }
}

} // namespace

MenuRenderer::MenuRenderer(glm::ivec2 frameSize, const std::string& fontFile)
    : frame(frameSize), bodySize(bodySizeFor(frameSize))
{
    context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the menu keeps nothing of ImGui's on disk
    io.LogFilename = nullptr;
    io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    io.Fonts->FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
    RegularFile font = readRegularFile(fontFile, 64u << 20);
    if (font.wasRead()) {
        fontBytes = std::move(font.bytes);
    }
    addFonts();
    ImGui_ImplOpenGL3_Init(glFeatures::shaderVersionLine());
}

void MenuRenderer::addFonts()
{
    ImGuiIO& io = ImGui::GetIO();
    io.FontGlobalScale = 1.0f;
    body = addFont(*io.Fonts, fontBytes, bodySize);
    heading = addFont(*io.Fonts, fontBytes, bodySize * headingScale);
    if (body == nullptr || heading == nullptr) {
        // Without the game's font, ImGui's own, enlarged to the same height.
        ImFontConfig config;
        config.SizePixels = 13.0f;
        body = heading = io.Fonts->AddFontDefault(&config);
        io.FontGlobalScale = bodySize / 13.0f;
    } else {
        const int bodyBox = addPlaceholder(*io.Fonts, body, bodySize);
        const int headingBox = addPlaceholder(*io.Fonts, heading, bodySize * headingScale);
        io.Fonts->Build();
        paintPlaceholder(*io.Fonts, bodyBox);
        paintPlaceholder(*io.Fonts, headingBox);
    }
    styleAsTheGame(bodySize);
}

void MenuRenderer::resize(glm::ivec2 frameSize, glm::ivec2 windowSize)
{
    ImGui::SetCurrentContext(context);
    frame = frameSize;
    pointerScale = glm::vec2(frameSize) / glm::vec2(glm::max(windowSize, glm::ivec2(1)));
    // What shows next is laid out afresh, its panel sized for the new window.
    lastDrawn = Drawn::Nothing;
    const float size = bodySizeFor(frameSize);
    if (size == bodySize) {
        return;
    }
    // The font is rasterised anew at the new size from the bytes kept, not read again.
    bodySize = size;
    ImGui::GetIO().Fonts->Clear();
    addFonts();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
}

MenuRenderer::~MenuRenderer()
{
    ImGui::SetCurrentContext(context);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context);
}

void MenuRenderer::beginFrame(const MenuPointer& pointer, float deltaTime)
{
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(frame.x, frame.y);
    io.DeltaTime = std::max(deltaTime, 1.0e-4f);  // ImGui asks for a positive time
    const glm::vec2 position = pointer.position * pointerScale;
    io.MousePos = ImVec2(position.x, position.y);
    io.MouseDown[0] = pointer.buttonDown;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
}

void MenuRenderer::endFrame()
{
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void MenuRenderer::render(Menu& menu, const MenuHost& host, const MenuTexts& texts, const MenuPointer& pointer,
                          float deltaTime)
{
    // The pointer chooses only when it moves: resting over an item, it leaves the keys their say.
    const bool pointerMoved = pointer.position != lastPointer;
    lastPointer = pointer.position;
    const Drawn now = static_cast<Drawn>(menu.page());
    if (now != lastDrawn) {
        // A panel takes its size from the frame before: a first, undrawn frame sizes it, so that a page
        // stands as it will from its first frame on. The pointer is kept out of it.
        beginFrame(MenuPointer{}, deltaTime);
        drawPage(menu, host, texts, false);
        ImGui::EndFrame();
        lastDrawn = now;
    }
    beginFrame(pointer, deltaTime);
    drawPage(menu, host, texts, pointerMoved);
    endFrame();
}

void MenuRenderer::drawPage(Menu& menu, const MenuHost& host, const MenuTexts& texts, bool pointerMoved)
{
    const std::span<const MenuItem> items = menu.items();
    const float rows = static_cast<float>(items.size()) + extraLinesOf(menu.page(), texts);
    const float wanted = bodySize * (rows * rowScale + headingScale * 1.4f + 2.0f);
    const float scale = std::min(1.0f, frame.y * 0.94f / wanted);
    const float width = std::min(frame.x * 0.94f, panelWidthOf(menu.page(), bodySize) * scale);

    ImGui::SetNextWindowPos(ImVec2(frame.x * 0.5f, frame.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(width, 0.0f));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav |
                                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoFocusOnAppearing;
    ImGui::Begin("menu", nullptr, flags);
    ImGui::SetWindowFontScale(scale);
    pageScale = scale;

    placedTextCount = 0;
    drawHeading(tr(menu.title()));
    ImGui::Spacing();

    if (menu.page() == MenuPage::Controls) {
        drawColumns<3>({"", trc("column", "Key"), trc("column", "Pad")}, {0.0f, keyColumn, padColumn}, true);
    } else if (menu.page() == MenuPage::BestTimes) {
        drawBestTimes(texts);
    } else if (menu.page() == MenuPage::Help) {
        drawCardLines(texts);
    }

    boxCount = 0;
    PointerDeeds deeds;
    for (std::size_t i = 0; i < items.size() && i < maxItems; ++i) {
        drawItem(menu, host, texts, static_cast<int>(i), pointerMoved, deeds);
    }
    if (menu.page() == MenuPage::Controls) {
        drawFooter(menu);
    }
    panel = {glm::vec2(ImGui::GetWindowPos().x, ImGui::GetWindowPos().y),
             glm::vec2(ImGui::GetWindowPos().x + ImGui::GetWindowWidth(),
                       ImGui::GetWindowPos().y + ImGui::GetWindowHeight())};
    ImGui::End();
    // Told once the page is laid out: a click may open another page.
    if (deeds.pointed >= 0) {
        menu.pointAt(deeds.pointed);
    }
    if (deeds.dragged >= 0) {
        menu.drag(deeds.dragged, deeds.draggedTo);
    }
    if (deeds.clicked >= 0) {
        menu.click(deeds.clicked);
    }
}

void MenuRenderer::drawItem(const Menu& menu, const MenuHost& host, const MenuTexts& texts, int index,
                            bool pointerMoved, PointerDeeds& deeds)
{
    const MenuItem& item = menu.items()[static_cast<std::size_t>(index)];
    const bool chosen = index == menu.selected();
    const float rowHeight = ImGui::GetFontSize() * rowScale;
    const float rowWidth = ImGui::GetContentRegionAvail().x;
    const ImVec2 rowStart = ImGui::GetCursorScreenPos();

    ImGui::PushID(index);
    // Only a slider's row lets the slider on it take the pointer; the others take a click at once,
    // where overlapping would ask the pointer to rest on the row for a frame first.
    const bool slider = item.kind == MenuItem::Kind::Option && !infoOf(item.option).toggle;
    const ImGuiSelectableFlags flags = slider ? ImGuiSelectableFlags_AllowItemOverlap : ImGuiSelectableFlags_None;
    // Only the chosen row is lit: a pointer resting on another, while the keys choose, lights nothing.
    ImGui::PushStyleColor(ImGuiCol_HeaderHovered, chosen ? chosenColour : ImVec4(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_HeaderActive, chosen ? chosenColour : ImVec4(0, 0, 0, 0));
    if (ImGui::Selectable("##row", chosen, flags, ImVec2(rowWidth, rowHeight))) {
        deeds.clicked = index;
    }
    ImGui::PopStyleColor(2);
    if (pointerMoved && ImGui::IsItemHovered()) {
        deeds.pointed = index;
    }
    // The row as laid out; ImGui's own rectangle of a selectable reaches into the spacing around it.
    const MenuBox row{{rowStart.x, rowStart.y}, {rowStart.x + rowWidth, rowStart.y + rowHeight}};
    boxes[boxCount++] = row;
    const ImVec2 after = ImGui::GetCursorScreenPos();

    const char* label = item.kind == MenuItem::Kind::Option    ? tr(infoOf(item.option).label)
                        : item.kind == MenuItem::Kind::Binding ? actionLabelOf(item.action)
                                                               : tr(item.label);
    const float gap = ImGui::GetFontSize() * 0.4f;
    const float labelEnd = item.kind == MenuItem::Kind::Option    ? rowWidth * valueColumn
                           : item.kind == MenuItem::Kind::Binding ? rowWidth * keyColumn
                                                                  : rowWidth;
    const auto cell = [&](float from, float to) {
        return MenuBox{{rowStart.x + from, rowStart.y}, {rowStart.x + to - gap, rowStart.y + rowHeight}};
    };
    const ImU32 white = colourOf(ImVec4(1, 1, 1, 1));
    placeText(label, cell(0.0f, labelEnd), rowStart.x + gap, white);
    if (item.kind == MenuItem::Kind::Option) {
        drawValue(menu, host, index, row, deeds);
    } else if (item.kind == MenuItem::Kind::Binding) {
        const auto action = static_cast<std::size_t>(item.action);
        const bool waiting = menu.captureAction() == item.action;
        const char* key = waiting ? "\xE2\x80\xA6" : texts.keyLabels[action].c_str();
        const char* pad = waiting ? "\xE2\x80\xA6" : texts.padLabels[action].empty() ? "-" : texts.padLabels[action].c_str();
        placeText(key, cell(rowWidth * keyColumn, rowWidth * padColumn), rowStart.x + rowWidth * keyColumn, white);
        placeText(pad, cell(rowWidth * padColumn, rowWidth + gap), rowStart.x + rowWidth * padColumn, white);
    }
    if (chosen) {
        drawMarker(row);
    }
    ImGui::SetCursorScreenPos(after);
    ImGui::PopID();
}

void MenuRenderer::drawValue(const Menu& menu, const MenuHost& host, int index, const MenuBox& row,
                             PointerDeeds& deeds)
{
    const MenuItem& item = menu.items()[static_cast<std::size_t>(index)];
    const MenuOptionInfo& info = infoOf(item.option);
    const float value = host.value(item.option);
    const float size = ImGui::GetFontSize();
    const ImVec2 rowStart(row.min.x, row.min.y);
    const float rowHeight = row.max.y - row.min.y;
    const float rowWidth = row.max.x - row.min.x;
    const float left = rowStart.x + rowWidth * valueColumn;
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    if (info.toggle) {
        // A box, filled when on, and the word: the state does not rest on the colour alone.
        const bool on = value > 0.5f;
        const ImVec2 boxMin(left, rowStart.y + (rowHeight - size * 0.8f) * 0.5f);
        const ImVec2 boxMax(boxMin.x + size * 0.8f, boxMin.y + size * 0.8f);
        draw.AddRect(boxMin, boxMax, colourOf(borderColour), size * 0.1f, 0, std::max(1.0f, size * 0.08f));
        if (on) {
            draw.AddRectFilled(ImVec2(boxMin.x + size * 0.16f, boxMin.y + size * 0.16f),
                               ImVec2(boxMax.x - size * 0.16f, boxMax.y - size * 0.16f), colourOf(markColour));
        }
        const MenuBox room{{boxMax.x + size * 0.4f, row.min.y}, {row.max.x - size * 0.4f, row.max.y}};
        // TRANSLATORS: a setting's state beside its box.
        placeText(on ? tr("On") : tr("Off"), room, room.min.x, colourOf(ImVec4(1, 1, 1, 1)));
        return;
    }
    float shown = value * info.shownScale;
    const float width = rowStart.x + rowWidth - left - size * 0.4f;
    const char* format = shownValue(info, value, shown);
    // A value longer than its field is drawn smaller, its field with it.
    const float fontScale = pageScale;
    const float textWidth = ImGui::CalcTextSize(format).x + ImGui::GetStyle().FramePadding.x * 2.0f;
    ImGui::SetWindowFontScale(fontScale * std::min(1.0f, width / textWidth));
    ImGui::SetCursorScreenPos(ImVec2(left, rowStart.y + (rowHeight - ImGui::GetFrameHeight()) * 0.5f));
    ImGui::SetNextItemWidth(width);
    if (ImGui::SliderFloat("##value", &shown, info.lowest * info.shownScale, info.highest * info.shownScale, format,
                           ImGuiSliderFlags_AlwaysClamp | ImGuiSliderFlags_NoInput)) {
        deeds.dragged = index;
        deeds.draggedTo = shown / info.shownScale;
    }
    const ImVec2 field = ImGui::GetItemRectMin();
    const ImVec2 fieldEnd = ImGui::GetItemRectMax();
    const ImVec2 extent = ImGui::CalcTextSize(format);
    const float middle = (field.x + fieldEnd.x) * 0.5f;
    addPlacedText({{middle - extent.x * 0.5f, field.y}, {middle + extent.x * 0.5f, field.y + extent.y}},
                  boxOf(field, fieldEnd));
    ImGui::SetWindowFontScale(fontScale);
}

const char* MenuRenderer::shownValue(const MenuOptionInfo& info, float value, float shown)
{
    // A choice shows its value's name, a number its digits with the language's separator. ImGui
    // prints a format without a conversion as it is, so a per cent sign in it is doubled.
    const char* text = nullptr;
    const char* separator = ".";
    if (info.choices != nullptr) {
        text = tr(info.choices[static_cast<int>(std::lround(value - info.lowest))]);
    } else {
        std::snprintf(line.data(), line.size(), info.format, static_cast<double>(shown));
        text = line.data();
        separator = decimalSeparator();
    }
    std::size_t length = 0;
    for (; *text != '\0'; ++text) {
        const std::string_view piece = *text == '.' ? std::string_view(separator)
                                     : *text == '%' ? std::string_view("%%")
                                                    : std::string_view(text, 1);
        if (length + piece.size() >= valueText.size()) {
            break;
        }
        piece.copy(valueText.data() + length, piece.size());
        length += piece.size();
    }
    valueText[length] = '\0';
    return valueText.data();
}

void MenuRenderer::drawMarker(const MenuBox& row) const
{
    // A pointer in the margin and an outline, beside the highlight's colour.
    const float size = ImGui::GetFontSize();
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    const float middle = (row.min.y + row.max.y) * 0.5f;
    const float tip = row.min.x - size * 0.25f;
    draw.AddTriangleFilled(ImVec2(tip - size * 0.55f, middle - size * 0.35f), ImVec2(tip, middle),
                           ImVec2(tip - size * 0.55f, middle + size * 0.35f), colourOf(markColour));
    draw.AddRect(ImVec2(row.min.x, row.min.y), ImVec2(row.max.x, row.max.y), colourOf(markColour), size * 0.15f, 0,
                 std::max(1.0f, size * 0.08f));
}

void MenuRenderer::drawBestTimes(const MenuTexts& texts)
{
    constexpr std::array<float, 3> columns = {0.0f, 0.22f, 0.50f};
    if (texts.bestTimes.empty()) {
        drawColumns<1>({texts.bestTimesNote.c_str()}, {0.0f}, false);
        return;
    }
    drawColumns<3>({tr("Place"), trc("column", "Time"), tr("Won on")}, columns, true);
    for (const BestTimeLine& line : texts.bestTimes) {
        drawColumns<3>({line.place.c_str(), line.time.c_str(), line.moment.c_str()}, columns, false);
    }
}

void MenuRenderer::drawCardLines(const MenuTexts& texts)
{
    drawColumns<1>({tr("Collect the five starfish, keep clear of the mines.")}, {0.0f}, true);
    for (const HelpLine& line : texts.help) {
        drawColumns<2>({line.what.c_str(), line.how.c_str()}, {0.0f, 0.28f}, false);
    }
}

void MenuRenderer::drawFooter(const Menu& menu)
{
    const char* text = menu.note().c_str();
    if (menu.captureAction()) {
        std::snprintf(line.data(), line.size(), tr("Press a key or a pad button for %s\xE2\x80\xA6"),
                      actionLabelOf(*menu.captureAction()));
        text = line.data();
    } else if (menu.note().empty()) {
        text = tr("Choose an action to give it another key or pad button.");
    }
    ImGui::Spacing();
    // Wrapped to the panel's width: as many lines as it takes.
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(text);
    ImGui::PopTextWrapPos();
    noteItemText(boxOf(start, ImVec2(start.x + width, ImGui::GetItemRectMax().y)));
    drawColumns<1>({tr("Escape always quits the game.")}, {0.0f}, true);
}

void MenuRenderer::drawHeading(const char* title)
{
    ImGui::PushFont(heading);
    const float room = ImGui::GetContentRegionAvail().x;
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float height = ImGui::GetTextLineHeight();
    placeText(title, {{start.x, start.y}, {start.x + room, start.y + height}},
              start.x + std::max(0.0f, (room - ImGui::CalcTextSize(title).x) * 0.5f), colourOf(ImVec4(1, 1, 1, 1)));
    ImGui::Dummy(ImVec2(room, height));
    ImGui::PopFont();
}

template <std::size_t count>
void MenuRenderer::drawColumns(const std::array<const char*, count>& cells, const std::array<float, count>& columns,
                               bool dim)
{
    const float width = ImGui::GetContentRegionAvail().x;
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float height = ImGui::GetTextLineHeight();
    const float gap = ImGui::GetFontSize() * 0.4f;
    const ImU32 colour = colourOf(dim ? dimTextColour : ImVec4(1, 1, 1, 1));
    for (std::size_t i = 0; i < count; ++i) {
        const float from = start.x + width * columns[i];
        const float to = i + 1 < count ? start.x + width * columns[i + 1] - gap : start.x + width;
        if (*cells[i] != '\0') {
            placeText(cells[i], {{from, start.y}, {to, start.y + height}}, from, colour);
        }
    }
    ImGui::Dummy(ImVec2(width, height));
}

void MenuRenderer::placeText(const char* text, const MenuBox& room, float left, ImU32 colour)
{
    const float size = ImGui::GetFontSize();
    const float natural = ImGui::CalcTextSize(text).x;
    const float fitted = natural > room.max.x - left && natural > 0.0f ? size * (room.max.x - left) / natural : size;
    const float top = (room.min.y + room.max.y - fitted) * 0.5f;
    ImGui::GetWindowDrawList()->AddText(ImGui::GetFont(), fitted, ImVec2(left, top), colour, text);
    addPlacedText({{left, top}, {left + natural * fitted / size, top + fitted}}, room);
}

void MenuRenderer::noteItemText(const MenuBox& room)
{
    addPlacedText(boxOf(ImGui::GetItemRectMin(), ImGui::GetItemRectMax()), room);
}

void MenuRenderer::addPlacedText(const MenuBox& text, const MenuBox& room)
{
    if (placedTextCount < placedTexts.size()) {
        placedTexts[placedTextCount++] = {text, room};
    }
}

void MenuRenderer::renderCard(const MenuTexts& texts, float deltaTime)
{
    if (lastDrawn != Drawn::Card) {
        lastDrawn = Drawn::Card;
        beginFrame(MenuPointer{}, deltaTime);
        drawCard(texts);
        ImGui::EndFrame();
    }
    beginFrame(MenuPointer{}, deltaTime);
    drawCard(texts);
    endFrame();
}

void MenuRenderer::drawCard(const MenuTexts& texts)
{
    // Smaller than the menu and below the fish, above the frame rate: play goes on around it.
    const float width = std::min(frame.x * 0.94f, bodySize * cardScale * 24.0f);
    ImGui::SetNextWindowPos(ImVec2(frame.x * 0.5f, frame.y * 0.9f), ImGuiCond_Always, ImVec2(0.5f, 1.0f));
    ImGui::SetNextWindowSize(ImVec2(width, 0.0f));
    ImGui::Begin("card", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoNav | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs);
    ImGui::SetWindowFontScale(cardScale);
    placedTextCount = 0;
    drawHeading(tr("How to play"));
    drawCardLines(texts);
    panel = {glm::vec2(ImGui::GetWindowPos().x, ImGui::GetWindowPos().y),
             glm::vec2(ImGui::GetWindowPos().x + ImGui::GetWindowWidth(),
                       ImGui::GetWindowPos().y + ImGui::GetWindowHeight())};
    ImGui::End();
}
