/*
 * Parses a text atlas into pages and their regions, and checks that regions fit their pages. The
 * parser goes line by line and lets position decide meaning: a blank line announces a page name, a
 * line without a colon opens a region, and a line with one sets a property of the open region or,
 * before any region, of the page. The first bad line ends the parse with its number in the error.
 * Page sizes may stay 0 after parsing, to be supplied through setPageSize or passed to
 * checkBounds.
 */
#include "skeleton/TextureAtlas.h"

#include <cstdlib>
#include <sstream>

namespace eng {
namespace {

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// An empty text gives no values at all, so callers check before taking the first. A trailing comma
// adds none: "1,2," gives two.
std::vector<std::string> splitValues(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ',')) out.push_back(trim(item));
    return out;
}

// Demands exactly count whole numbers, so "12px" and an empty item both fail. On failure out may
// be partly written or not at all, which is why callers test the result before reading it.
bool toInts(const std::vector<std::string>& values, size_t count, int* out) {
    if (values.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        const char* s = values[i].c_str();
        char* end = nullptr;
        const long v = std::strtol(s, &end, 10);
        // The limit of a million keeps later sums of position and size within int. It also catches
        // numbers too big for strtol, which returns the extreme long values for them.
        if (end == s || *end != '\0' || v < -1000000 || v > 1000000) return false;
        out[i] = static_cast<int>(v);
    }
    return true;
}

}  // namespace

// The first region wins when names repeat. The pointer is valid only as long as this atlas's
// region list is.
const AtlasRegion* TextureAtlas::findRegion(const std::string& name) const {
    for (const AtlasRegion& r : m_regions)
        if (r.name == name) return &r;
    return nullptr;
}

// An index outside the page list is ignored.
void TextureAtlas::setPageSize(int page, int width, int height) {
    if (page < 0 || page >= static_cast<int>(m_pages.size())) return;
    m_pages[page].width = width;
    m_pages[page].height = height;
}

std::optional<TextureAtlas> TextureAtlas::parse(const std::string& text, std::string& error) {
    TextureAtlas atlas;
    std::stringstream in(text);
    std::string raw;
    int lineNo = 0;
    bool expectPage = true;  // at the start and after a blank line a page name follows
    // The region now being filled, or null while lines still belong to the page.
    AtlasRegion* region = nullptr;
    // Legacy regions give the original size and the offset on separate lines.
    bool sawOrig = false;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return std::optional<TextureAtlas>();
    };
    // Closes the open region, if there is one. A region without original sizes was not trimmed, so
    // it takes its own: size 64, 32 gives an original of 64 by 32. This waits until the end
    // because the size line may come after other properties.
    auto finishRegion = [&]() {
        if (region && !sawOrig) {
            if (region->originalWidth == 0) region->originalWidth = region->width;
            if (region->originalHeight == 0) region->originalHeight = region->height;
        }
        region = nullptr;
        sawOrig = false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = trim(raw);
        if (line.empty()) {
            // Closing the region here also makes the next page's properties go to that page.
            // Several blank lines in a row act as one.
            finishRegion();
            expectPage = true;
            continue;
        }
        const size_t colon = line.find(':');
        if (expectPage) {
            if (colon != std::string::npos) return fail("expected a page image name");
            atlas.m_pages.push_back({line, 0, 0, false});
            expectPage = false;
            continue;
        }
        if (atlas.m_pages.empty()) return fail("region before any page");
        if (colon == std::string::npos) {
            // Must come before push_back, which may move the vector's elements and leave the old
            // pointer dangling.
            finishRegion();
            AtlasRegion r;
            r.name = line;
            r.page = static_cast<int>(atlas.m_pages.size()) - 1;
            atlas.m_regions.push_back(r);
            region = &atlas.m_regions.back();
            continue;
        }
        const std::string key = trim(line.substr(0, colon));
        const std::vector<std::string> values = splitValues(line.substr(colon + 1));
        int v[4];
        // The open region decides what a key means: "size" before the first region is the page's,
        // afterwards the region's.
        if (!region) {  // page property
            AtlasPage& page = atlas.m_pages.back();
            if (key == "size") {
                // toInts stands first so that v is read only once it is filled. Zero is refused
                // here, leaving 0 to mean that no size was given.
                if (!toInts(values, 2, v) || v[0] <= 0 || v[1] <= 0) return fail("bad page size");
                page.width = v[0];
                page.height = v[1];
            } else if (key == "pma") {
                page.premultipliedAlpha = !values.empty() && values[0] == "true";
            }
            // format, filter and repeat do not change how we draw.
            continue;
        }
        if (key == "xy") {
            if (!toInts(values, 2, v)) return fail("bad xy");
            region->x = v[0], region->y = v[1];
        } else if (key == "size") {
            if (!toInts(values, 2, v) || v[0] < 0 || v[1] < 0) return fail("bad region size");
            region->width = v[0], region->height = v[1];
        } else if (key == "bounds") {
            if (!toInts(values, 4, v) || v[2] < 0 || v[3] < 0) return fail("bad bounds");
            region->x = v[0], region->y = v[1], region->width = v[2], region->height = v[3];
        } else if (key == "orig") {
            if (!toInts(values, 2, v) || v[0] < 0 || v[1] < 0) return fail("bad orig");
            region->originalWidth = v[0], region->originalHeight = v[1];
            sawOrig = true;
        } else if (key == "offset") {
            if (!toInts(values, 2, v)) return fail("bad offset");
            region->offsetX = v[0], region->offsetY = v[1];
        } else if (key == "offsets") {
            if (!toInts(values, 4, v) || v[2] < 0 || v[3] < 0) return fail("bad offsets");
            region->offsetX = v[0], region->offsetY = v[1];
            region->originalWidth = v[2], region->originalHeight = v[3];
            sawOrig = true;
        } else if (key == "rotate") {
            const std::string r = values.empty() ? "" : values[0];
            if (r == "true" || r == "90") region->rotated = true;
            else if (r == "false" || r == "0") region->rotated = false;
            else return fail("unsupported rotation \"" + r + "\"");
        } else if (key == "index") {
            if (!toInts(values, 1, v)) return fail("bad index");
            region->index = v[0];
        }
        // split, pad and unknown keys carry nothing we draw with.
    }
    // The text may end without a blank line, so the last region is closed here.
    finishRegion();
    if (atlas.m_pages.empty()) {
        lineNo = 0;
        return fail("no page");
    }
    return atlas;
}

// Stops at the first region that does not fit. Entries of actualSizes go by page index and are
// used only where the atlas gives no size; the list may be shorter than the page list.
bool TextureAtlas::checkBounds(const std::vector<std::pair<int, int>>& actualSizes, std::string& error) const {
    for (const AtlasRegion& r : m_regions) {
        const AtlasPage& page = m_pages[r.page];
        int w = page.width, h = page.height;
        if ((w == 0 || h == 0) && r.page < static_cast<int>(actualSizes.size())) {
            w = actualSizes[r.page].first;
            h = actualSizes[r.page].second;
        }
        if (w == 0 || h == 0) continue;  // no size known: nothing to check against
        // Touching the edge is allowed: on a page 128 wide, a region taking 28 pixels across fits
        // at x = 100 but not at 101.
        if (r.x < 0 || r.y < 0 || r.x + r.pageWidth() > w || r.y + r.pageHeight() > h) {
            error = "region \"" + r.name + "\" reaches outside its " + std::to_string(w) + "x" + std::to_string(h) + " page";
            return false;
        }
    }
    return true;
}

}  // namespace eng
