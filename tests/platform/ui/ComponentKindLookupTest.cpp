#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

// UI components are found by their kind bit: a base kind finds every class derived from it in order, a
// derived class only itself, and a destroyed component is gone from the lookups.
TEST_F(UiFixture, KindLookupsFindDerivedClassesInOrderAndForgetDestroyedOnes) {
    LoadAndStep("S", [](Scene& s) {
        SceneObject& o = s.CreateObject("Mixed");
        o.AddComponent<RectTransform>();
        o.AddComponent<Text>();
        o.AddComponent<Image>();
        o.AddComponent<Button>();
    });
    SceneObject& o = Object("Mixed");
    Text* text = o.GetComponent<Text>();
    Image* image = o.GetComponent<Image>();
    ASSERT_TRUE(text && image);
    EXPECT_EQ(o.GetComponent<Graphic>(), text) << "the first graphic";
    EXPECT_EQ(o.GetComponents<Graphic>(), (std::vector<Graphic*>{text, image}));
    EXPECT_EQ(o.GetComponent<Selectable>(), o.GetComponent<Button>());
    EXPECT_EQ(o.GetComponent<CanvasGroup>(), nullptr);
    EXPECT_EQ(o.GetComponent<Canvas>(), nullptr);

    engine.Destroy(*text);
    engine.Step();
    EXPECT_EQ(o.GetComponent<Text>(), nullptr);
    EXPECT_EQ(o.GetComponent<Graphic>(), image);
    engine.Destroy(*image);
    engine.Step();
    EXPECT_EQ(o.GetComponent<Graphic>(), nullptr);
    int graphics = 0;
    o.ForEachComponent<Graphic>([&graphics](Graphic&) { ++graphics; });
    EXPECT_EQ(graphics, 0);
    EXPECT_NE(o.GetComponent<RectTransform>(), nullptr);
}
