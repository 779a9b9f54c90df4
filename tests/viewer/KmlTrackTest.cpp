/*
 * Checks how flight records become a KML track, from a single coordinate's text up to the saved
 * file. The small hand-made flight is compared byte for byte with a stored document, while a
 * generated log is decoded, exported and parsed back with libxml2 so that its coordinates can be
 * held against the generator's fixes. The saving tests then work in a temporary folder and look at
 * what is on disk afterwards, both when the save succeeds and when it is refused.
 */
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"
#include "tests/viewer/StreamLogTestData.h"
#include "tools/loggen/SampleStreamFlight.h"
#include "viewer/export/KmlTrack.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Coordinates are whole hundred-thousandths of a degree, so 5512345 is 55.12345. Latitude comes
// first here, but the track's lines put longitude first.
FlightRecord KmlTrackAt(std::int32_t latitude, std::int32_t longitude) {
    FlightRecord record{};
    record[FlightField::Latitude] = latitude;
    record[FlightField::Longitude] = longitude;
    return record;
}

// The element children of a node, by name.
std::vector<xmlNode*> Children(xmlNode* node, const char* name = nullptr) {
    std::vector<xmlNode*> found;
    // Line breaks and indentation between tags are text nodes in libxml2, so the type check keeps
    // them out. Without a name every element child is taken, in document order.
    for (xmlNode* child = node->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && (!name || xmlStrcmp(child->name, BAD_CAST name) == 0))
            found.push_back(child);
    return found;
}

std::string TextOf(xmlNode* node) {
    // libxml2 hands back an allocated copy, which has to be released with xmlFree once the string
    // holds the text. Null content becomes an empty string.
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

// A count other than one is recorded as a failure but does not stop the test: with several matches
// the first is returned, with none a null pointer.
xmlNode* Only(xmlNode* node, const char* name) {
    auto found = Children(node, name);
    EXPECT_EQ(found.size(), 1u) << name;
    return found.empty() ? nullptr : found[0];
}

// Owns the parsed tree: nodes taken from it are valid only while this object lives. Text that does
// not parse leaves doc null, which xmlFreeDoc accepts.
struct XmlDocument {
    explicit XmlDocument(const std::string& text)
        : doc(xmlReadMemory(text.data(), static_cast<int>(text.size()), "track.kml", nullptr, XML_PARSE_NONET)) {}
    ~XmlDocument() { xmlFreeDoc(doc); }
    xmlDoc* doc;
};

// The whole document a small flight must give, checked by hand.
std::string KmlTrackFixture(const char* name) { return ReadFileBytes(std::string(VELZAR_TEST_DATA_DIR "/") + name); }

// Three records: a fix north-east, one without a fix, one south-west.
const std::vector<FlightRecord> kKmlTrackFlight = {KmlTrackAt(5512345, 3712345), KmlTrackAt(0, 100),
                                                   KmlTrackAt(-3386000, -7012345)};

}  // namespace

