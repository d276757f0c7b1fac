/*
 * Runs the material commands over a small scene and over the real desert, then checks the log
 * lines they write, the materials they change and the file that carries those changes to a later
 * run. The fixture keeps shared pointers to the materials it puts in the scene, so a test can read
 * them after a command has walked the tree. File tests put the process id in their temporary
 * names, which keeps parallel runs apart. Tests outside the fixture switch console logging off and
 * on themselves.
 */
#include "EngineFixture.h"

#include "content/MaterialLibrary.h"
#include "platform/log/LogRecorder.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/SceneCatalog.h"
#include "tools/MaterialTools.h"
#include "tools/ChangeShader.h"
#include "tools/ChangeShaderColor.h"
#include "tools/EnableInstancing.h"
#include "tools/MaterialCollector.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

/// "Props" with four renderers: two sharing a Standard material, one Unlit, one without a material; and an
/// inactive child whose Standard material must never be touched.
class MaterialTools : public EngineFixture {
protected:
    // The materials below have default initialisers, which run before this body, so Build already
    // finds them set when the scene is loaded here.
    MaterialTools() {
        LoadAndStep("Tools", [this](Scene& s) { Build(s); });
    }
    // Reads the member materials each time it is called. A test can therefore replace `wall`,
    // `glow` and `hidden`, load again and get a scene made from the new ones; `props` then points
    // into that later scene.
    void Build(Scene& s) {
        props = &s.CreateObject("Props");
        // The shared_ptr is taken by value, so passing `wall` twice gives two renderers the same
        // Material object, and a change through one is seen through the other.
        auto add = [&](const char* name, std::shared_ptr<Material> material, SceneObject& parent) -> SceneObject& {
            SceneObject& o = s.CreateObject(name, &parent.GetTransform());
            o.AddComponent<MeshRenderer>().SetMaterial(std::move(material));
            return o;
        };
        add("WallA", wall, *props);
        add("WallB", wall, *props);
        add("Glow", glow, *props);
        add("Empty", nullptr, *props);
        add("Hidden", hidden, *props).SetActive(false);
    }
    // Keeps the text and drops the level, so a test that cares about errors has to look at
    // `log.Lines()` as well.
    std::vector<std::string> Lines(const LogRecorder& log) const {
        std::vector<std::string> out;
        for (const auto& line : log.Lines()) out.push_back(line.text);
        return out;
    }

    std::shared_ptr<Material> wall = std::make_shared<Material>("Standard", Color(0.5f, 0.4f, 0.3f));
    std::shared_ptr<Material> glow = std::make_shared<Material>("Unlit", Color(1.0f, 0.8f, 0.2f));
    std::shared_ptr<Material> hidden = std::make_shared<Material>("Standard", Color(0.1f, 0.1f, 0.1f));
    SceneObject* props = nullptr;
};
} // namespace

TEST_F(MaterialTools, ListingCountsASharedMaterialAndAnEmptySlotOnceAndSkipsInactiveObjects) {
    ChangeShader& tool = props->AddComponent<ChangeShader>();
    LogRecorder log;
    tool.GetShadersName();
    // Four lines from five children: "Standard" once for both walls, "Unlit", an error for the
    // empty slot, then the total. The total of 3 is wall, glow and the empty slot.
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(Lines(log)[0], "Standard");
    EXPECT_EQ(Lines(log)[1], "Unlit");
    EXPECT_EQ(log.Lines()[2].level, LogLevel::Error) << "the empty slot";
    EXPECT_EQ(Lines(log)[3], "3 Materials Found!");
    EXPECT_EQ(tool.listMat.size(), 3u);
}

