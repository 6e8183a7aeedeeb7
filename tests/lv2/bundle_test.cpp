// The bundle as a host finds it: the library's one export, the plug-in's description against
// the port map and the core's tables, the presets against the VST3 programs, instantiation at
// the rates the VST3 class accepts, and activation.
#include "lv2bundle.h"

#include "tests/vst3/productbundle.h"

#include "tools/lv2host/render.h"

#include "lv2/editorsettingmessages.h"
#include "lv2/portmap.h"

#include "core/plugincore.h"

#include "PluginKernel/pluginparameter.h"

#include <dlfcn.h>
#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <lv2/units/units.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>

namespace {

// Holds a dlopen handle for one scope. RTLD_NOW resolves every symbol at load, so an unresolved
// reference fails here rather than at a later call, and RTLD_LOCAL keeps the library's symbols out
// of the global namespace. handle stays null when loading fails; the destructor checks it before
// dlclose, and the test reports dlerror.
struct Library {
    explicit Library(const std::string& path) : handle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~Library()
    {
        if (handle)
            dlclose(handle);
    }
    void* handle;
};

// The shared object's place inside the built bundle: the build's LV2 directory, then the bundle
// folder lv2identity names, then the library file.
std::string libraryPath()
{
    return std::string(MORLIX_LV2_PATH) + "/" + lv2identity::bundleFolder + "/MorlixThree.so";
}

// The dynamic symbols the library defines, as `nm -D --defined-only` lists them.
std::vector<std::string> exportedSymbols()
{
    std::vector<std::string> symbols;
    // The path is single-quoted so a space in the build directory does not split the shell
    // argument. --format=just-symbols prints one bare name per line, so each line read is one
    // symbol.
    const std::string command = "nm -D --defined-only --format=just-symbols '" + libraryPath() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    // An unopened pipe gives an empty list, which fails the export test rather than crashing it.
    if (!pipe)
        return symbols;
    char line[512];
    while (std::fgets(line, sizeof(line), pipe)) {
        std::string symbol(line);
        // fgets keeps the line's newline, and this strips it along with any carriage return. On a
        // line holding only newline characters, find_last_not_of gives npos, and npos + 1 wraps to
        // 0, so the line becomes an empty string.
        symbol.erase(symbol.find_last_not_of("\r\n") + 1);
        symbols.push_back(symbol);
    }
    pclose(pipe);
    return symbols;
}

using harness::AudioBuffer;

// Renders input through the instance with default options and returns the output. A failed render
// is recorded as a test failure carrying the host's error text, but the buffer is still returned,
// so the caller's comparisons run and report too.
AudioBuffer renderThrough(lv2host::Instance& instance, const AudioBuffer& input)
{
    AudioBuffer output;
    std::string error;
    EXPECT_TRUE(lv2host::render(instance, input, {}, output, error)) << error;
    return output;
}

} // namespace

TEST(Lv2Bundle, TheLibraryExportsItsDescriptorFunctionAlone)
{
    // Comparing with a one-element vector checks both that lv2_descriptor is exported and that no
    // other symbol is.
    EXPECT_EQ(exportedSymbols(), std::vector<std::string>{"lv2_descriptor"});
    Library library(libraryPath());
    ASSERT_NE(library.handle, nullptr) << dlerror();
    const auto descriptorOf = reinterpret_cast<LV2_Descriptor_Function>(dlsym(library.handle, "lv2_descriptor"));
    ASSERT_NE(descriptorOf, nullptr);
    // Index 0 must give the plug-in's URI and index 1 must give null, which is how a host learns
    // the list has ended after one plug-in.
    const LV2_Descriptor* descriptor = descriptorOf(0);
    ASSERT_NE(descriptor, nullptr);
    EXPECT_STREQ(descriptor->URI, lv2identity::pluginUri);
    EXPECT_EQ(descriptorOf(1), nullptr);
    // The state interface must be answered, and an unknown extension URI must give null.
    EXPECT_NE(descriptor->extension_data(LV2_STATE__interface), nullptr);
    EXPECT_EQ(descriptor->extension_data("urn:nothing"), nullptr);
}

