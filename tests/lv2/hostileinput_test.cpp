// What hosts put into the ports: values outside a port's range, NaN and fractions on stepped
// ports, runs of no frames, odd and varying block sizes, a missing or connected side-chain,
// unconnected ports, non-finite audio, MIDI input and the UI's messages of any shape. Each has
// its defined outcome, and none crashes.
#include "lv2bundle.h"
#include "stateaccess.h"

#include "tools/lv2host/render.h"

#include "lv2/portmap.h"

#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/midi/midi.h>
#include <lv2/patch/patch.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

namespace {

using harness::AudioBuffer;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Renders `input` through an existing instance. A failed render is recorded with the helper's
// error text, and the output buffer is returned as it stands, so the caller's comparisons report
// the mismatch.
AudioBuffer renderThrough(lv2host::Instance& instance, const lv2host::RenderOptions& options = {},
                          const AudioBuffer& input = lv2test::testSignal())
{
    AudioBuffer output;
    std::string error;
    EXPECT_TRUE(lv2host::render(instance, input, options, output, error)) << error;
    return output;
}

using Settings = std::vector<std::pair<const char*, float>>;

// A fresh instance for each render, so no port value or processing state carries over between two
// renders being compared. Controls are set in list order, so a later entry for a symbol replaces
// an earlier one in its port.
AudioBuffer renderWith(const Settings& settings, const lv2host::RenderOptions& options = {})
{
    auto instance = lv2test::newInstance();
    for (const auto& [symbol, value] : settings)
        EXPECT_TRUE(instance->setControl(symbol, value)) << symbol;
    return renderThrough(*instance, options);
}

// True only when every sample of every channel is finite; a buffer with no channels counts as
// finite.
bool allFinite(const AudioBuffer& audio)
{
    for (const auto& channel : audio.channels)
        for (const float sample : channel)
            if (!std::isfinite(sample))
                return false;
    return true;
}

} // namespace

// Each hostile value sounds as the value the port's rule makes of it.
TEST(Lv2HostileInput, PortValuesAreLimitedRoundedOrIgnoredByThePortsKind)
{
    // `hostile` holds what a host writes; `meant` holds the in-range values the port rules must
    // turn them into. Both lists are rendered and compared sample for sample, so a port is only
    // proven right where its value changes the sound.
    const struct {
        const char* what;
        Settings hostile;
        Settings meant;
    } cases[] = {
        {"numbers past both ends", {{"Volume", 40.0f}, {"Bass", -3.0f}, {"CabHiFreq", 1e30f}},
         {{"Volume", 2.0f}, {"Bass", 0.1f}, {"CabHiFreq", 7000.0f}}},
        {"infinities", {{"Gain", kInfinity}, {"Trim", -kInfinity}}, {{"Gain", 1.0f}, {"Trim", 0.25f}}},
        {"NaN leaves the default (processing, for the enabled port)",
         {{"Gain", kNaN}, {"VintMod", kNaN}, {"TonalModsOFFON", kNaN}, {"enabled", kNaN}},
         {{"TonalModsOFFON", 0.0f}}},
        {"toggles above 0 are on", {{"LS1GCondOFFON", 0.25f}, {"TonalModsOFFON", 7.0f}, {"PAOFFON", -1.0f}},
         {{"LS1GCondOFFON", 1.0f}, {"TonalModsOFFON", 1.0f}, {"PAOFFON", 0.0f}}},
        {"choices take the nearest entry", {{"VintMod", 2.4f}, {"ToneL", 25.6f}, {"ToneMode", 99.0f}},
         {{"VintMod", 2.0f}, {"ToneL", 26.0f}, {"ToneMode", 4.0f}}},
    };
    for (const auto& c : cases) {
        Settings hostile = c.hostile;
        Settings meant = c.meant;
        // The impulse-response stage on where a case does not set it, so the tones count.
        hostile.insert(hostile.begin(), {"TonalModsOFFON", 1.0f});
        meant.insert(meant.begin(), {"TonalModsOFFON", 1.0f});
        const AudioBuffer rendered = renderWith(hostile);
        EXPECT_TRUE(allFinite(rendered)) << c.what;
        // Exact equality: the same effective settings must give identical samples, not merely
        // close ones.
        EXPECT_EQ(rendered.channels, renderWith(meant).channels) << c.what;
    }
}

