/*
 * Starts the real game with fontconfig pointed at a private set of fonts, then checks which faces
 * it picks or that it refuses to start. OnlyFontsIn prepares the folder and configuration and
 * returns an environment setting, which has to be passed to RunBare for the run to see them. The
 * result is read from the game's captured output.
 */
#include "app/HeadlessRunFixture.h"

namespace {
// The game on a machine whose only fonts are the ones a fontconfig file of the test names.
class FontLookup : public HeadlessRun {
protected:
    /// A fontconfig set-up that knows only the fonts copied into `folder` (made here).
    std::string OnlyFontsIn(const fs::path& folder, std::initializer_list<const char*> files) {
        // The folder is made even for an empty file list, which gives a valid set-up without a
        // single font. With files listed, the DejaVu fonts must be installed at the path below,
        // since copy_file throws when its source is missing.
        fs::create_directories(folder);
        for (const char* file : files) fs::copy_file(fs::path("/usr/share/fonts/truetype/dejavu") / file, folder / file);
        WriteFile(dir / "fonts.conf", "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                      "<fontconfig><dir>" + folder.string() + "</dir><cachedir>" +
                                          (dir / "fc-cache").string() + "</cachedir></fontconfig>\n");
        return "FONTCONFIG_FILE=" + (dir / "fonts.conf").string();
    }
};
} // namespace

TEST_F(FontLookup, FacesAreFoundWhereverTheSystemKeepsThemAndAnySansFaceWillDo) {
    // With a single face in the folder, the same file has to serve as both regular and bold.
    const struct {
        const char* what;
        std::initializer_list<const char*> files;
        const char* regular;
        const char* bold;
    } cases[] = {
        {"the family in another layout", {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}, "DejaVuSans.ttf",
         "DejaVuSans-Bold.ttf"},
        {"another family only", {"DejaVuSansMono.ttf"}, "DejaVuSansMono.ttf", "DejaVuSansMono.ttf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder name contains spaces. It appears only inside fonts.conf, never on the shell
        // command line, so it needs no quoting.
        const fs::path folder = dir / "elsewhere" / c.what;
        const std::string env = OnlyFontsIn(folder, c.files);
        ASSERT_EQ(RunBare("--headless --verbose --quit-after 0.2 --data-dir " + (dir / "data").string(), env), 0)
            << Output();
        const std::string line = "UI: fonts " + (folder / c.regular).string() + " and " + (folder / c.bold).string();
        EXPECT_NE(Output().find(line), std::string::npos) << Output();
        // Leaves the next round neither the fonts nor the font cache of this one.
        fs::remove_all(dir / "elsewhere");
        fs::remove_all(dir / "fc-cache");
    }
}

TEST_F(FontLookup, WithNoFaceAtAllTheGameRefusesToStartAndNamesThePackage) {
    const std::string env = OnlyFontsIn(dir / "empty", {});
    EXPECT_EQ(RunBare("--headless --quit-after 0.2 --data-dir " + (dir / "data").string(), env), 1);
    EXPECT_NE(Output().find("install one, such as Debian's fonts-dejavu-core package"), std::string::npos) << Output();
    EXPECT_FALSE(fs::exists(Xdg("STATE") / "wickmaw" / "wickmaw.log")) << "a start that fails writes no log";
}
