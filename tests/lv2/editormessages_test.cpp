// The editor's page and "Scale GUI" as messages through the bundle's ports, as a UI that cannot
// reach the plug-in's instance (Carla's UI bridge) exchanges them: the messages are written with
// LV2's own atom forge and the reports read with LV2's own object utilities, so that the plug-in's
// reading and writing are checked against LV2 rather than against themselves. A patch:Set reaches
// the state, a patch:Get is answered, and every change of the settings is reported once, whoever
// made it; the output's buffer may be of any room hosts give it.
#include "lv2bundle.h"
#include "stateaccess.h"

#include "lv2/portmap.h"

#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/patch/patch.h>

#include <cstring>

namespace {

using lv2test::editorSettings;

// A report as read: the setting's key (lv2identity.h) and its entry index.
using Report = std::pair<std::string, int32_t>;
const std::string page = lv2identity::editorPageKey;
const std::string scale = lv2identity::editorScaleKey;

class Lv2EditorMessages : public ::testing::Test {
protected:
    void SetUp() override
    {
        instance = lv2test::newInstance();
        instance->activate();
    }
    void TearDown() override { instance->deactivate(); }

    // A patch:Set of `property` to `value`, or a patch:Get of `property` (all: none), forged.
    std::vector<uint8_t> patch(const char* kind, const char* property = nullptr, std::optional<int32_t> value = {})
    {
        std::vector<uint8_t> bytes(256);
        LV2_Atom_Forge forge;
        lv2_atom_forge_init(&forge, uris.mapFeatureData());
        lv2_atom_forge_set_buffer(&forge, bytes.data(), bytes.size());
        LV2_Atom_Forge_Frame frame;
        lv2_atom_forge_object(&forge, &frame, 0, uris.map(kind));
        if (property) {
            lv2_atom_forge_key(&forge, uris.map(LV2_PATCH__property));
            lv2_atom_forge_urid(&forge, uris.map(property));
        }
        if (value) {
            lv2_atom_forge_key(&forge, uris.map(LV2_PATCH__value));
            lv2_atom_forge_int(&forge, *value);
        }
        lv2_atom_forge_pop(&forge, &frame);
        bytes.resize(lv2_atom_total_size(reinterpret_cast<const LV2_Atom*>(bytes.data())));
        return bytes;
    }
    void send(const std::vector<uint8_t>& atom)
    {
        EXPECT_TRUE(instance->postAtomFromUi(*reinterpret_cast<const LV2_Atom*>(atom.data())));
    }
    // One run; the reports it wrote, as the host hands them to a UI.
    std::vector<Report> run()
    {
        instance->run(64);
        std::vector<Report> reports;
        for (const std::vector<uint8_t>& atom : instance->takeAtomOutput())
            reports.push_back(reportIn(atom));
        return reports;
    }
    Report reportIn(const std::vector<uint8_t>& bytes)
    {
        const auto* object = reinterpret_cast<const LV2_Atom_Object*>(bytes.data());
        EXPECT_EQ(object->atom.type, uris.map(LV2_ATOM__Object));
        EXPECT_EQ(object->body.otype, uris.map(LV2_PATCH__Set));
        const LV2_Atom* property = nullptr;
        const LV2_Atom* value = nullptr;
        lv2_atom_object_get(object, uris.map(LV2_PATCH__property), &property, uris.map(LV2_PATCH__value), &value, 0);
        if (!property || property->type != uris.map(LV2_ATOM__URID) || !value || value->type != uris.map(LV2_ATOM__Int))
            return {"unreadable", -1};
        return {uris.unmap(reinterpret_cast<const LV2_Atom_URID*>(property)->body),
                reinterpret_cast<const LV2_Atom_Int*>(value)->body};
    }