// A NaN arriving later keeps the value the port had before it.
TEST(Lv2HostileInput, ANaNAfterAValueKeepsThatValue)
{
    auto instance = lv2test::newInstance();
    instance->setControl("Gain", 0.5f);
    instance->activate();
    // A run of zero frames still reads the control ports, so 0.5 is taken into the parameter
    // before NaN replaces it in the port.
    instance->run(0);  // the run reads the ports
    instance->setControl("Gain", kNaN);
    instance->deactivate();
    const AudioBuffer kept = renderThrough(*instance);
    // The reference sets 0.5 on a fresh instance. Equality shows the NaN kept the earlier value
    // rather than falling back to the default.
    EXPECT_EQ(kept.channels, renderWith({{"Gain", 0.5f}}).channels);
}

// With steady settings the block size does not matter: runs of no frames between blocks,
// single frames, odd and large blocks all give the same samples.
TEST(Lv2HostileInput, BlockSizesAndEmptyRunsDoNotChangeTheSound)
{
    // The impulse-response stage is on so the ToneMode choice affects the output.
    const Settings settings = {{"TonalModsOFFON", 1.0f}, {"ToneMode", 3.0f}, {"Gain", 0.2f}};
    const AudioBuffer expected = renderWith(settings);
    // Each list sets the block sizes the render helper uses; only its first size is streamed, to
    // label a failing list.
    for (const std::vector<int>& blocks :
         std::vector<std::vector<int>>{{1}, {7, 1, 333}, {4096}, {8192, 3}, {129, 127, 128}}) {
        lv2host::RenderOptions options;
        options.blockSizes = blocks;
        EXPECT_EQ(renderWith(settings, options).channels, expected.channels) << blocks.front();
    }

    // A second pass drives the instance by hand. Before each 512-frame block, every audio port is
    // pointed at that block's position in whole-signal buffers, so each run writes its output in
    // place. Each block is framed by runs of zero frames.
    auto instance = lv2test::newInstance();
    for (const auto& [symbol, value] : settings)
        instance->setControl(symbol, value);
    const AudioBuffer input = lv2test::testSignal();
    std::vector<float> in[2] = {input.channels[0], input.channels[1]};
    // Outputs are as long as the input, so every pointer set at `position` stays within them.
    std::vector<float> out[2] = {std::vector<float>(in[0].size()), std::vector<float>(in[0].size())};
    instance->activate();
    for (std::size_t position = 0; position < in[0].size(); position += 512) {
        for (uint32_t c = 0; c < 2; ++c) {
            instance->connectPort(lv2shell::port::inputLeft + c, in[c].data() + position);
            instance->connectPort(lv2shell::port::outputLeft + c, out[c].data() + position);
        }
        instance->run(0);
        // The last block takes only what is left; a 1000-frame signal, for example, gives runs of
        // 512 and 488 frames.
        instance->run(static_cast<uint32_t>(std::min<std::size_t>(512, in[0].size() - position)));
        instance->run(0);
    }
    instance->deactivate();
    EXPECT_EQ(out[0], expected.channels[0]);
    EXPECT_EQ(out[1], expected.channels[1]);
}

// The core does not read the side-chain: unconnected, connected to noise, or in place.
TEST(Lv2HostileInput, TheSideChainConnectedOrNotAndInPlaceBuffersChangeNothing)
{
    // The reference has no side-chain buffer at all.
    const AudioBuffer expected = renderWith({});
    AudioBuffer noise = lv2test::testSignal();
    // A fixed seed gives the same noise on every test run.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
    for (auto& channel : noise.channels)
        for (float& value : channel)
            value = sample(random);
    lv2host::RenderOptions withSideChain;
    withSideChain.sideChain = &noise;
    EXPECT_EQ(renderWith({}, withSideChain).channels, expected.channels);

    lv2host::RenderOptions inPlace;
    inPlace.inPlace = true;
    EXPECT_EQ(renderWith({}, inPlace).channels, expected.channels);
    // Both inputs from one buffer, the left output written into it.
    lv2host::RenderOptions monoInPlace;
    monoInPlace.inPlace = true;
    monoInPlace.monoFeed = true;
    lv2host::RenderOptions mono;
    mono.monoFeed = true;
    // Compared with a mono feed that is not in place, not with `expected`, because feeding one
    // buffer to both inputs already changes the input.
    EXPECT_EQ(renderWith({}, monoInPlace).channels, renderWith({}, mono).channels);
}