TEST(Lv2Bundle, PortsAreThePortMapsWithTheTablesRangesDefaultsAndEntries)
{
    lv2host::World& world = lv2test::bundleWorld();
    const LilvPlugin* plugin = world.plugin(lv2identity::pluginUri);
    ASSERT_NE(plugin, nullptr);
    const std::vector<lv2host::PortDescription> ports = world.ports(plugin);
    const PluginCore reference;
    const lv2shell::PortMap map(reference.parameters);
    // Equal counts mean every port in the description is one the map knows, so the map's indices
    // can be used as the description's indices below.
    ASSERT_EQ(ports.size(), map.portCount());
    // 102 amplifier controls but the editor's page; "Scale GUI" is none either.
    EXPECT_EQ(map.controls().size(), 101u);

    const std::vector<std::string> fixedSymbols = {"in_l", "in_r", "out_l", "out_r", "sidechain_l",
                                                   "sidechain_r", "midi_in", "enabled", "latency"};
    for (uint32_t i = 0; i < lv2shell::port::fixedCount; ++i)
        EXPECT_EQ(ports[i].symbol, fixedSymbols[i]);
    // A host may leave the side-chain and MIDI ports unconnected but not the main input. enabled
    // defaults to 1, so a host that applies the defaults hears the plug-in processing.
    EXPECT_TRUE(ports[lv2shell::port::sideChainLeft].optional);
    EXPECT_TRUE(ports[lv2shell::port::midiInput].optional);
    EXPECT_FALSE(ports[lv2shell::port::inputLeft].optional);
    EXPECT_EQ(ports[lv2shell::port::enabled].defaultValue, 1.0f);
    // The reports to the UI, last: an optional atom output with room for a run's reports.
    const lv2host::PortDescription& notify = ports[map.notifyOutput()];
    EXPECT_EQ(notify.symbol, "notify");
    EXPECT_TRUE(notify.type == lv2host::PortType::atom && !notify.input && notify.optional);
    EXPECT_EQ(notify.minimumSize, lv2shell::reportBufferBytes);

    // The two designated ports, found by their designation itself (lilv finds a latency port
    // also by lv2:reportsLatency, which LV2 deprecates in favour of the designation).
    LilvWorld* lilv = world.lilv();
    LilvNode* inputClass = lilv_new_uri(lilv, LV2_CORE__InputPort);
    LilvNode* outputClass = lilv_new_uri(lilv, LV2_CORE__OutputPort);
    LilvNode* enabled = lilv_new_uri(lilv, LV2_CORE__enabled);
    LilvNode* latency = lilv_new_uri(lilv, LV2_CORE__latency);
    // Both sides are LilvPort pointers. Equality means the designation query and the index lookup
    // land on the same port.
    EXPECT_EQ(lilv_plugin_get_port_by_designation(plugin, inputClass, enabled),
              lilv_plugin_get_port_by_index(plugin, lv2shell::port::enabled));
    EXPECT_EQ(lilv_plugin_get_port_by_designation(plugin, outputClass, latency),
              lilv_plugin_get_port_by_index(plugin, lv2shell::port::latency));
    for (LilvNode* node : {inputClass, outputClass, enabled, latency})
        lilv_node_free(node);

    // Units as the table gives them to numbers: Hz and dB, or none.
    LilvNode* unitProperty = lilv_new_uri(lilv, LV2_UNITS__unit);
    // Maps the table's unit text to the LV2 units URI. Unit text missing from this map makes at()
    // throw, which fails the test.
    const std::map<std::string, std::string> unitUris = {{"", ""}, {"Hz", LV2_UNITS__hz}, {"dB", LV2_UNITS__db}};
    for (const lv2shell::ControlPort& control : map.controls()) {
        const lv2host::PortDescription& port = ports[control.index];
        const PluginParameter& parameter = *control.parameter;
        // Both symbol and name come from the parameter's name, so the table's names serve as the
        // LV2 symbols unchanged.
        EXPECT_EQ(port.symbol, parameter.name);
        EXPECT_EQ(port.name, parameter.name);
        EXPECT_TRUE(port.input && port.type == lv2host::PortType::control) << port.symbol;
        // Read as floats, the values the core's parameters hold.
        EXPECT_EQ(port.defaultValue, static_cast<float>(parameter.defaultValue)) << port.symbol;
        EXPECT_EQ(port.minimum, static_cast<float>(parameter.minValue)) << port.symbol;
        EXPECT_EQ(port.maximum, static_cast<float>(parameter.maxValue)) << port.symbol;
        LilvNodes* units = lilv_port_get_value(plugin, lilv_plugin_get_port_by_index(plugin, control.index),
                                               unitProperty);
        // lilv_port_get_value can give null when a port has no unit. The count then falls back to
        // 0 and the unit to none, and more than one unit fails.
        const unsigned unitCount = units ? lilv_nodes_size(units) : 0u;
        const std::string unit = unitCount ? lilv_node_as_string(lilv_nodes_get_first(units)) : "";
        EXPECT_LE(unitCount, 1u) << port.symbol;
        lilv_nodes_free(units);
        // Only number controls carry a unit. Switches and lists must have none, even where their
        // parameter's table entry names one.
        const bool isNumber = control.kind == lv2shell::ControlKind::number;
        EXPECT_EQ(unit, isNumber ? unitUris.at(parameter.units) : "") << port.symbol;
    }
    lilv_node_free(unitProperty);
}

