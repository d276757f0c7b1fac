#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

class Button;
class Text;

/// The journal page of the pause panel: the story lines of this level so far, oldest at the top and newest
/// last, as many as fit the page at the subtitle size; Older and Newer, and each step up or down on the
/// scroll axis (the wheel, Up and Down, the pad's d-pad), scroll a line at a time. Opens at the newest line.
class JournalView : public Behaviour {
public:
    /// The page's text; its font size and box decide how many lines fit. Scene-authored.
    Ref<Text> page;
    /// The scroll buttons, pressable only while there is more that way; may be empty.
    Ref<Button> olderButton, newerButton;

    /// The lines to show, from the first to the last kept, the last at the bottom (newest last).
    /// `newest` lines are skipped at the end (the scroll position); the page holds as many as fit in a box
    /// of `width` x `height` at `fontSize`, at least one.
    static std::vector<std::string> Fitting(const std::vector<std::string>& lines, size_t newestSkipped,
                                            int fontSize, float width, float height);

    /// A line each way, as far as the first and the last line.
    void Older();
    void Newer();
    void OnEnable() override;
    void Update() override;

private:
    void Refresh();

    /// Lines hidden below the page, counted from the newest.
    size_t m_scroll = 0;
    /// Lines above the page: Older has somewhere to go.
    bool m_olderHidden = false;
    /// Scroll steps not yet a whole line (a smooth wheel turns by fractions).
    float m_steps = 0.0f;
};