// A host leaving a port unconnected: an input reads as silence, an output is not written, a
// missing enabled port processes, a missing MIDI or latency port is no matter.
TEST(Lv2HostileInput, UnconnectedPortsReadAsSilenceOrAreLeftAlone)
{
    constexpr uint32_t frames = 256;
    const AudioBuffer input = lv2test::testSignal(2, 0.1);
    auto instance = lv2test::newInstance();
    // Only the left input gets signal; the right input is left unconnected.
    std::vector<float> in(input.channels[0].begin(), input.channels[0].begin() + frames);
    // Filled with 123 so the check below also fails if the connected right output were never
    // written.
    std::vector<float> out(frames, 123.0f);
    instance->connectPort(lv2shell::port::inputLeft, in.data());
    instance->connectPort(lv2shell::port::inputRight, nullptr);
    // The left chain processes a real signal with no output to write to.
    instance->connectPort(lv2shell::port::outputLeft, nullptr);
    instance->connectPort(lv2shell::port::outputRight, out.data());
    instance->connectPort(lv2shell::port::sideChainLeft, nullptr);
    instance->connectPort(lv2shell::port::sideChainRight, nullptr);
    instance->connectPort(lv2shell::port::midiInput, nullptr);
    instance->connectPort(lv2shell::port::enabled, nullptr);
    instance->connectPort(lv2shell::port::latency, nullptr);
    instance->activate();
    // Eight runs of 256 frames, each with the side-chain, MIDI, enabled and latency ports
    // unconnected.
    for (int run = 0; run < 8; ++run)
        instance->run(frames);
    // The right chain's input is silence; processed, its output stays near it.
    for (const float sample : out)
        ASSERT_LT(std::fabs(sample), 1e-3f);
    // With both remaining audio ports disconnected, a run that has no audio port at all must still
    // return.
    instance->connectPort(lv2shell::port::inputLeft, nullptr);
    instance->connectPort(lv2shell::port::outputRight, nullptr);
    instance->run(frames);
    instance->deactivate();
}

TEST(Lv2HostileInput, NonFiniteAudioIsTakenAsSilenceByTheAmplifier)
{
    AudioBuffer input = lv2test::testSignal();
    // Every 37th sample is broken: NaN on the left, and on the right an infinity whose sign
    // alternates by the index's parity (index 0 gives minus, 37 gives plus).
    for (std::size_t i = 0; i < input.channels[0].size(); i += 37) {
        input.channels[0][i] = kNaN;
        input.channels[1][i] = i % 2 ? kInfinity : -kInfinity;
    }
    auto instance = lv2test::newInstance();
    // The impulse-response stage is on so it also receives what follows the non-finite input.
    instance->setControl("TonalModsOFFON", 1);
    // Only finiteness is checked; what the broken samples sound like is not.
    EXPECT_TRUE(allFinite(renderThrough(*instance, {}, input)));
}