TEST(Lv2Bundle, PortPropertiesFollowEachControlsKind)
{
    LilvWorld* world = lv2test::bundleWorld().lilv();
    const LilvPlugin* plugin = lv2test::bundleWorld().plugin(lv2identity::pluginUri);
    // Every node made through this lambda belongs to the test and is freed after the loop.
    const auto uri = [world](const char* text) { return lilv_new_uri(world, text); };
    LilvNode* toggled = uri(LV2_CORE__toggled);
    LilvNode* enumeration = uri(LV2_CORE__enumeration);
    LilvNode* integer = uri(LV2_CORE__integer);
    LilvNode* logarithmic = uri("http://lv2plug.in/ns/ext/port-props#logarithmic");
    // isSideChain lives in the LV2 core namespace, so it is built from the core prefix.
    LilvNode* sideChain = uri(LV2_CORE_PREFIX "isSideChain");

    const struct {
        const char* symbol;
        bool toggled, enumeration, integer, logarithmic;
        std::vector<std::string> labels;
    } cases[] = {
        {"Volume", false, false, false, true, {}},
        {"Bass", false, false, false, false, {}},
        {"LS1GridLPFc", false, false, false, true, {}},
        {"LS1GCondOFFON", true, false, true, false, {}},
        {"TonalModsOFFON", true, false, true, false, {}},
        {"CabONOFF", false, true, true, false, {"ON", "OFF"}},
        {"VintMod", false, true, true, false, {"Vintage", "VintMod", "ModVint", "Modern"}},
        {"ToneMode", false, true, true, false, {"ZLCrude", "Norm", "ZLNorm", "Full", "ZLFull"}},
        {"InputChannel", false, true, true, false, {"Stereo", "Left", "Right", "Swap"}},
    };
    for (const auto& c : cases) {
        LilvNode* symbol = lilv_new_string(world, c.symbol);
        const LilvPort* port = lilv_plugin_get_port_by_symbol(plugin, symbol);
        lilv_node_free(symbol);
        ASSERT_NE(port, nullptr) << c.symbol;
        EXPECT_EQ(lilv_port_has_property(plugin, port, toggled), c.toggled) << c.symbol;
        EXPECT_EQ(lilv_port_has_property(plugin, port, enumeration), c.enumeration) << c.symbol;
        EXPECT_EQ(lilv_port_has_property(plugin, port, integer), c.integer) << c.symbol;
        EXPECT_EQ(lilv_port_has_property(plugin, port, logarithmic), c.logarithmic) << c.symbol;
        // One slot per expected entry. Each scale point's value is its index and its label fills
        // that slot, so a list of N entries needs the values 0 to N-1. For example, VintMod's
        // point with value 3 must carry "Modern".
        std::vector<std::string> labels(c.labels.size());
        LilvScalePoints* points = lilv_port_get_scale_points(plugin, port);
        LILV_FOREACH (scale_points, i, points) {
            const LilvScalePoint* point = lilv_scale_points_get(points, i);
            // The float value is truncated to an index, so 2.0 fills labels[2].
            const auto index = static_cast<std::size_t>(lilv_node_as_float(lilv_scale_point_get_value(point)));
            if (index < labels.size())
                labels[index] = lilv_node_as_string(lilv_scale_point_get_label(point));
            else
                ADD_FAILURE() << c.symbol << " has a scale point past its entries";
        }
        // lilv gives null for a port without scale points, counted here as 0, so toggles and
        // numbers must have none. The size check also catches two points sharing one value, since
        // the second would only overwrite the first's slot.
        EXPECT_EQ(points ? lilv_scale_points_size(points) : 0u, c.labels.size()) << c.symbol;
        lilv_scale_points_free(points);
        EXPECT_EQ(labels, c.labels) << c.symbol;
    }
    // Beyond the per-control cases, the right side-chain port must carry the isSideChain property.
    const LilvPort* sideChainPort = lilv_plugin_get_port_by_index(plugin, lv2shell::port::sideChainRight);
    EXPECT_TRUE(lilv_port_has_property(plugin, sideChainPort, sideChain));
    for (LilvNode* node : {toggled, enumeration, integer, logarithmic, sideChain})
        lilv_node_free(node);
}

