#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {

/// One image of an atlas page. Positions are page pixels, y down from the top-left.
struct AtlasRegion {
    std::string name;
    int page = 0;
    int x = 0, y = 0;
    int width = 0, height = 0;  // the packed image's own size, before the 90-degree turn
    int offsetX = 0, offsetY = 0;  // trim offset from the left and from the bottom
    int originalWidth = 0, originalHeight = 0;
    bool rotated = false;  // stored turned 90 degrees counter-clockwise on the page
    int index = -1;

    /// Width and height the region covers on the page.
    int pageWidth() const { return rotated ? height : width; }
    int pageHeight() const { return rotated ? width : height; }
};

struct AtlasPage {
    std::string file;  // image name, relative to the atlas's folder
    int width = 0, height = 0;  // from the "size:" line; 0 when absent
    bool premultipliedAlpha = false;
};

/// A parsed text atlas (the libGDX layout in both its legacy and its 4.x field forms).
class TextureAtlas {
public:
    /// Parses atlas text; on failure returns nothing and sets `error` to one short sentence.
    static std::optional<TextureAtlas> parse(const std::string& text, std::string& error);

    const std::vector<AtlasPage>& pages() const { return m_pages; }
    const std::vector<AtlasRegion>& regions() const { return m_regions; }
    const AtlasRegion* findRegion(const std::string& name) const;
    /// Gives a page without a "size:" line the size of its decoded image.
    void setPageSize(int page, int width, int height);

    /// Checks every region against its page size (the "size:" line, or `actualSizes` for
    /// pages without one); false with `error` set when a region reaches outside its page.
    bool checkBounds(const std::vector<std::pair<int, int>>& actualSizes, std::string& error) const;

private:
    std::vector<AtlasPage> m_pages;
    std::vector<AtlasRegion> m_regions;
};

}  // namespace eng
