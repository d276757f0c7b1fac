/*
 * Turns the subtitle manager's journal into one page of text, estimating from the font size and
 * the box how many lines fit. OnEnable, Older and Newer set the scroll position and then call
 * Refresh, which clamps it, picks the lines through Fitting and updates the text and buttons.
 * Refresh also sets m_olderHidden, which the next Older reads, so scrolling back does nothing
 * until a Refresh has found older lines.
 */
#include "ui/JournalView.h"

#include "core/input/ActionInput.h"
#include "level/SubtitleManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace {
// A line of text is this many font sizes high, an average glyph this many wide (DejaVu Sans).
constexpr float kLineHeight = 1.25f;
constexpr float kGlyphWidth = 0.55f;

// Rows `line` takes on the page once wrapped, plus the blank row that parts it from the next.
int RowsOf(const std::string& line, int fontSize, float width) {
    // At font size 20 and width 1200 a glyph counts as 11 wide, so 109 fit in a row; a
    // 250-character line then takes 3 rows plus the blank one, 4 in all. The minimum of 1 keeps
    // the division below valid in a very narrow box.
    const float perRow = std::max(1.0f, std::floor(width / (kGlyphWidth * float(fontSize))));
    int rows = 1;
    size_t start = 0;
    // With <= an empty line still gets one pass and counts as a row, as does the empty piece after
    // a trailing newline.
    while (start <= line.size()) {
        size_t end = line.find('\n', start);
        if (end == std::string::npos) end = line.size();
        rows += std::max(1, int(std::ceil(float(end - start) / perRow)));
        start = end + 1;
    }
    return rows;
}
} // namespace

std::vector<std::string> JournalView::Fitting(const std::vector<std::string>& lines, size_t newestSkipped,
                                              int fontSize, float width, float height) {
    const int room = std::max(1, int(height / (kLineHeight * float(fontSize))));
    // Capping the skip at the line count keeps the unsigned subtraction from wrapping.
    const size_t end = lines.size() - std::min(newestSkipped, lines.size());
    size_t first = end;
    // The newest line shown has no blank row after it.
    int used = -1;
    // Walks back from the newest line. With room for 24 rows and lines costing 4 each, used runs
    // 3, 7, 11, 15, 19, 23, 27, so six lines fit.
    while (first > 0) {
        used += RowsOf(lines[first - 1], fontSize, width);
        // The first line taken is kept even when it is taller than the page, so a very long line
        // cannot leave the page blank.
        if (used > room && first != end) break;
        --first;
    }
    return {lines.begin() + long(first), lines.begin() + long(end)};
}

void JournalView::Older() {
    if (!m_olderHidden) return;
    ++m_scroll;
    Refresh();
}

void JournalView::Newer() {
    if (m_scroll > 0) --m_scroll;
    Refresh();
}

void JournalView::OnEnable() {
    m_scroll = 0;
    m_steps = 0.0f;
    Refresh();
}

void JournalView::Update() {
    m_steps += ActionInput::Of(GetObject().GetScene().GetEngine()).Axis(GameAxis::Scroll);
    // Whole steps are used up and the fraction stays: 2.5 gives two calls and leaves 0.5. A step
    // is spent even at the end of the journal, so steps don't pile up there.
    for (; m_steps >= 1.0f; m_steps -= 1.0f) Older();
    for (; m_steps <= -1.0f; m_steps += 1.0f) Newer();
}

void JournalView::Refresh() {
    Text* text = page.Get();
    if (!text) return;
    static const std::vector<std::string> kNone;
    const SubtitleManager* subtitles = SubtitleManager::Instance();
    const std::vector<std::string>& lines = subtitles ? subtitles->Journal() : kNone;
    // Stops at the last index, so at least one line stays in view when there are any.
    m_scroll = std::min(m_scroll, lines.empty() ? 0 : lines.size() - 1);
    const RectTransform* box = text->GetObject().GetComponent<RectTransform>();
    const Vector2 size = box ? box->SizeDelta() : Vector2(1200.0f, 600.0f);
    const std::vector<std::string> shown = Fitting(lines, m_scroll, text->FontSize(), size.x, size.y);
    std::string joined;
    for (const std::string& line : shown)
        joined += (joined.empty() ? "" : "\n\n") + line;
    text->SetText(lines.empty() ? "Nothing yet." : joined);
    // With 10 lines, 5 shown and 2 skipped below, 10 > 7 means three older lines remain.
    m_olderHidden = lines.size() > shown.size() + m_scroll;
    if (Button* older = olderButton.Get()) older->SetInteractable(m_olderHidden);
    if (Button* newer = newerButton.Get()) newer->SetInteractable(m_scroll > 0);
}