    lv2host::UriMap& uris = lv2test::bundleWorld().uris();
    std::unique_ptr<lv2host::Instance> instance;
};

TEST_F(Lv2EditorMessages, ASetReachesTheStateAndEveryChangeIsReportedOnceWhoeverMadeIt)
{
    EXPECT_EQ(run(), std::vector<Report>{}) << "nothing changed, nothing asked";

    send(patch(LV2_PATCH__Set, lv2identity::editorPageKey, 10));
    EXPECT_EQ(run(), (std::vector<Report>{{page, 10}}));
    EXPECT_EQ(editorSettings(*instance), std::make_pair(10, 3));
    send(patch(LV2_PATCH__Set, lv2identity::editorScaleKey, 4));
    send(patch(LV2_PATCH__Set, lv2identity::editorPageKey, 10));  // as it is: nothing to report
    EXPECT_EQ(run(), (std::vector<Report>{{scale, 4}}));
    EXPECT_EQ(run(), std::vector<Report>{});

    // A state the host restores, then a preset, which turns the editor to its first page.
    ASSERT_EQ(lv2test::restoreFrom(*instance, {{lv2test::pageKey(), lv2test::intValue(7)}}), LV2_STATE_SUCCESS);
    EXPECT_EQ(run(), (std::vector<Report>{{page, 7}, {scale, 3}}));
    ASSERT_EQ(lv2test::restoreFrom(*instance, {{lv2test::pageKey(), lv2test::intValue(2)},
                                               {lv2test::scaleKey(), lv2test::intValue(3)}}),
              LV2_STATE_SUCCESS);
    std::string error;
    ASSERT_TRUE(instance->applyPreset("Tyrant", error)) << error;
    EXPECT_EQ(run(), (std::vector<Report>{{page, 0}})) << "2 came and went between two runs";

    // Two choices in one run: the last one holds.
    send(patch(LV2_PATCH__Set, lv2identity::editorPageKey, 5));
    send(patch(LV2_PATCH__Set, lv2identity::editorPageKey, 6));
    EXPECT_EQ(run(), (std::vector<Report>{{page, 6}}));
}

TEST_F(Lv2EditorMessages, AGetIsAnsweredWithWhatTheStateHolds)
{
    ASSERT_EQ(lv2test::restoreFrom(*instance, {{lv2test::pageKey(), lv2test::intValue(9)},
                                               {lv2test::scaleKey(), lv2test::intValue(5)}}),
              LV2_STATE_SUCCESS);
    run();
    send(patch(LV2_PATCH__Get));
    EXPECT_EQ(run(), (std::vector<Report>{{page, 9}, {scale, 5}}));
    send(patch(LV2_PATCH__Get, lv2identity::editorScaleKey));
    EXPECT_EQ(run(), (std::vector<Report>{{scale, 5}}));
    send(patch(LV2_PATCH__Get));
    send(patch(LV2_PATCH__Get));  // jalv hands some messages on twice
    EXPECT_EQ(run(), (std::vector<Report>{{page, 9}, {scale, 5}}));
}

// The output as hosts hand it over: the room LV2 asks for (jalv gives just what rsz:minimumSize
// asks), Carla's buffer typed 0, too little room for both reports (the second waits for the
// next run), too little for a sequence, and no output at all (the reports wait for one).
TEST_F(Lv2EditorMessages, TheReportsFitWhateverRoomTheHostGivesOrWaitForIt)
{
    const uint32_t notify = *instance->atomOutput();
    std::vector<uint64_t> buffer(1100, 0);
    auto* output = reinterpret_cast<LV2_Atom_Sequence*>(buffer.data());
    const uint32_t minimumSize = lv2test::bundleWorld().ports(instance->lilvPlugin())[notify].minimumSize;
    const uint32_t chunk = uris.map(LV2_ATOM__Chunk);
    const uint32_t sequence = uris.map(LV2_ATOM__Sequence);
    const auto reportsIn = [&](uint32_t type, uint32_t room) {
        output->atom.type = type;
        output->atom.size = room;
        instance->run(64);
        std::vector<Report> reports;
        if (output->atom.size == 0)
            return reports;
        EXPECT_EQ(output->atom.type, sequence);
        EXPECT_LE(output->atom.size, room);
        LV2_ATOM_SEQUENCE_FOREACH (output, event) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(&event->body);
            reports.push_back(reportIn({bytes, bytes + sizeof(LV2_Atom) + event->body.size}));
        }
        return reports;
    };
    const struct {
        const char* host;
        uint32_t type;
        uint32_t room;
        std::vector<Report> first;
        std::vector<Report> second;
    } cases[] = {
        {"jalv: the room rsz:minimumSize asks", chunk, minimumSize, {{page, 4}, {scale, 2}}, {}},
        {"Carla: 8447 bytes typed 0", 0, 8447, {{page, 4}, {scale, 2}}, {}},
        {"room for one report", chunk, 90, {{page, 4}}, {{scale, 2}}},
        {"no room for a sequence", chunk, 4, {}, {}},
    };
    ASSERT_GE(minimumSize, 160u) << "a sequence of two reports";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        instance->connectPort(notify, output);
        send(patch(LV2_PATCH__Get));
        lv2test::restoreFrom(*instance, {{lv2test::pageKey(), lv2test::intValue(4)},
                                         {lv2test::scaleKey(), lv2test::intValue(2)}});
        EXPECT_EQ(reportsIn(c.type, c.room), c.first);
        EXPECT_EQ(reportsIn(c.type, c.room), c.second);
        reportsIn(chunk, 8192);  // what is left
    }

    // Unconnected, the output holds the reports back until it is connected again.
    instance->connectPort(notify, nullptr);
    send(patch(LV2_PATCH__Set, lv2identity::editorPageKey, 8));
    instance->run(64);
    instance->connectPort(notify, output);
    EXPECT_EQ(reportsIn(chunk, 8192), (std::vector<Report>{{page, 8}}));
    EXPECT_EQ(editorSettings(*instance), std::make_pair(8, 2));
}

} // namespace
