// Saving a Dahua preset against the fake device's PtzPreset table: the first
// free number, the storing request, the naming request or its second form,
// names percent-encoded, and the preset found at that number on the next load.

#include "DahuaPeerFixture.h"
#include "toolkit/system/URLTools.h"

using namespace TkDevice;
using namespace DahuaTest;

namespace
{

// Rows 0 and 1 are taken and rows 2 and 3 are free. Preset numbers are the row index plus one, so
// the first free row, 2, is number 3 in the requests the tests expect.
const char *const kBefore = "table.PtzPreset[0][0].Enable=true\r\ntable.PtzPreset[0][0].Name=Door\r\n"
                            "table.PtzPreset[0][1].Enable=true\r\ntable.PtzPreset[0][1].Name=Yard\r\n"
                            "table.PtzPreset[0][2].Enable=false\r\ntable.PtzPreset[0][2].Name=\r\n"
                            "table.PtzPreset[0][3].Enable=false\r\ntable.PtzPreset[0][3].Name=\r\n";
// The name holds characters that a query would misread if sent raw: & would end the value, # would
// start a fragment, + can be read as a space and % starts an escape. The accented letter is two
// UTF-8 bytes. The space after \xa9 also ends that hex escape, which would otherwise take in a
// following hex digit.
const std::string kTypedName = "Caf\xc3\xa9 +50% & #2";

std::string afterSave()
{
    std::string text = kBefore;
    // This text must match row 2 of kBefore exactly. If it were not found, replace() would get
    // npos as its position and throw.
    const std::string from = "table.PtzPreset[0][2].Enable=false\r\ntable.PtzPreset[0][2].Name=\r\n";
    text.replace(text.find(from), from.size(),
                 "table.PtzPreset[0][2].Enable=true\r\ntable.PtzPreset[0][2].Name=" + kTypedName + "\r\n");
    return text;
}

// The decoded value of key in a raw query.
std::string queryValue(const std::string &query, const std::string &key)
{
    // Walks the items between & signs. For key arg2 in "a=1&arg2=B%20C", the first item spans 0 to
    // 3 and does not match, the search resumes at 4, and the second item gives "B C". After the
    // last item, `at` becomes size + 1 and ends the loop.
    size_t at = 0;
    while (at <= query.size()) {
        size_t end = query.find('&', at);
        if (end == std::string::npos)
            end = query.size();
        const std::string item = query.substr(at, end - at);
        // The "=" is part of the match, so arg1 does not match arg10. Decoding comes after the
        // split, so an encoded & inside a value does not cut it.
        if (item.rfind(key + "=", 0) == 0)
            return textOf(URLTools::decode(TkCore::String(item.substr(key.size() + 1).c_str())));
        at = end + 1;
    }
    // A marker is returned instead of an empty string, so a missing key can be told from an empty
    // value.
    return "(absent)";
}

class DahuaPresetSave : public DahuaPeerTest
{
protected:
    // Scripts two answers to the same query: `before` for the read that ptzSavePreset() makes to
    // find a free row, and `after` for the next read, made by a later load.
    static void answerTable(const std::string &before, const std::string &after)
    {
        ASSERT_TRUE(peer->route("{\"path\":\"/cgi-bin/"
                                "configManager.cgi\",\"query\":\"action=getConfig&name=PtzPreset\",\"auth\":\"digest\","
                                "\"responses\":[{\"body\":" +
                                DeviceTest::DevicePeer::quoted(before) +
                                "},{\"body\":" + DeviceTest::DevicePeer::quoted(after) + "}]}"));
    }
    // Keeps only requests that carry credentials, so a challenged first try is not counted. Unlike
    // requests(), it also leaves out a request that was challenged and never sent again.
    static std::vector<DeviceTest::LoggedRequest> ptzRequests()
    {
        std::vector<DeviceTest::LoggedRequest> out;
        for (const DeviceTest::LoggedRequest &r : peer->requestsTo("/cgi-bin/ptz.cgi"))
            if (r.hasHeader("Authorization"))
                out.push_back(r);
        return out;
    }
};

} // namespace