// MIDI of any shape: well-formed messages of every kind, running status, system messages,
// messages cut short, events stamped out of order or past the run, foreign event types, and
// framing that runs past the sequence. The amplifier ignores MIDI, so the sound is the same.
TEST(Lv2HostileInput, AnyMidiInputLeavesTheSoundAsItIs)
{
    constexpr uint32_t frames = 128;
    lv2host::UriMap& uris = lv2test::bundleWorld().uris();
    const AudioBuffer input = lv2test::testSignal(2, 0.1);
    // Renders the signal in 128-frame blocks, calling `midi` before each run so it can queue that
    // block's input. Frames after the last whole block are dropped, the same way for every call,
    // so renders remain comparable.
    const auto renderWithMidi = [&](const std::function<void(lv2host::Instance&, int)>& midi) {
        auto instance = lv2test::newInstance();
        std::vector<float> in[2], out[2];
        AudioBuffer result;
        result.channels.assign(2, {});
        for (uint32_t c = 0; c < 2; ++c) {
            in[c].resize(frames);
            out[c].resize(frames);
            instance->connectPort(lv2shell::port::inputLeft + c, in[c].data());
            instance->connectPort(lv2shell::port::outputLeft + c, out[c].data());
        }
        // The side-chain ports are unconnected, so only the MIDI input differs between renders.
        instance->connectPort(lv2shell::port::sideChainLeft, nullptr);
        instance->connectPort(lv2shell::port::sideChainRight, nullptr);
        instance->activate();
        for (int block = 0; block * frames + frames <= input.channels[0].size(); ++block) {
            for (uint32_t c = 0; c < 2; ++c)
                std::copy_n(input.channels[c].begin() + block * frames, frames, in[c].begin());
            midi(*instance, block);
            instance->run(frames);
            for (uint32_t c = 0; c < 2; ++c)
                result.channels[c].insert(result.channels[c].end(), out[c].begin(), out[c].end());
        }
        return result;
    };
    // The reference render queues no MIDI at all.
    const AudioBuffer expected = renderWithMidi([](lv2host::Instance&, int) {});

    std::mt19937 random(11);
    std::uniform_int_distribution<int> byte(0, 255);
    const AudioBuffer withMessages = renderWithMidi([&](lv2host::Instance& instance, int block) {
        // Whole messages mixed with ones that lack a status byte, are cut short, carry an
        // out-of-range data byte, or are empty.
        const std::vector<std::vector<uint8_t>> messages = {
            {0x90, 60, 100}, {0x80, 60, 0},    {0xA3, 61, 20}, {0xB0, 7, 64},  {0xBF, 127, 127},
            {0xD5, 90},      {0xE0, 0x00, 0x40}, {0xE1, 0x7F, 0x7F}, {0xC0, 5},  {0xF0, 0x7E, 0x7F, 0xF7},
            {0xF8},          {60, 100},        {0x90, 60},     {0x90, 200, 1}, {},
        };
        for (std::size_t m = 0; m < messages.size(); ++m)
            instance.addMidiEvent(static_cast<int64_t>((m * 37 + block) % (frames + 20)) - 5, messages[m]);
        // One further event of 0 to 255 random bytes, stamped at a random frame from 0 to 255,
        // which may lie past the run.
        std::vector<uint8_t> noise(static_cast<std::size_t>(byte(random)));
        for (uint8_t& value : noise)
            value = static_cast<uint8_t>(byte(random));
        instance.addMidiEvent(byte(random), noise);
    });
    EXPECT_EQ(withMessages.channels, expected.channels);

    const AudioBuffer withBadFraming = renderWithMidi([&](lv2host::Instance& instance, int block) {
        std::vector<uint8_t> raw(sizeof(LV2_Atom_Sequence) + 64);
        auto* sequence = reinterpret_cast<LV2_Atom_Sequence*>(raw.data());
        // Typed as a sequence only every third block; the other blocks are typed as a chunk.
        sequence->atom.type = uris.map(block % 3 == 0 ? LV2_ATOM__Sequence : LV2_ATOM__Chunk);
        // Claims more events than the buffer holds, and an event whose body runs past the end.
        sequence->atom.size = block % 2 ? 40000 : 8 + 24;
        auto* event = reinterpret_cast<LV2_Atom_Event*>(raw.data() + sizeof(LV2_Atom_Sequence));
        event->time.frames = 3;
        event->body.type = uris.map(LV2_MIDI__MidiEvent);
        event->body.size = block % 2 ? 3 : 1000;
        std::memcpy(event + 1, "\x90\x40\x40", 3);
        // Zero-filled up to the 40000 bytes the odd blocks claim, so every byte a claimed size
        // covers lies inside the buffer.
        raw.resize(40000 + sizeof(LV2_Atom), 0);
        instance.setRawAtomInput(raw);
    });
    EXPECT_EQ(withBadFraming.channels, expected.channels);
}