TEST(Lv2Bundle, ThePresetsAreTheVst3ProgramsByName)
{
    lv2host::World& world = lv2test::bundleWorld();
    const std::vector<lv2host::PresetDescription> presets = world.presets(world.plugin(lv2identity::pluginUri));
    std::vector<std::string> labels;
    for (const lv2host::PresetDescription& preset : presets)
        labels.push_back(preset.label);
    // Both lists are sorted before comparing, so presets match programs by label whatever order
    // lilv lists them in. The count of 25 keeps two equally empty lists from passing.
    std::vector<std::string> programs = producttest::newInstance()->programNames();
    std::sort(labels.begin(), labels.end());
    std::sort(programs.begin(), programs.end());
    EXPECT_EQ(labels.size(), 25u);
    EXPECT_EQ(labels, programs);
}

TEST(Lv2Bundle, InstantiatesAtTheRatesTheVst3ClassAcceptsAndNoOther)
{
    // Accepted rates run from 1 up to 2147483647, the largest 32-bit int. Each instance renders
    // the same test signal whatever rate it was created at, and every sample must be finite.
    for (const double rate : {1.0, 8000.0, 44100.0, 48000.0, 96000.0, 192000.0, 2147483647.0}) {
        std::string error;
        auto instance = lv2host::Instance::create(lv2test::bundleWorld(), lv2identity::pluginUri, rate, error);
        ASSERT_TRUE(instance) << rate;
        const harness::AudioBuffer input = lv2test::testSignal(2, 0.02, 48000.0);
        for (const auto& channel : renderThrough(*instance, input).channels)
            for (const float sample : channel)
                ASSERT_TRUE(std::isfinite(sample)) << rate;
    }
    // Rejected rates are zero, a negative rate, one below 1, one past the 32-bit maximum, infinity
    // and NaN. create must fail for each.
    for (const double rate : {0.0, -48000.0, 0.5, 2147483648.0, std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()}) {
        std::string error;
        EXPECT_FALSE(lv2host::Instance::create(lv2test::bundleWorld(), lv2identity::pluginUri, rate, error)) << rate;
    }
}

