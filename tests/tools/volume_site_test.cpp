// What a volume's site and title picture are made of: the game's page named for the volume
// (its name written as HTML and JSON write a text), and the art sources of a drawn title that
// give the pictures back.
#include "art_source.hpp"
#include "formats/title_picture.hpp"
#include "volume_site.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace vantaborne {
namespace {

std::string pageFile(const char* name) {
    std::ifstream in(std::string(VANTABORNE_PAGE_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(VolumeSite, ThePageAndTheWebAppGoByTheVolumesName) {
    // The name holds characters that HTML gives a meaning to, and its quotation marks would also
    // end a JSON string, so a name put in unescaped shows up in either file.
    const std::string name = "Harbour <Lights> & \"Co\"";
    const std::string escaped = "Harbour &lt;Lights&gt; &amp; &quot;Co&quot;";
    const std::string page = namedPage(pageFile("index.html"), name);
    // The name is looked for in element text and in an attribute's value; in the latter a bare
    // quotation mark would cut the description short.
    for (const std::string& expected :
         {"<title>" + escaped + "</title>", "<h1>" + escaped + "</h1>",
          "<meta name=\"description\" content=\"" + escaped + ": one hundred timed",
          "<noscript><p>" + escaped + " needs JavaScript"}) {
        EXPECT_NE(page.find(expected), std::string::npos) << expected;
    }
    EXPECT_EQ(page.find("Vantaborne"), std::string::npos) << "nothing of the game's own name";

    // Parsing the result proves that it is still JSON and gives the name back unescaped, so it can
    // be compared with the original directly.
    const nlohmann::json manifest =
        nlohmann::json::parse(namedManifest(pageFile("manifest.webmanifest"), name));
    EXPECT_EQ(manifest["name"], name);
    EXPECT_EQ(manifest["short_name"], name);
    EXPECT_EQ(manifest["description"].get<std::string>().find("Vantaborne"), std::string::npos);
    EXPECT_EQ(manifest["icons"], nlohmann::json::parse(pageFile("manifest.webmanifest"))["icons"])
        << "the rest as it was";

    // Input that cannot take the name is refused and not passed through unchanged.
    EXPECT_THROW(namedPage("<html><body>no title</body></html>", name), SiteError);
    EXPECT_THROW(namedManifest("not json", name), SiteError);
}

// A round trip: pictures are turned into sources, compiled again, and must match byte for byte.
TEST(VolumeSite, ATitlesArtSourcesGiveItsPicturesBack) {
    const TitlePictures drawn = drawTitlePictures("Harbour Quiz");
    const art::ArtPair sources =
        art::artSources(drawn.colour, drawn.monochrome, "title.art", "two lines\nof comment");
    // Each line of the comment needs its own '#', or the second would be read as part of the
    // source.
    EXPECT_TRUE(sources.colour.starts_with("# two lines\n# of comment\n"));
    // Serves the colour source from memory when a source refers to another by name, and checks
    // that the name is the one given to artSources.
    const auto reader = [&](const std::string& name) {
        EXPECT_EQ(name, "title.art");
        return sources.colour;
    };
    const ScreenImageFile colour = art::compileArt(sources.colour, "title.art", reader);
    const ScreenImageFile monochrome =
        art::compileArt(sources.monochrome, "title-mono.art", reader);
    EXPECT_EQ(colour.segment, drawn.colour.segment);
    EXPECT_EQ(colour.data, drawn.colour.data);
    EXPECT_EQ(monochrome.segment, drawn.monochrome.segment);
    EXPECT_EQ(monochrome.data, drawn.monochrome.data);
}

} // namespace
} // namespace vantaborne