TEST_F(MaterialTools, ConvertShaderChangesOnlyTheMatchingActiveMaterialsAndStopsOnAMissingShader) {
    ChangeShader& tool = props->AddComponent<ChangeShader>();
    // Fills `listMat` before the recorder exists, so the listing's own lines stay out of `log` and
    // the failed conversion can be shown to leave the three entries alone.
    tool.GetShadersName();
    LogRecorder log;
    tool.toShader = "Mobile/Bumped";
    tool.ConvertShader();
    EXPECT_EQ(Lines(log), std::vector<std::string>{"~Shader Not Found : Mobile/Bumped"});
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(tool.listMat.size(), 3u) << "listMat left as it was";
    EXPECT_EQ(wall->ShaderName(), "Standard");

    log.Clear();
    tool.toShader = "Mobile/Diffuse";
    tool.ConvertShader();
    // One, not two: WallA and WallB share the material, and it is counted once. Only the target
    // shader was set by the test; Standard is matched from the tool's starting values.
    EXPECT_EQ(Lines(log), std::vector<std::string>{"1 Materials Converted Into : Mobile/Diffuse"});
    EXPECT_EQ(wall->ShaderName(), "Mobile/Diffuse");
    EXPECT_EQ(wall->Kind(), ShaderKind::MobileDiffuse);
    EXPECT_EQ(glow->ShaderName(), "Unlit");
    // Hidden has the same shader as wall, so being inactive is all that keeps it out of the
    // conversion.
    EXPECT_EQ(hidden->ShaderName(), "Standard") << "inactive objects are not touched";
}

