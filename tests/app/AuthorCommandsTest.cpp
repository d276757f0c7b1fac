/*
 * Tests authoring commands run on named scene objects, the lines that report what changed, and the
 * console through which they are typed. Each test starts from the small scene that the fixture's
 * constructor loads and steps once. Commands are first run directly through AuthorCommands, then
 * the same command goes through the console as key and text events, and must print the same lines
 * under an echo of the input. SceneChanges is also tested alone, by comparing two snapshots.
 */
#include "EngineFixture.h"

#include "app/AuthorCommands.h"
#include "app/DeveloperConsole.h"
#include "app/SceneChanges.h"
#include "platform/ui/GuiPass.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/window/WindowEvent.h"
#include "ui/FPSDisplay.h"
#include "ui/ResizeUI.h"
#include "ui/TestScript.h"

using Lines = std::vector<std::string>;

namespace {
// A menu canvas that can be shrunk, two rocks that can be lowered and a script with nothing to lower.
class Authoring : public EngineFixture {
protected:
    Authoring() {
        LoadAndStep("Fixture", [](Scene& s) {
            SceneObject& menu = s.CreateObject("Menu");
            menu.AddComponent<ResizeUI>();
            SceneObject& title = s.CreateObject("Title", &menu.GetTransform());
            title.AddComponent<RectTransform>().SetAnchoredPosition({0, 60});
            title.GetComponent<RectTransform>()->SetSizeDelta({300, 90});
            title.AddComponent<Text>().SetFontSize(14);

            SceneObject& rocks = s.CreateObject("Rocks");
            TestScript& lower = rocks.AddComponent<TestScript>();
            for (float x : {1.0f, 2.0f}) {
                // Both rocks get the same name, so in the reported lines only their x of 1 or 2
                // tells them apart.
                SceneObject& rock = s.CreateObject("Rock", &rocks.GetTransform());
                rock.GetTransform().SetLocalPosition({x, 0.5f, 0});
                lower.cactus.emplace_back(&rock);
            }
            // Its list stays empty, which gives the tests a command that runs but changes nothing.
            s.CreateObject("Empty").AddComponent<TestScript>();
        });
    }
};

WindowEvent Key(int scancode, bool down = true) {
    WindowEvent e;
    e.type = down ? WindowEventType::KeyDown : WindowEventType::KeyUp;
    e.scancode = scancode;
    return e;
}

WindowEvent Typed(const std::string& text) {
    WindowEvent e;
    e.type = WindowEventType::TextInput;
    e.text = text;
    return e;
}

constexpr int kBackquote = 53, kReturn = 40, kBackspace = 42, kEscape = 41, kW = 26;
} // namespace

TEST_F(Authoring, CommandsReportEachValueTheyChangedAndRunAgainOnTheNewValues) {
    AuthorCommands::Outcome first = AuthorCommands::Run(engine, "Menu", "ResizeUI.Resize");
    EXPECT_EQ(first.status, AuthorCommands::Status::Done);
    // The expected values are two thirds of the old ones: 60 becomes 40 and 300 becomes 200, while
    // the font size, 14 x 2/3 = 9.33, ends as the whole number 9.
    EXPECT_EQ(first.lines, (Lines{"Menu/Title: anchoredPosition (0, 60) -> (0, 40)",
                                  "Menu/Title: sizeDelta (300, 90) -> (200, 60)", "Menu/Title: fontSize 14 -> 9"}));
    EXPECT_EQ(AuthorCommands::Run(engine, "Menu/Title", "ResizeUI.Resize").status, AuthorCommands::Status::NoCommand)
        << "the command runs on the object named, not on its parent";
    // The second run starts from the stored 9, and 9 x 2/3 = 6.
    EXPECT_EQ(AuthorCommands::Run(engine, "Menu", "ResizeUI.Resize").lines.back(), "Menu/Title: fontSize 9 -> 6");

    EXPECT_EQ(AuthorCommands::Run(engine, "Rocks", "TestScript.LookNow").lines,
              (Lines{"Rocks/Rock: localPosition (1, 0.5, 0) -> (1, 0.425, 0)",
                     "Rocks/Rock: localPosition (2, 0.5, 0) -> (2, 0.425, 0)"}));
    // Changing nothing is still success: the status is Done and the list of lines is empty.
    AuthorCommands::Outcome nothing = AuthorCommands::Run(engine, "Empty", "TestScript.LookNow");
    EXPECT_EQ(nothing.status, AuthorCommands::Status::Done);
    EXPECT_TRUE(nothing.lines.empty());
}

