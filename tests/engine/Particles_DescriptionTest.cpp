// Reading particle descriptions: the keys of real exports (integers and reals mixed, CRLF,
// unknown keys), defaults for missing keys, and a clear reason for every unusable file.
#include <gtest/gtest.h>

#include <functional>

#include <zlib.h>

#include "base/FileUtils.h"
#include "particles/EmbeddedImage.h"
#include "particles/ParticleDescription.h"

using eng::BlendMode;
using eng::EmbeddedImage;
using eng::EmitterMode;
using eng::ParticleDescription;

namespace {

// Loads plist fixtures and small in-memory plists through ParticleDescription and compares the
// parsed fields, or the error text, with what is expected. The file-based suites are tables: each
// row pairs a bare file name with a check or an error fragment, and FixtureContent makes those
// names resolve by pointing the shared search paths at this directory. The remaining tests need no
// files; they build their XML, base64 and compressed input in code.
const std::string kFixtures = std::string(BABY_SOURCE_DIR) + "/tests/engine/fixtures/particles";

// FileUtils is one shared instance, so a changed search path would leak into tests that run later.
// TearDown puts the old list back even when an assertion failed.
struct FixtureContent : ::testing::Test {
    // Filled while the fixture object is constructed, which gtest does before calling SetUp, so it
    // holds the paths from before the replacement.
    std::vector<std::string> saved = eng::FileUtils::instance().searchPaths();
    void SetUp() override { eng::FileUtils::instance().setSearchPaths({kFixtures}); }
    void TearDown() override { eng::FileUtils::instance().setSearchPaths(saved); }
};

// One loadable file. `check` runs only once the load has succeeded, so it can use the description
// without testing for it.
struct GoodFile {
    const char* file;
    std::function<void(const ParticleDescription&)> check;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of GoodFile.
// Without it a failing row would be printed as raw bytes instead of its file name.
void PrintTo(const GoodFile& c, std::ostream* os) { *os << c.file; }

class GoodDescriptions : public FixtureContent, public ::testing::WithParamInterface<GoodFile> {};

TEST_P(GoodDescriptions, LoadWithTheirValues) {
    std::string error;
    std::optional<ParticleDescription> d = ParticleDescription::load(GetParam().file, error);
    // ASSERT leaves the test here on failure; the lines below dereference the optional.
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->name, GetParam().file);
    GetParam().check(*d);
}

INSTANTIATE_TEST_SUITE_P(Particles, GoodDescriptions, ::testing::Values(
    GoodFile{"pop.plist", [](const ParticleDescription& d) {
        EXPECT_EQ(d.mode, EmitterMode::Gravity);
        EXPECT_EQ(d.maxParticles, 40);
        EXPECT_FLOAT_EQ(d.duration, 0.1f);
        EXPECT_FLOAT_EQ(d.lifespan, 0.5f);
        EXPECT_FLOAT_EQ(d.lifespanVariance, 0.2f);
        EXPECT_FLOAT_EQ(d.angle, 90);
        EXPECT_FLOAT_EQ(d.angleVariance, 180);
        EXPECT_FLOAT_EQ(d.speed, 220);
        EXPECT_FLOAT_EQ(d.speedVariance, 60);
        EXPECT_EQ(d.gravity, eng::Vec2(0, -400));
        EXPECT_EQ(d.sourcePositionVariance, eng::Vec2(4, 4));
        EXPECT_FLOAT_EQ(d.startSize, 24);
        EXPECT_FLOAT_EQ(d.finishSize, -1);
        EXPECT_FLOAT_EQ(d.rotationStartVariance, 180);
        EXPECT_EQ(d.startColor, (eng::Color4F{1, 0.8f, 0.2f, 1}));
        EXPECT_EQ(d.startColorVariance, (eng::Color4F{0, 0.2f, 0.2f, 0}));
        EXPECT_EQ(d.finishColor, (eng::Color4F{1, 0.3f, 0.6f, 0}));
        EXPECT_EQ(d.blendMode(), BlendMode::Additive) << "770 / 1";
        EXPECT_EQ(d.textureFileName, "star.png");
        EXPECT_TRUE(d.textureImageData.empty());
        // The rate comes from the mean lifespan alone: the variance of 0.2 does not enter into 40
        // / 0.5.
        EXPECT_FLOAT_EQ(d.particlesPerSecond(), 80.0f) << "40 / 0.5";
    }},
    GoodFile{"shower.plist", [](const ParticleDescription& d) {
        EXPECT_EQ(d.mode, EmitterMode::Radius);
        EXPECT_EQ(d.maxParticles, 60) << "a <real> count";
        EXPECT_FLOAT_EQ(d.duration, -1);
        EXPECT_FLOAT_EQ(d.maxRadius, 10) << "<integer> values";
        EXPECT_FLOAT_EQ(d.maxRadiusVariance, 4);
        EXPECT_FLOAT_EQ(d.minRadius, 120);
        EXPECT_FLOAT_EQ(d.minRadiusVariance, 20);
        EXPECT_FLOAT_EQ(d.rotatePerSecond, 90);
        EXPECT_FLOAT_EQ(d.rotatePerSecondVariance, 30);
        EXPECT_EQ(d.blendMode(), BlendMode::Alpha) << "770 / 771";
        EXPECT_EQ(d.textureFileName, "drop.png") << "CRLF line endings";
    }},
    GoodFile{"minimal.plist", [](const ParticleDescription& d) {
        // Fields compared with a default-constructed description may change their default freely;
        // those compared with literals below pin a default that is part of the format's meaning,
        // such as -1 for the duration.
        const ParticleDescription defaults;
        EXPECT_EQ(d.mode, EmitterMode::Gravity);
        EXPECT_EQ(d.maxParticles, defaults.maxParticles);
        EXPECT_FLOAT_EQ(d.duration, -1) << "continuous unless told otherwise";
        EXPECT_FLOAT_EQ(d.lifespan, defaults.lifespan);
        EXPECT_FLOAT_EQ(d.startSize, defaults.startSize);
        EXPECT_FLOAT_EQ(d.finishSize, -1);
        EXPECT_FLOAT_EQ(d.speed, 0);
        EXPECT_EQ(d.gravity, eng::Vec2());
        EXPECT_EQ(d.startColor, (eng::Color4F{1, 1, 1, 1}));
        EXPECT_EQ(d.startColorVariance, (eng::Color4F{0, 0, 0, 0}));
        EXPECT_EQ(d.blendMode(), BlendMode::Alpha);
        EXPECT_EQ(d.textureFileName, "star.png");
    }},
    GoodFile{"embedded.plist", [](const ParticleDescription& d) {
        EXPECT_EQ(d.textureFileName, "not_shipped.png");
        std::vector<uint8_t> image;
        std::string error;
        ASSERT_TRUE(EmbeddedImage::decode(d.textureImageData, image, error)) << error;
        // A PNG starts with an 8-byte signature, then 4 bytes of chunk length and 4 of chunk type,
        // so the big-endian width fills bytes 16 to 19 and the height 20 to 23. Index 23 is the
        // last one read, hence at least 24 bytes.
        ASSERT_GE(image.size(), 24u);
        EXPECT_EQ(image[1], 'P');
        EXPECT_EQ(image[19], 6) << "PNG width 6";
        EXPECT_EQ(image[23], 3) << "PNG height 3";
    }}));

struct BadFile {
    const char* file;
    // Matched as a substring, so wording around it may change without breaking the row.
    const char* reason;  // part of the error text
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.file; }

class BadDescriptions : public FixtureContent, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadDescriptions, AreRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(ParticleDescription::load(GetParam().file, error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Value errors must quote both the key and the offending element, so that an artist can find it in
// the file. The 22-digit integer exceeds even 64 bits, yet must be reported as out of range rather
// than as not a number.
INSTANTIATE_TEST_SUITE_P(Particles, BadDescriptions, ::testing::Values(
    BadFile{"no_such_file.plist", "file not found"},
    BadFile{"not_xml.plist", "not XML"},
    BadFile{"truncated.plist", "not XML"},
    BadFile{"not_plist.plist", "not a property list"},
    BadFile{"not_dict.plist", "does not hold a dictionary"},
    BadFile{"wrong_type.plist", "\"angle\" is <string>up</string>, not a number"},
    BadFile{"bad_number.plist", "\"speed\" is <real>2.2.0</real>, not a number"},
    BadFile{"zero_lifespan.plist", "\"particleLifespan\" must be above 0"},
    BadFile{"bad_emitter_type.plist", "emitterType"},
    BadFile{"integer-out-of-range.plist", "\"blendFuncSource\" is <integer>7666666666666666666670</integer>, out of range"},
    BadFile{"key_without_value.plist", "\"duration\" has no value"}));

// Entries are pasted in unescaped, so callers must pass well-formed key and value elements.
std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + entries + "</dict></plist>";
}

TEST(ParticlesDescription, ValuesOfOtherTypesAndLimits) {
    std::string error;
    // All calls share `error`, so a check of its text has to follow directly after the parse it
    // belongs to.
    auto parse = [&](const std::string& entries) { return ParticleDescription::parse(plist(entries), "t.plist", error); };

    // A flag may be written as a boolean element or as an integer.
    auto flags = parse("<key>rotationIsDir</key><true/><key>blendAdditive</key><integer>1</integer>");
    ASSERT_TRUE(flags) << error;
    EXPECT_TRUE(flags->rotationIsDir);
    EXPECT_EQ(flags->blendMode(), BlendMode::Additive) << "the legacy flag wins over 770/771";

    EXPECT_FALSE(parse("<key>textureFileName</key><integer>3</integer>"));
    EXPECT_NE(error.find("not a string"), std::string::npos);
    EXPECT_FALSE(parse("<key>maxParticles</key><real>-5</real>"));
    // NaN compares false with every bound, so an ordinary range check could let it through; it has
    // to be refused as such.
    EXPECT_FALSE(parse("<key>gravityy</key><real>nan</real>"));
    EXPECT_FALSE(parse("<key>speed</key><real>1e300</real>")) << "does not fit a float";
    // The last two lie one step outside the 32-bit int range on either side; the first also uses
    // an exponent inside an integer element.
    for (const char* tooBig : {"1e22", "-2147483649", "2147483648"}) {
        EXPECT_FALSE(parse(std::string("<key>blendFuncDestination</key><integer>") + tooBig + "</integer>")) << tooBig;
    }
    EXPECT_TRUE(parse("<key>blendFuncDestination</key><integer>-2147483648</integer>")) << "the smallest int fits";

    // Too large a count is lowered to the cap and the file still loads, unlike the negative count
    // above, which is refused.
    auto huge = parse("<key>maxParticles</key><integer>99999999</integer>");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->maxParticles, ParticleDescription::kMaxParticlesCap);

    // Without the explicit rate this would give 40 / 0.5 = 80 per second.
    auto rate = parse("<key>maxParticles</key><integer>40</integer><key>emissionRate</key><real>400</real>"
                      "<key>particleLifespan</key><real>0.5</real><key>speed</key><real> +12.5 </real>");
    ASSERT_TRUE(rate);
    EXPECT_FLOAT_EQ(rate->particlesPerSecond(), 400) << "an explicit rate wins";
    EXPECT_FLOAT_EQ(rate->speed, 12.5f) << "blanks and a plus sign around a number";
}

TEST(ParticlesEmbeddedImage, DecodesGzipZlibAndRefusesDamage) {
    // The PNG signature and eight filler bytes: decode accepts data by its leading bytes and does
    // not require a complete picture.
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 1, 2, 3, 4, 5, 6, 7, 8};
    // Packs three bytes into 24 bits and writes them as four 6-bit digits, with '=' for missing
    // bytes. The 16 bytes of `png` make five full groups and one lone byte, so 24 digits ending in
    // "==", with the line break falling after the twentieth.
    auto base64 = [](const std::vector<uint8_t>& bytes) {
        static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        for (size_t i = 0; i < bytes.size(); i += 3) {
            uint32_t n = bytes[i] << 16;
            if (i + 1 < bytes.size()) n |= bytes[i + 1] << 8;
            if (i + 2 < bytes.size()) n |= bytes[i + 2];
            out += digits[(n >> 18) & 63];
            out += digits[(n >> 12) & 63];
            out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
            out += i + 2 < bytes.size() ? digits[n & 63] : '=';
            if (out.size() % 20 == 0) out += "\r\n ";  // wrapped lines must not matter
        }
        return out;
    };
    // zlib picks the wrapper from windowBits: 15 writes a zlib header, and adding 16 writes a gzip
    // one. The zeroed stream selects the default allocators, and 256 bytes hold the whole result,
    // so one deflate call with Z_FINISH is enough.
    auto zlibbed = [&](int windowBits) {
        z_stream s{};
        deflateInit2(&s, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
        std::vector<uint8_t> out(256);
        s.next_in = const_cast<Bytef*>(png.data());
        s.avail_in = static_cast<uInt>(png.size());
        s.next_out = out.data();
        s.avail_out = static_cast<uInt>(out.size());
        deflate(&s, Z_FINISH);
        out.resize(s.total_out);
        deflateEnd(&s);
        return out;
    };
    std::vector<uint8_t> image;
    std::string error;
    const std::vector<uint8_t> gzip = zlibbed(15 + 16), zlib = zlibbed(15);
    // The bare `png` is in the list because embedded data may also be uncompressed. `image` is
    // reused, so the comparison would also catch decode appending to old contents.
    for (const auto& packed : {gzip, zlib, png}) {
        ASSERT_TRUE(EmbeddedImage::decode(base64(packed), image, error)) << error;
        EXPECT_EQ(image, png);
    }

    // A gzip stream ends in an 8-byte checksum and length; cutting 12 bytes removes those and the
    // end of the compressed data too.
    std::vector<uint8_t> cut(gzip.begin(), gzip.end() - 12);
    EXPECT_FALSE(EmbeddedImage::decode(base64(cut), image, error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    EXPECT_FALSE(EmbeddedImage::decode("not*base64", image, error));
    EXPECT_FALSE(EmbeddedImage::decode(base64({1, 2, 3, 4, 5, 6}), image, error)) << "neither compressed nor an image";
    const std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g'};
    std::vector<uint8_t> packedText(64);
    // In and out: compress reads it as the buffer's capacity and leaves the written length in it,
    // which the resize then uses.
    uLongf size = packedText.size();
    compress(packedText.data(), &size, text.data(), text.size());
    packedText.resize(size);
    // This data unpacks without error, so the refusal has to come from looking at the result.
    EXPECT_FALSE(EmbeddedImage::decode(base64(packedText), image, error));
    EXPECT_NE(error.find("neither a PNG nor a TIFF"), std::string::npos) << error;

    // A small file that inflates past the limit is refused instead of eating memory.
    std::vector<uint8_t> zeros(EmbeddedImage::kMaxImageBytes + 1024, 0);
    // compressBound gives the worst case, so compress cannot run out of room; the real size is far
    // smaller for a run of zeros.
    uLongf bombSize = compressBound(static_cast<uLong>(zeros.size()));
    std::vector<uint8_t> bomb(bombSize);
    compress(bomb.data(), &bombSize, zeros.data(), static_cast<uLong>(zeros.size()));
    bomb.resize(bombSize);
    std::vector<uint8_t> out;
    // Calls inflate directly, since the limit applies to the unpacked size and needs no base64
    // step.
    EXPECT_FALSE(EmbeddedImage::inflate(bomb, out, error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

}  // namespace