TEST_F(DahuaPresetSave, StoresAtTheFirstFreeNumberAndNamesIt)
{
    answerTable(kBefore, afterSave());
    // With no query given, this one answer serves both the storing and the naming request.
    ASSERT_TRUE(cgi("/cgi-bin/ptz.cgi", "", "OK\r\n"));
    ASSERT_TRUE(camera->ptzSavePreset(nullptr, kTypedName.c_str()));
    // The list is copied before the load further down, so ptz.cgi requests made by that load
    // cannot change the count.
    const auto sent = ptzRequests();
    ASSERT_EQ(sent.size(), 2u);
    // The storing request carries the preset number in arg2, while the naming request carries it
    // in arg1. A null context gives channel=0 in both.
    EXPECT_EQ(sent[0].query, "action=start&channel=0&code=SetPreset&arg1=0&arg2=3&arg3=0");
    EXPECT_EQ(sent[1].query.rfind("action=setPreset&channel=0&arg1=3&arg2=", 0), 0u) << sent[1].query;
    // Every special byte of the name travels encoded and arrives as typed.
    EXPECT_EQ(sent[1].query.find_first_of(" #", 0), std::string::npos) << sent[1].query;
    EXPECT_EQ(queryValue(sent[1].query, "arg2"), kTypedName);

    // The next load lists the new preset at its number.
    ASSERT_TRUE(cgi("/cgi-bin/magicBox.cgi", "action=getSystemInfo", "deviceType=SD49\r\n"));
    ASSERT_TRUE(config("Network", ""));
    ASSERT_TRUE(config("ChannelTitle", "table.ChannelTitle[0].Name=Dome\r\n"));
    ASSERT_TRUE(config("AlarmOut", ""));
    ASSERT_TRUE(config("Alarm", ""));
    ASSERT_TRUE(config("Ptz", "table.Ptz[0].ProtocolName=DH-SD1\r\n"));
    ASSERT_TRUE(config("PtzTour", ""));
    ASSERT_TRUE(cgi("/cgi-bin/eventManager.cgi", "action=getExposureEvents", ""));
    ASSERT_TRUE(camera->loadProperties(allSections(), false));
    std::unique_ptr<IVideoPresetList> presets(camera->ptzPresets(nullptr));
    ASSERT_NE(presets, nullptr);
    // Rows 0, 1 and 2 are enabled by now, and row 3 is still disabled and so not listed. The new
    // preset is at index 2 with id "3".
    ASSERT_EQ(presets->size(), 3u);
    EXPECT_EQ(textOf((*presets)[2].id()), "3");
    EXPECT_EQ(textOf((*presets)[2].name()), kTypedName);
}

TEST_F(DahuaPresetSave, SecondNamingFormWhenTheFirstIsRefused)
{
    ASSERT_TRUE(cgi("/cgi-bin/ptz.cgi", "", "OK\r\n"));
    // This narrower route has the same path as the general one above and must win for the naming
    // query, so that storing succeeds and the first naming form is refused.
    ASSERT_TRUE(peer->route("{\"path\":\"/cgi-bin/ptz.cgi\",\"auth\":\"digest\",\"status\":400,\"body\":\"Error\"," +
                            std::string("\"query\":\"action=setPreset&channel=2&arg1=3&arg2=Gate\"}")));
    DeviceContext two;
    two.addChannelId("2");
    // Channel "2" reads table 1.
    std::string table1 = kBefore;
    // The pattern "[0][" matches only the channel index, because the row index is followed by a
    // dot: [0][0].Name becomes [1][0].Name. Searching again from the same position ends, as the
    // replaced text no longer matches.
    for (size_t at = table1.find("[0]["); at != std::string::npos; at = table1.find("[0][", at))
        table1.replace(at, 4, "[1][");
    answerTable(table1, table1);
    ASSERT_TRUE(camera->ptzSavePreset(&two, "Gate"));
    const auto sent = ptzRequests();
    ASSERT_EQ(sent.size(), 3u);
    // The context's channel id goes into the request unchanged, as channel=2, although the table
    // read for it is index 1.
    EXPECT_EQ(sent[0].query, "action=start&channel=2&code=SetPreset&arg1=0&arg2=3&arg3=0");
    EXPECT_EQ(sent[1].query, "action=setPreset&channel=2&arg1=3&arg2=Gate");
    EXPECT_EQ(sent[2].query, "action=start&channel=2&code=SetPresetName&arg1=3&arg2=Gate&arg3=0");
}

TEST_F(DahuaPresetSave, NothingMoreWhenTheTableOrTheStoringRequestFails)
{
    // Here ptz.cgi is ready to answer OK, so the empty request list is due to the failed table
    // read alone.
    ASSERT_TRUE(config("PtzPreset", "Error\r\n", 500));
    ASSERT_TRUE(cgi("/cgi-bin/ptz.cgi", "", "OK\r\n"));
    EXPECT_FALSE(camera->ptzSavePreset(nullptr, "A"));
    EXPECT_TRUE(ptzRequests().empty());

    // The second half needs a table that can be read, so the peer is reset before new answers
    // replace the failing one.
    ASSERT_TRUE(peer->reset());
    answerTable(kBefore, kBefore);
    ASSERT_TRUE(cgi("/cgi-bin/ptz.cgi", "", "Error\r\n", 500));
    EXPECT_FALSE(camera->ptzSavePreset(nullptr, "A"));
    // One request means that no naming was tried after storing failed, in either form.
    ASSERT_EQ(ptzRequests().size(), 1u);
    EXPECT_EQ(ptzRequests()[0].query, "action=start&channel=0&code=SetPreset&arg1=0&arg2=3&arg3=0");
}