TEST(KmlTrack, DegreesWithFiveDecimalsAndAPoint) {
    // The fraction is padded to five digits, so 5 gives 0.00005, and -5 keeps its sign although
    // its whole part is 0. The smallest 32-bit value is included because its magnitude does not
    // fit in the same type.
    const std::pair<std::int32_t, const char*> cases[] = {
        {3712345, "37.12345"},    {13012345, "130.12345"}, {812345, "8.12345"},
        {5, "0.00005"},           {-812345, "-8.12345"},   {-5, "-0.00005"},
        {-18000000, "-180.00000"}, {2147483647, "21474.83647"}, {-2147483647 - 1, "-21474.83648"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(KmlDegreesText(value), text) << value;
}

TEST(KmlTrack, OnlyRecordsWithoutAFixAreLeftOut) {
    // A zero in either coordinate means no fix, while negative values are ordinary positions. The
    // limits themselves, 90 and 180 degrees, still count: 9000000 passes and 9000001 does not.
    const std::pair<FlightRecord, bool> cases[] = {
        {KmlTrackAt(5512345, 3712345), true},
        {KmlTrackAt(-3386000, 15120000), true},   // southern hemisphere
        {KmlTrackAt(5150000, -12000), true},      // west of the prime meridian
        {KmlTrackAt(-2290000, -4320000), true},   // both
        {KmlTrackAt(0, 3712345), false},          // no fix yet
        {KmlTrackAt(5512345, 0), false},
        {KmlTrackAt(0, 0), false},
        {KmlTrackAt(9000001, 3712345), false},    // beyond the globe: noise, not a fix
        {KmlTrackAt(5512345, -18000001), false},
        {KmlTrackAt(-9000000, 18000000), true},
    };
    for (const auto& [record, fix] : cases)
        EXPECT_EQ(HasGpsFix(record), fix) << record[FlightField::Latitude] << "," << record[FlightField::Longitude];
}

TEST(KmlTrack, WithoutFixesOnlyTheFixedLines) {
    const std::vector<FlightRecord> records(3, KmlTrackAt(0, 0));
    const std::string expected = KmlTrackFixture("track-without-fixes.kml");
    // An empty fixture would let an empty track pass the comparison below.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(KmlTrackText(records), expected);
    // No records at all must give the same document as records that are all left out.
    EXPECT_EQ(KmlTrackText({}), expected);
}

TEST(KmlTrack, EachFixIsALineOfLongitudeLatitudeAndTwo) {
    const std::string expected = KmlTrackFixture("track.kml");
    ASSERT_FALSE(expected.empty());
    // The middle record has latitude 0, so only the first and the last give a line.
    EXPECT_EQ(KmlTrackText(kKmlTrackFlight), expected);
}

TEST(KmlTrack, GeneratedStreamLogGivesAValidTrackOfItsFixes) {
    const SampleStreamFlight flight = MakeSampleStreamFlight();
    StreamDecoding decoding;
    decoding.Decode(flight.Log.Bytes());
    const std::string text = KmlTrackText(decoding.tables->StoredRecords());
    // Looks at the first line end only: the first LF must directly follow the first CR.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << "lines end in CR LF";

    XmlDocument xml(text);
    ASSERT_NE(xml.doc, nullptr) << "the file parses as XML";
    xmlNode* kml = xmlDocGetRootElement(xml.doc);
    ASSERT_NE(kml, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(kml->name), "kml");
    // The namespace pointer is null when the root declares none, so it is checked before href is
    // read.
    ASSERT_NE(kml->ns, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(kml->ns->href), "http://www.opengis.net/kml/2.2");
    EXPECT_STREQ(reinterpret_cast<const char*>(xml.doc->encoding), "UTF-8");

    xmlNode* document = Only(kml, "Document");
    ASSERT_NE(document, nullptr);
    std::vector<std::string> names;
    for (xmlNode* child : Children(document)) names.push_back(reinterpret_cast<const char*>(child->name));
    // The vectors are compared in order, so moving an element fails as well as dropping one.
    EXPECT_EQ(names, (std::vector<std::string>{"name", "description", "Style", "Placemark"}));
    EXPECT_EQ(TextOf(Only(document, "name")), "Paths");

    xmlNode* style = Only(document, "Style");
    xmlChar* id = xmlGetProp(style, BAD_CAST "id");
    EXPECT_STREQ(reinterpret_cast<const char*>(id), "yellowLineGreenPoly");
    xmlFree(id);
    xmlNode* lineStyle = Only(style, "LineStyle");
    // Colours are compared as text, so the case of the hex digits matters too.
    EXPECT_EQ(TextOf(Only(lineStyle, "color")), "7FFF901E");
    EXPECT_EQ(TextOf(Only(lineStyle, "width")), "2");
    EXPECT_EQ(TextOf(Only(Only(style, "PolyStyle"), "color")), "7f00ff00");

    xmlNode* placemark = Only(document, "Placemark");
    EXPECT_EQ(TextOf(Only(placemark, "name")), "Absolute Extruded");
    EXPECT_EQ(TextOf(Only(placemark, "description")), "Transparent green wall with yellow outlines");
    // The part after # must equal the Style's id above, or the placemark loses its style.
    EXPECT_EQ(TextOf(Only(placemark, "styleUrl")), "#yellowLineGreenPoly");
    xmlNode* line = Only(placemark, "LineString");
    EXPECT_EQ(TextOf(Only(line, "extrude")), "1");
    EXPECT_EQ(TextOf(Only(line, "tessellate")), "1");
    EXPECT_EQ(TextOf(Only(line, "altitudeMode")), "relativeToGround");

    // Every fix of the flight, in order, as the generator placed it.
    std::istringstream coordinates(TextOf(Only(line, "coordinates")));
    std::vector<std::string> tuples;
    // Extraction splits at whitespace, line ends included, so each coordinate line becomes one
    // tuple.
    for (std::string tuple; coordinates >> tuple;) tuples.push_back(tuple);
    // Stops here on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(tuples.size(), flight.Fixes.size());
    for (std::size_t i = 0; i < tuples.size(); ++i) {
        double longitude = 0, latitude = 0;
        int altitude = 0;
        ASSERT_EQ(std::sscanf(tuples[i].c_str(), "%lf,%lf,%d", &longitude, &latitude, &altitude), 3) << tuples[i];
        // Rounding is needed because a parsed decimal times 100000 can land just below the whole
        // number, and truncation would then be one off.
        EXPECT_EQ(std::llround(longitude * 100000), flight.Fixes[i].Longitude) << tuples[i];
        EXPECT_EQ(std::llround(latitude * 100000), flight.Fixes[i].Latitude) << tuples[i];
        EXPECT_EQ(altitude, 2) << tuples[i];
    }
    EXPECT_EQ(tuples.front(), "37.61789,55.75123,2");
}

TEST(KmlTrack, SavedFileHoldsTheTextAndNothingElseIsLeft) {
    TempFolder folder;
    const std::string name = (folder.Path() / "track.kml").string();
    // An existing ordinary file is replaced, unlike the pipe and the link tested further down.
    folder.Write("track.kml", "an older track");
    EXPECT_EQ(SaveKmlTrack(name, kKmlTrackFlight), std::nullopt);
    EXPECT_EQ(ReadFileBytes(name), KmlTrackFixture("track.kml"));
    // One entry in the folder means that no temporary file stayed beside the track.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(KmlTrack, AFileThatCannotBeWrittenGivesAMessageAndNoHalfFile) {
    TempFolder folder;
    const std::vector<FlightRecord> records = {KmlTrackAt(5512345, 3712345)};
    std::filesystem::create_directory(folder.Path() / "folder.kml");
    std::filesystem::create_directory(folder.Path() / "locked");
    folder.Write("locked/track.kml", "kept");
    ::chmod((folder.Path() / "locked").c_str(), 0500);
    // Root can write despite the mode, so the locked case is skipped when access still reports the
    // folder writable.
    const bool rightsHold = ::access((folder.Path() / "locked").c_str(), W_OK) != 0;  // not as root
    struct Case {
        std::filesystem::path name;
        bool skip;
    };
    // Three ways to fail: the parent folder is missing, a folder already has the track's name, or
    // the parent allows no new files.
    for (const Case& c : {Case{folder.Path() / "missing" / "track.kml", false}, Case{folder.Path() / "folder.kml", false},
                          Case{folder.Path() / "locked" / "track.kml", !rightsHold}}) {
        if (c.skip) continue;
        const std::optional<std::string> failure = SaveKmlTrack(c.name.string(), records);
        ASSERT_TRUE(failure.has_value()) << c.name;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that leaves the reason after the colon open.
        EXPECT_EQ(failure->rfind("Не удалось сохранить GPS трек в файл " + c.name.string() + ": ", 0), 0u) << *failure;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "folder.kml"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "folder.kml.part"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
    // Mode 0500 still allows reading and entering the folder, so the old content can be checked
    // while it is locked.
    EXPECT_EQ(ReadFileBytes(folder.Path() / "locked" / "track.kml"), "kept");
    ::chmod((folder.Path() / "locked").c_str(), 0700);
}

// A pipe or a link that has the track's name is refused and left as it is
// (the link's target untouched); our own leftover ".part" is no hindrance.
TEST(KmlTrack, APipeOrALinkNamedLikeTheTrackIsRefusedAndALeftoverPartReplaced) {
    TempFolder folder;
    const std::filesystem::path track = folder.Path() / "track.kml";
    const std::filesystem::path victim = folder.Write("victim", "keep me");
    for (bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "a pipe" : "a link");
        if (pipe) ASSERT_EQ(::mkfifo(track.c_str(), 0600), 0);
        else std::filesystem::create_symlink(victim, track);
        const std::optional<std::string> failure = SaveKmlTrack(track.string(), kKmlTrackFlight);
        EXPECT_EQ(failure, "Не удалось сохранить GPS трек в файл " + track.string() + ": файл или ссылка с таким именем уже есть, они оставлены как есть");
        // symlink_status describes the link itself, where status would follow it and report the
        // victim's type.
        const auto status = std::filesystem::symlink_status(track);
        EXPECT_EQ(status.type(), pipe ? std::filesystem::file_type::fifo : std::filesystem::file_type::symlink);
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "track.kml.part"));
        // Removes the link and not its target, and frees the name for the next round and for the
        // save after the loop.
        std::filesystem::remove(track);
    }
    EXPECT_EQ(ReadFileBytes(victim), "keep me");
    // The name is free by now, so only the leftover could get in the way of this save.
    folder.Write("track.kml.part", "a half-written track of an earlier try");
    EXPECT_EQ(SaveKmlTrack(track.string(), kKmlTrackFlight), std::nullopt);
    EXPECT_EQ(ReadFileBytes(track), KmlTrackFixture("track.kml"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "track.kml.part"));
}