TEST_F(MaterialTools, RecolouringBySpecificShaderOrAll) {
    ChangeShaderColor& tool = props->AddComponent<ChangeShaderColor>();
    tool.newColor = Color(0.0f, 1.0f, 0.0f);
    LogRecorder log;
    // Runs with the `specificShader` the tool starts with. The three calls write to one recorder,
    // so the order of the texts below also shows which call gave which result.
    tool.ConvertSpecificShaderColor();
    tool.ChangeAllShaderColors();
    tool.specificShader = "Lit/Fancy";
    tool.ConvertSpecificShaderColor();
    EXPECT_EQ(Lines(log), (std::vector<std::string>{"1 : Materials Color Changed!", "3 : Materials Color Changed!",
                                                    "~Shader Not Found : Lit/Fancy"}));
    EXPECT_EQ(wall->MainColor(), Color(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(glow->MainColor(), Color(0.0f, 1.0f, 0.0f));
    EXPECT_NE(hidden->MainColor(), Color(0.0f, 1.0f, 0.0f));
}

TEST_F(MaterialTools, InstancingByNameMatchesExactlyAndAllChildMaterialsReportEmptySlots) {
    EnableInstancing& tool = props->AddComponent<EnableInstancing>();
    tool.gpuInstancing = true;
    LogRecorder log;
    tool.InstanceMatByName();
    EXPECT_TRUE(log.Lines().empty()) << "an unset shader name matches nothing";
    tool.shaderName = "unlit";
    tool.InstanceMatByName();
    EXPECT_TRUE(log.Lines().empty()) << "case-sensitive";
    tool.shaderName = "Unlit";
    tool.InstanceMatByName();
    EXPECT_EQ(Lines(log), std::vector<std::string>{"Unlit...Instancing = True"});
    EXPECT_TRUE(glow->EnableInstancing());
    EXPECT_FALSE(wall->EnableInstancing());

    log.Clear();
    // The command applies the flag's value and does not simply switch on: glow was enabled above
    // and has to come back off here. There are three lines because this command adds no total
    // after the empty slot's error.
    tool.gpuInstancing = false;
    tool.EnableInstancingChildMats();
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(Lines(log)[0], "Standard...Instancing = False");
    EXPECT_EQ(Lines(log)[1], "Unlit...Instancing = False");
    EXPECT_EQ(log.Lines()[2].level, LogLevel::Error);
    EXPECT_FALSE(glow->EnableInstancing());
}

// A command's changes go to the materials file, and a scene built in a later run gets them back.
TEST_F(MaterialTools, AnAuthorCommandsChangeIsThereInTheNextRun) {
    const fs::path file = fs::temp_directory_path() / ("wickmaw-materials-" + std::to_string(::getpid()) + ".json");
    // Removes any leftover first, otherwise the check that refused commands write nothing could
    // see an old file.
    fs::remove(file);
    // The file does not exist yet; this only names where the commands will save. The second
    // argument is given where a command is expected to write, and the loads that just read leave
    // it out.
    engine.Assets().Get<MaterialLibrary>().Load(file.string(), true);
    // The leading `::` is needed: inside a TEST_F body the plain name MaterialTools means the
    // fixture class, from which the test derives.
    EXPECT_FALSE(::MaterialTools::Run(*props, "ConvertEverything"));
    // A valid command with a colour it does not accept. The same command goes through below with
    // "#336699".
    EXPECT_FALSE(::MaterialTools::Run(*props, "ChangeAllShaderColors", {{"newColor", "green"}}));
    EXPECT_FALSE(fs::exists(file)) << "nothing written for a refused command";
    ASSERT_TRUE(::MaterialTools::Run(*props, "ConvertShader"));
    // Despite the `specificShader` argument this command recolours everything active, which is why
    // wall also has the new colour in the next run.
    ASSERT_TRUE(::MaterialTools::Run(*props, "ChangeAllShaderColors", {{"specificShader", "Unlit"}, {"newColor", "#336699"}}));
    ::MaterialTools::Find("GetShadersName")(*props);
    ASSERT_TRUE(fs::exists(file));
    // The two are wall and glow. Hidden was never changed, the empty slot has no material, and
    // listing the shaders adds nothing.
    EXPECT_EQ(engine.Assets().Get<MaterialLibrary>().Looks().size(), 2u) << "only changed materials are kept";

    // The next run: fresh materials made the same way, the file applied when the scene is built.
    MaterialLibrary nextRun;
    nextRun.Load(file.string());
    // The replacements must be in place before LoadAndStep, because Build hands out whatever the
    // members hold at that moment. Keeping the old objects would pass the checks without reading
    // the file.
    wall = std::make_shared<Material>("Standard", Color(0.5f, 0.4f, 0.3f));
    glow = std::make_shared<Material>("Unlit", Color(1.0f, 0.8f, 0.2f));
    hidden = std::make_shared<Material>("Standard", Color(0.1f, 0.1f, 0.1f));
    Scene& next = LoadAndStep("Again", [this](Scene& s) { Build(s); });
    // Comes after the scene is built, since the looks are applied to materials its renderers
    // already hold.
    nextRun.Apply(next);
    EXPECT_EQ(wall->ShaderName(), "Mobile/Diffuse");
    EXPECT_EQ(wall->MainColor(), Color::FromBytes(0x33, 0x66, 0x99));
    EXPECT_EQ(glow->MainColor(), Color::FromBytes(0x33, 0x66, 0x99));
    EXPECT_EQ(hidden->ShaderName(), "Standard");
    fs::remove(file);
}

TEST(MaterialLibraryFile, ABadFileIsIgnoredWithAWarning) {
    Log::SetConsoleEnabled(false);
    const fs::path file = fs::temp_directory_path() / ("wickmaw-badmaterials-" + std::to_string(::getpid()) + ".json");
    // Three ways to be bad: not JSON at all, a list where an object is needed, and a well-formed
    // entry whose shader name is not a known one. Each must leave the library empty.
    for (const char* text : {"not json", "{\"materials\": []}",
                             "{\"materials\": {\"x\": {\"shader\": \"../../etc\", \"color\": [1,1,1,1], \"instancing\": true}}}"}) {
        { std::ofstream(file) << text; }
        // A new recorder and library for each text, so the single warning counted belongs to this
        // text alone.
        LogRecorder log;
        MaterialLibrary library;
        library.Load(file.string());
        EXPECT_TRUE(library.Looks().empty()) << text;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << text;
    }
    fs::remove(file);
    Log::SetConsoleEnabled(true);
}

// On the real gameplay scene: converting the desert's Standard materials is saved, and the next start's
// desert is drawn with the converted shader.
TEST(MaterialToolsOnTheDesert, ConvertShaderChangesTheNextStartsLook) {
    Log::SetConsoleEnabled(false);
    const fs::path file = fs::temp_directory_path() / ("wickmaw-desert-materials-" + std::to_string(::getpid()) + ".json");
    fs::remove(file);
    ::setenv("WICKMAW_MATERIALS_FILE", file.c_str(), 1);
    // Each call is a complete start: a new engine, the GamePlay scene, one frame, then the
    // desert's shaders. The engine is gone when the call returns, so its materials cannot be
    // reused by the next one.
    auto shadersOfDesert = [] {
        Engine engine(std::make_unique<FixedClock>(1.0 / 60.0));
        AddStandardSubsystems(engine);
        RegisterScenes(engine.Scenes(), StartOptions{});
        engine.Scenes().LoadScene("GamePlay");
        engine.Step();
        SceneObject* desert = engine.Find("Desert");
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to
        // return a pair.
        EXPECT_NE(desert, nullptr);
        // The set folds repeats together, so comparing it with a single name proves that every
        // collected material uses that shader. The count returned beside it shows how many there
        // were.
        std::set<std::string> shaders;
        for (const auto& m : CollectMaterials(*desert, false)) shaders.insert(m->ShaderName());
        return std::make_pair(shaders, desert ? CollectMaterials(*desert, false).size() : 0u);
    };
    EXPECT_EQ(shadersOfDesert().first, std::set<std::string>{"Standard"});
    {
        Engine engine(std::make_unique<FixedClock>(1.0 / 60.0));
        AddStandardSubsystems(engine);
        RegisterScenes(engine.Scenes(), StartOptions{});
        engine.Scenes().LoadScene("GamePlay");
        engine.Step();
        // Created after the scene has started, so start-up messages are not counted. The checks
        // below match only the end of each line, leaving the number of materials open.
        LogRecorder log;
        ASSERT_TRUE(::MaterialTools::Run(*engine.Find("Desert"), "GetShadersName"));
        EXPECT_EQ(log.Count(" Materials Found!"), 1);
        ASSERT_TRUE(::MaterialTools::Run(*engine.Find("Desert"), "ConvertShader"));
        EXPECT_EQ(log.Count(" Materials Converted Into : Mobile/Diffuse"), 1);
    }
    auto [after, count] = shadersOfDesert();
    EXPECT_EQ(after, std::set<std::string>{"Mobile/Diffuse"});
    EXPECT_GT(count, 5u);
    ::unsetenv("WICKMAW_MATERIALS_FILE");
    fs::remove(file);
    Log::SetConsoleEnabled(true);
}

TEST(MaterialLibraryFile, AFifoOrAFileOverTheCapIsRefusedAtOnce) {
    Log::SetConsoleEnabled(false);
    const fs::path dir = fs::temp_directory_path() / ("wickmaw-oddmaterials-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Opening a FIFO for reading normally blocks until something writes to it, so a loader that
    // simply opened this one would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    // One byte over the cap: 65537 spaces against a limit of 65536. The temporary stream closes at
    // the end of the statement, so the full size is on disk before the load.
    std::ofstream(dir / "big.json") << std::string(MaterialLibrary::kMaxFileBytes + 1, ' ');
    const std::pair<const char*, const char*> cases[] = {
        {"fifo.json", "is a FIFO, not a regular file; ignored"},
        {"big.json", "is larger than 65536 bytes; ignored"},
    };
    for (const auto& [name, reason] : cases) {
        LogRecorder log;
        MaterialLibrary library;
        library.Load((dir / name).string());
        EXPECT_TRUE(library.Looks().empty());
        EXPECT_EQ(log.Count(reason), 1) << name;
    }
    fs::remove_all(dir);
    Log::SetConsoleEnabled(true);
}

TEST_F(MaterialTools, ACommandWhoseFileCannotBeWrittenFails) {
    LogRecorder log;
    engine.Assets().Get<MaterialLibrary>().Load((fs::temp_directory_path() / "wickmaw-no-such-dir" / "m.json").string(), true);
    // The same command succeeds without arguments when the file can be written, so the missing
    // directory is what turns the result into a failure.
    EXPECT_FALSE(::MaterialTools::Run(*props, "ConvertShader"));
    EXPECT_EQ(log.Count("could not be written"), 1);
}
