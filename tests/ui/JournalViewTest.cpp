#include "ui/JournalView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string> Numbered(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back("Line " + std::to_string(i));
    return lines;
}
} // namespace

// The page keeps the font at the subtitle size and shows fewer lines when they are bigger; the newest line
// is at the bottom unless scrolled, and one line shows even when it is too long for the page.
TEST(JournalView, ThePageShowsTheNewestLinesThatFitAtTheirSize) {
    const std::string longLine(400, 'a');
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        size_t scrolled;
        int font;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"nothing yet", {}, 0, 42, {}},
        {"medium", Numbered(10), 0, 42, {"Line 5", "Line 6", "Line 7", "Line 8", "Line 9"}},
        {"small fits more",
         Numbered(10),
         0,
         34,
         {"Line 4", "Line 5", "Line 6", "Line 7", "Line 8", "Line 9"}},
        {"large fits fewer", Numbered(10), 0, 50, {"Line 6", "Line 7", "Line 8", "Line 9"}},
        {"scrolled up three", Numbered(10), 3, 42, {"Line 2", "Line 3", "Line 4", "Line 5", "Line 6"}},
        {"scrolled to the first", Numbered(10), 9, 42, {"Line 0"}},
        {"a line broken in three takes more room",
         {"a", "b", "c", "d\ne\nf", "g"},
         0,
         42,
         {"b", "c", "d\ne\nf", "g"}},
        {"too long for the page", {"a", longLine}, 0, 50, {longLine}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JournalView::Fitting(c.lines, c.scrolled, c.font, 1400.0f, 480.0f), c.shown) << c.what;
}
