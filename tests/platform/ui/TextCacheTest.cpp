/*
 * Checks that a text which has already been drawn does not keep showing an old layout. Each case
 * in a table makes one change, either to the text's settings or to the rect and alpha it is drawn
 * with. The change is applied to a text that has been drawn before and to a new one, and both must
 * then emit identical quads. An unchanged text must also repeat its own quads exactly.
 */
#include "UiFixture.h"

#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"

#include <functional>

namespace {

// The draw arguments that come from outside the component, so a case can change them without
// touching the text.
struct Drawn {
    Rect rect;
    float alpha;
};

std::vector<UiQuad> Draw(Text& text, const Drawn& at) {
    UiDrawList out;
    text.Populate(out, at.rect, 1.0f, at.alpha);
    return out.Quads();
}

void ExpectSame(const std::vector<UiQuad>& a, const std::vector<UiQuad>& b, const std::string& what) {
    // Sizes must match before the loop, which indexes both lists by the length of the first.
    ASSERT_EQ(a.size(), b.size()) << what;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].rect, b[i].rect) << what << " quad " << i;
        EXPECT_EQ(a[i].uv, b[i].uv) << what << " quad " << i;
        EXPECT_EQ(a[i].color, b[i].color) << what << " quad " << i;
        EXPECT_EQ(a[i].clipped, b[i].clipped) << what << " quad " << i;
    }
}

} // namespace

class TextCache : public UiFixture {};

// A text drawn once and then changed draws what a text made with the new settings draws.
TEST_F(TextCache, EveryChangeLaysTheTextOutAgain) {
    struct Change {
        const char* what;
        std::function<void(Text&, Drawn&)> apply;
    };
    const std::vector<Change> changes = {
        {"text", [](Text& t, Drawn&) { t.SetText("Another line entirely"); }},
        {"rect moves", [](Text&, Drawn& d) { d.rect.x += 37.0f; }},
        {"rect narrows", [](Text&, Drawn& d) { d.rect.width = 60.0f; }},
        {"size", [](Text& t, Drawn&) { t.SetFontSize(22); }},
        {"bold", [](Text& t, Drawn&) { t.SetBold(true); }},
        {"alignment", [](Text& t, Drawn&) { t.SetAlignment(TextAnchor::MiddleCenter); }},
        {"wrap", [](Text& t, Drawn&) { t.SetWrap(false); }},
        {"best fit", [](Text& t, Drawn&) { t.SetBestFit(true, 8, 30); }},
        {"clip", [](Text& t, Drawn&) { t.SetClip(true); }},
        {"alpha", [](Text&, Drawn& d) { d.alpha = 0.25f; }},
        {"colour", [](Text& t, Drawn&) { t.SetColor(Color(1.0f, 0.2f, 0.1f, 1.0f)); }},
    };
    Scene* scene = nullptr;
    LoadAndStep("S", [&scene](Scene& s) { AddCanvas(s, "Canvas"); scene = &s; });
    Scene& s = *scene;
    Canvas& canvas = Get<Canvas>("Canvas");
    int made = 0;
    auto makeText = [&]() -> Text& {
        Text& t = AddRect(s, "Text" + std::to_string(made++), canvas.GetObject(), {}, {200, 80})
                      .GetObject()
                      .AddComponent<Text>();
        t.SetText("Follow the lights to the hut");
        return t;
    };
    for (const Change& change : changes) {
        Text& cached = makeText();
        Drawn at{Rect(100.0f, 100.0f, 200.0f, 80.0f), 1.0f};
        // This first draw gives the text a layout it could wrongly reuse. Without it the change
        // below would only test a text that had never been laid out.
        std::vector<UiQuad> before = Draw(cached, at);
        ExpectSame(Draw(cached, at), before, std::string(change.what) + ", drawn again unchanged");

        Drawn changed = at;
        change.apply(cached, changed);
        Text& fresh = makeText();
        // The new text needs only the change to its settings. Both are drawn with the same changed
        // arguments below, so any difference comes from the earlier draw.
        Drawn unused = at;
        change.apply(fresh, unused);
        ExpectSame(Draw(cached, changed), Draw(fresh, changed), std::string("after ") + change.what);
    }
}