TEST_F(Authoring, MissingObjectsAndCommandsAreToldApart) {
    struct Case {
        const char* object;
        const char* command;
        AuthorCommands::Status status;
        const char* message;
    };
    // "Rock" exists only below Rocks, so the bare name finds nothing; a child is named by its
    // path, like "Menu/Title". The last row is a known command on an object without the needed
    // component, which shares its status with unknown commands and differs only in the message.
    const Case cases[] = {
        {"Nowhere", "ResizeUI.Resize", AuthorCommands::Status::NoObject, "no object named 'Nowhere'"},
        {"Rock", "TestScript.LookNow", AuthorCommands::Status::NoObject, "no object named 'Rock'"},
        {"Menu", "ResizeUI.Grow", AuthorCommands::Status::NoCommand, "no command 'ResizeUI.Grow'; the commands are "},
        {"Menu", "Resize", AuthorCommands::Status::NoCommand, "no command 'Resize'"},
        {"Rocks", "ResizeUI.Resize", AuthorCommands::Status::NoCommand, "'Rocks' has no ResizeUI to run"},
    };
    for (const Case& c : cases) {
        AuthorCommands::Outcome outcome = AuthorCommands::Run(engine, c.object, c.command);
        EXPECT_EQ(outcome.status, c.status) << c.object << " " << c.command;
        // Stops the test here on a wrong count, because front() on an empty list is undefined.
        ASSERT_EQ(outcome.lines.size(), 1u);
        // rfind with position 0 can match only at the start, so the table needs just the beginning
        // of each message.
        EXPECT_EQ(outcome.lines.front().rfind(c.message, 0), 0u) << outcome.lines.front();
    }
    EXPECT_NE(AuthorCommands::Run(engine, "Menu", "X.Y").lines.front().find("TestScript.LookNow"), std::string::npos)
        << "the list names every command";
}

TEST_F(Authoring, SceneChangesNameObjectsThatCameOrWentOutOfSight) {
    SceneChanges before = SceneChanges::Take(engine);
    engine.Find("Rocks")->SetActive(false);
    engine.Scenes().ActiveScene().CreateObject("Fresh");
    // No frame is stepped in between, so the snapshots must pick up changes at once. The rocks
    // under the hidden object get no lines of their own.
    EXPECT_EQ(SceneChanges::Take(engine).Since(before), (Lines{"Rocks: active true -> false", "Fresh: added"}));
}

TEST_F(Authoring, TheConsoleOpensOnBackquoteTakesTypedLinesAndRunsThem) {
    SceneObject& object = engine.Scenes().PersistentScene().CreateObject("DeveloperConsole");
    FPSDisplay& fps = object.AddComponent<FPSDisplay>();
    DeveloperConsole& console = object.AddComponent<DeveloperConsole>();
    EXPECT_FALSE(fps.Enabled()) << "the frame-time line shows with the console only";

    // Handle returns whether the console took the event, which decides if the game may still see
    // it.
    EXPECT_FALSE(console.Handle(Key(kW))) << "closed, it leaves the keys to the game";
    EXPECT_FALSE(console.Handle(Typed("w")));
    EXPECT_TRUE(console.Handle(Key(kBackquote)));
    EXPECT_TRUE(console.IsOpen());
    EXPECT_TRUE(fps.Enabled());
    // Taken, yet it must not land in the line: the text checked below begins with "Menu".
    EXPECT_TRUE(console.Handle(Typed("`"))) << "the toggle key's own character";
    EXPECT_TRUE(console.Handle(Key(kW))) << "open, it takes every key";
    EXPECT_TRUE(console.Handle(Key(kW, false)));
    // The text arrives in two pieces that split a word, so the console has to append them as they
    // come.
    for (const char* text : {"Me", "nu ResizeUI.Resizé"}) console.Handle(Typed(text));
    console.Handle(Key(kBackspace));
    EXPECT_EQ(console.Line(), "Menu ResizeUI.Resiz") << "a two-byte character goes whole";
    console.Handle(Typed("e"));
    console.Handle(Key(kReturn));
    EXPECT_EQ(console.Line(), "");
    // Compares the whole output, so the opening of the console and the keys pressed before must
    // have printed nothing.
    EXPECT_EQ(console.Output(), (Lines{"> Menu ResizeUI.Resize", "Menu/Title: anchoredPosition (0, 60) -> (0, 40)",
                                       "Menu/Title: sizeDelta (300, 90) -> (200, 60)", "Menu/Title: fontSize 14 -> 9"}));

    console.Submit("Empty TestScript.LookNow");
    console.Submit("help");
    console.Submit("Nowhere ResizeUI.Resize");
    // Each command adds an echo and one line of answer, six in all. Taking the last five drops the
    // first echo, which puts the answers at 0, 2 and 4.
    Lines tail(console.Output().end() - 5, console.Output().end());
    EXPECT_EQ(tail[0], "nothing changed");
    EXPECT_EQ(tail[2].rfind("commands: ", 0), 0u);
    EXPECT_NE(tail[2].find("ResizeUI.Resize"), std::string::npos);
    EXPECT_EQ(tail[4], "no object named 'Nowhere' in the loaded scene");

    // Left unsubmitted, so that the next frame has a line in progress to draw, with the prompt
    // before it and a cursor mark after it.
    console.Handle(Typed("abc"));
    Step();
    const auto& calls = GuiPass::Of(engine).Recorder().Calls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.text == "> abc_"; }), 1)
        << "the line being typed is drawn";

    EXPECT_TRUE(console.Handle(Key(kEscape)));
    EXPECT_FALSE(console.IsOpen());
    EXPECT_FALSE(fps.Enabled());
    // A new frame has to run before the check, as the recorder was last filled while the console
    // was open.
    Step();
    EXPECT_TRUE(GuiPass::Of(engine).Recorder().Calls().empty()) << "closed, nothing is drawn";
}