// As the VST3 class after setActive(false) and setActive(true): every filter, delay line and
// convolution history is cleared, whatever was played before, and the bypass starts where the
// enabled port stands, with no fade and an empty delay.
TEST(Lv2Bundle, AReactivatedInstanceRendersAsAFreshOne)
{
    const harness::AudioBuffer input = lv2test::testSignal();
    for (const float enabledBefore : {1.0f, 0.0f}) {
        for (const float enabledAfter : {1.0f, 0.0f}) {
            SCOPED_TRACE(testing::Message() << "enabled " << enabledBefore << ", then " << enabledAfter);
            // fresh and reused get the same controls. Only reused plays a different signal first,
            // with its own enabled setting, so any state that survives deactivation would make the
            // two outputs differ.
            auto fresh = lv2test::newInstance();
            auto reused = lv2test::newInstance();
            for (auto* instance : {fresh.get(), reused.get()}) {
                instance->setControl("TonalModsOFFON", 1);
                instance->setControl("ToneMode", 3);
                instance->setControl("Gain", 0.3f);
            }
            reused->setControl("enabled", enabledBefore);
            renderThrough(*reused, lv2test::testSignal(2, 0.3));  // activates, plays, deactivates
            reused->setControl("enabled", enabledAfter);
            fresh->setControl("enabled", enabledAfter);
            // Compared sample for sample, for all four pairs of enabled settings. A fade starting
            // because enabled changed between the renders would also break equality.
            EXPECT_EQ(renderThrough(*reused, input).channels, renderThrough(*fresh, input).channels);
        }
    }
}

// lv2apply and other plain hosts give no features at all: the plug-in processes as usual.
TEST(Lv2Bundle, AHostWithoutFeaturesGetsThePlugInsSound)
{
    lv2host::World& world = lv2test::bundleWorld();
    const LilvPlugin* plugin = world.plugin(lv2identity::pluginUri);
    // Null features is how a host with no features at all instantiates.
    LilvInstance* bare = lilv_plugin_instantiate(plugin, 48000.0, nullptr);
    ASSERT_NE(bare, nullptr);
    auto reference = lv2test::newInstance();

    const harness::AudioBuffer input = lv2test::testSignal(2, 0.1);
    const auto frames = static_cast<uint32_t>(input.frames());
    // Each port first gets its own float holding the description's default, so no control is left
    // unconnected. The audio, side-chain and MIDI ports are then reconnected over that, which is
    // why this loop comes first.
    std::vector<float> ports(world.ports(plugin).size());
    for (const lv2host::PortDescription& port : world.ports(plugin))
        ports[port.index] = port.defaultValue;
    std::vector<float> in[2] = {input.channels[0], input.channels[1]};
    std::vector<float> out[2] = {std::vector<float>(frames), std::vector<float>(frames)};
    for (uint32_t i = 0; i < ports.size(); ++i)
        lilv_instance_connect_port(bare, i, &ports[i]);
    for (uint32_t c = 0; c < 2; ++c) {
        lilv_instance_connect_port(bare, lv2shell::port::inputLeft + c, in[c].data());
        lilv_instance_connect_port(bare, lv2shell::port::outputLeft + c, out[c].data());
    }
    lilv_instance_connect_port(bare, lv2shell::port::sideChainLeft, nullptr);
    lilv_instance_connect_port(bare, lv2shell::port::sideChainRight, nullptr);
    lilv_instance_connect_port(bare, lv2shell::port::midiInput, nullptr);
    lilv_instance_activate(bare);
    lilv_instance_run(bare, frames);
    lilv_instance_deactivate(bare);

    // Without urid:map there is no key to save under.
    const auto* state =
        static_cast<const LV2_State_Interface*>(lilv_instance_get_extension_data(bare, LV2_STATE__interface));
    ASSERT_NE(state, nullptr);
    // This store accepts anything, so the only cause left for save to fail is the missing urid:map
    // feature.
    const auto store = [](LV2_State_Handle, uint32_t, const void*, size_t, uint32_t, uint32_t) {
        return LV2_STATE_SUCCESS;
    };
    EXPECT_EQ(state->save(lilv_instance_get_handle(bare), store, nullptr, 0, nullptr), LV2_STATE_ERR_NO_FEATURE);
    lilv_instance_free(bare);

    lv2host::RenderOptions options;
    // The reference renders the whole input as one block, as the bare instance did in one run
    // call, so the outputs can be compared exactly.
    options.blockSizes = {static_cast<int>(frames)};
    harness::AudioBuffer expected;
    std::string error;
    ASSERT_TRUE(lv2host::render(*reference, input, options, expected, error)) << error;
    EXPECT_EQ(out[0], expected.channels[0]);
    EXPECT_EQ(out[1], expected.channels[1]);
}
