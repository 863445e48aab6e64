#pragma once
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

/// Open fonts by pixel size and weight (DejaVu Sans, regular and bold). A font file that cannot
/// be opened is logged once and texts in it are skipped. Needs a live SdlSession; main thread.
class FontCache {
  public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The font at that size (clamped to 1..512 pixels), or nullptr when it cannot be opened.
    TTF_Font* Get(int pixelSize, bool bold);
    void Clear();

    /// The font files used; these are the Debian fonts-dejavu-core paths unless set.
    static void SetFontFiles(std::string regular, std::string bold);
    static std::string RegularFile();
    static std::string BoldFile();

  private:
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool warned_[2] = {false, false};
};