// The UI's messages about the editor's page and "Scale GUI" in any shape a host or another
// program may hand on: only a patch:Set of a setting's property to one of its entries, as an
// atom:Int, sets it; everything else is passed over, whole or cut short, and nothing crashes.
TEST(Lv2HostileInput, EditorMessagesOfAnyShapeSetTheirSettingOrNothing)
{
    lv2host::UriMap& uris = lv2test::bundleWorld().uris();
    using Forged = std::function<void(LV2_Atom_Forge&)>;
    const auto key = [&](LV2_Atom_Forge& forge, const char* uri) { lv2_atom_forge_key(&forge, uris.map(uri)); };
    // Returns a writer of the patch:property key with `uri` as a URID; `uri` is captured by value
    // because each call passes a different one.
    const auto property = [&](const char* uri) {
        return [&, uri](LV2_Atom_Forge& forge) {
            key(forge, LV2_PATCH__property);
            lv2_atom_forge_urid(&forge, uris.map(uri));
        };
    };
    // Runs two writers one after the other, so a property and a value land in the same object.
    const auto then = [](Forged first, Forged second) {
        return [first, second](LV2_Atom_Forge& forge) {
            first(forge);
            second(forge);
        };
    };
    // Writes the patch:value key, then whatever atom `forged` writes as its value.
    const auto value = [&](Forged forged) {
        return [&, forged](LV2_Atom_Forge& forge) {
            key(forge, LV2_PATCH__value);
            forged(forge);
        };
    };
    const auto integer = [&](int32_t number) { return value([number](LV2_Atom_Forge& f) { lv2_atom_forge_int(&f, number); }); };
    const Forged page = property(lv2identity::editorPageKey);
    const Forged scale = property(lv2identity::editorScaleKey);
    // Shortens the message and its atom's size by the same count. A whole page Set is 64 bytes:
    // atom header 8, object header 8, and two properties of 24 each. So 4 drops only the int's
    // padding, and 48 leaves the 16 bytes of headers.
    const auto cutShort = [](uint32_t bytes) {
        return [bytes](std::vector<uint8_t>& message) {
            reinterpret_cast<LV2_Atom*>(message.data())->size -= bytes;
            message.resize(message.size() - bytes);
        };
    };
    const std::function<void(std::vector<uint8_t>&)> whole = [](std::vector<uint8_t>&) {};
    constexpr int64_t frames = 64;
    // `frame` is the message's stamp within the run, and `settings` is the expected page and scale
    // after it. Rows that must be passed over expect {0, 3}, the fresh settings the first two rows
    // show as their untouched halves.
    const struct {
        const char* what;
        const char* kind;
        Forged properties;
        std::function<void(std::vector<uint8_t>&)> damage;
        int64_t frame;
        std::pair<int32_t, int32_t> settings;
    } cases[] = {
        {"a page as atom:Int", LV2_PATCH__Set, then(page, integer(5)), whole, 0, {5, 3}},
        {"a scale, stamped past the run as jalv stamps", LV2_PATCH__Set, then(scale, integer(1)), whole, frames, {0, 1}},
        {"its last padding cut", LV2_PATCH__Set, then(page, integer(5)), cutShort(4), 0, {5, 3}},
        {"a page as atom:Float", LV2_PATCH__Set,
         then(page, value([](LV2_Atom_Forge& f) { lv2_atom_forge_float(&f, 5.0f); })), whole, 0, {0, 3}},
        {"a page of NaN", LV2_PATCH__Set,
         then(page, value([](LV2_Atom_Forge& f) { lv2_atom_forge_float(&f, kNaN); })), whole, 0, {0, 3}},
        {"a page as atom:Long", LV2_PATCH__Set,
         then(page, value([](LV2_Atom_Forge& f) { lv2_atom_forge_long(&f, 5); })), whole, 0, {0, 3}},
        {"a page past the last", LV2_PATCH__Set, then(page, integer(12)), whole, 0, {0, 3}},
        {"a scale below the first", LV2_PATCH__Set, then(scale, integer(-1)), whole, 0, {0, 3}},
        {"someone else's property", LV2_PATCH__Set, then(property("urn:someone-else#page"), integer(5)), whole, 0,
         {0, 3}},
        {"the property as text", LV2_PATCH__Set,
         then([&](LV2_Atom_Forge& f) {
             key(f, LV2_PATCH__property);
             lv2_atom_forge_string(&f, lv2identity::editorPageKey, std::strlen(lv2identity::editorPageKey));
         }, integer(5)),
         whole, 0, {0, 3}},
        {"no value", LV2_PATCH__Set, page, whole, 0, {0, 3}},
        {"no property", LV2_PATCH__Set, integer(5), whole, 0, {0, 3}},
        {"a patch:Put", LV2_PATCH__Put, then(page, integer(5)), whole, 0, {0, 3}},
        {"its value's body cut", LV2_PATCH__Set, then(page, integer(5)), cutShort(8), 0, {0, 3}},
        {"its value's header cut", LV2_PATCH__Set, then(page, integer(5)), cutShort(20), 0, {0, 3}},
        {"only its object's header", LV2_PATCH__Set, then(page, integer(5)), cutShort(48), 0, {0, 3}},
        {"no object body", LV2_PATCH__Set, then(page, integer(5)), cutShort(52), 0, {0, 3}},
    };
    for (const auto& c : cases) {
        // Forged into 256 bytes, then trimmed to the atom's total size so that `damage` cuts from
        // its real end.
        std::vector<uint8_t> message(256);
        LV2_Atom_Forge forge;
        lv2_atom_forge_init(&forge, uris.mapFeatureData());
        lv2_atom_forge_set_buffer(&forge, message.data(), message.size());
        LV2_Atom_Forge_Frame frame;
        lv2_atom_forge_object(&forge, &frame, 0, uris.map(c.kind));
        c.properties(forge);
        lv2_atom_forge_pop(&forge, &frame);
        message.resize(lv2_atom_total_size(reinterpret_cast<const LV2_Atom*>(message.data())));
        c.damage(message);
        // A sequence of a MIDI note, the message, and an event whose body runs past the sequence.
        auto instance = lv2test::newInstance();
        instance->activate();
        // Starts as a bare header; its type and size are filled in once every event is appended.
        std::vector<uint8_t> sequence(sizeof(LV2_Atom_Sequence));
        // Appends an 8-byte frame stamp and the atom, then pads the events to a multiple of 8 so
        // the next one starts aligned. The note, for example, takes 8 + 8 + 3 = 19 bytes and is
        // padded to 24.
        const auto addEvent = [&](int64_t time, const std::vector<uint8_t>& atom) {
            const auto* stamp = reinterpret_cast<const uint8_t*>(&time);
            sequence.insert(sequence.end(), stamp, stamp + sizeof(time));
            sequence.insert(sequence.end(), atom.begin(), atom.end());
            sequence.resize(sizeof(LV2_Atom_Sequence) + lv2_atom_pad_size(static_cast<uint32_t>(sequence.size() - sizeof(LV2_Atom_Sequence))));
        };
        std::vector<uint8_t> note(sizeof(LV2_Atom));
        *reinterpret_cast<LV2_Atom*>(note.data()) = {3, uris.map(LV2_MIDI__MidiEvent)};
        note.insert(note.end(), {0x90, 60, 100});
        addEvent(0, note);
        addEvent(c.frame, message);
        // An object claiming 4000 body bytes with only 8 present, placed last, so it runs past the
        // sequence's end.
        std::vector<uint8_t> runningPast(sizeof(LV2_Atom) + 8);
        reinterpret_cast<LV2_Atom*>(runningPast.data())->size = 4000;
        reinterpret_cast<LV2_Atom*>(runningPast.data())->type = uris.map(LV2_ATOM__Object);
        addEvent(0, runningPast);
        auto* header = reinterpret_cast<LV2_Atom_Sequence*>(sequence.data());
        header->atom.type = uris.map(LV2_ATOM__Sequence);
        // The size counts everything after the 8-byte atom header: the sequence's body header and
        // every event.
        header->atom.size = static_cast<uint32_t>(sequence.size() - sizeof(LV2_Atom));
        instance->setRawAtomInput(sequence);
        instance->run(frames);
        instance->deactivate();
        // A single run must have applied the message or passed it over; the settings are read
        // straight from the instance's state.
        EXPECT_EQ(lv2test::editorSettings(*instance), c.settings) << c.what;
    }
}
