/*
 * Writes small hud files into a temporary folder, reads them with HudReader::Read and checks the
 * rate levels returned or the ContentError thrown. A missing file is no error and gives an empty
 * list and a log line, while a file that holds an empty list is refused. Each test has its own
 * folder and log, and Write replaces the text before, so cases can follow one another.
 */
#include "content/HudReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace ws {
namespace {

class HudReaderTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& text) {
        const auto file = folder.path() / HudReader::kFile;
        // The stream is a temporary, closed at the end of this statement, so the text is written
        // out before Read opens the file.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    test::TempFolder folder;
    test::LogCapture log;
};

TEST_F(HudReaderTest, TheShippedFileListsRateLevelsAndAMissingFileOffersNone) {
    EXPECT_FALSE(ContentLoader::Load(ContentLoader::DefaultFolder()).hud.rateLevels.empty());
    // Has to run before Write puts a file at this same path.
    EXPECT_TRUE(HudReader::Read(folder.path() / HudReader::kFile).rateLevels.empty());
    EXPECT_TRUE(log.Logged("the rate prompt is never offered"));
    // 1.0 passes as a whole number, and the levels keep the file's order.
    EXPECT_EQ(HudReader::Read(Write("{\"rateLevels\": [3, 1.0, 99999]}")).rateLevels, (std::vector<int>{3, 1, 99999}));
}

TEST_F(HudReaderTest, AFaultyFileStopsTheStartNamingTheField) {
    struct Case {
        const char* text;
        const char* message;  // part of the error
    };
    // Entries count from 1: in [4, 0] the 0 is entry 2.
    const std::vector<Case> cases = {
        {"{\"rateLevels\": []}", "\"rateLevels\""},
        {"{\"rateLevels\": 4}", "\"rateLevels\""},
        {"{\"rateLevels\": [4, 0]}", "entry 2 must be a whole number from 1 to 99999, got 0"},
        {"{\"rateLevels\": [2.5]}", "entry 1 must be a whole number"},
        {"{\"rateLevels\": [\"4\"]}", "entry 1 must be a whole number"},
        {"{\"rateLevels\": [4, 7, 4]}", "entry 3 names level 4 a second time"},
        {"{\"rateLevel\": [4]}", "\"rateLevels\""},
        {"[4]", "hud.json"},
    };
    for (const Case& c : cases) {
        const auto file = Write(c.text);
        try {
            HudReader::Read(file);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.text << ": " << error.what();
            EXPECT_NE(std::string(error.what()).find("hud.json"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace ws
