#pragma once
#include <string>
#include <vector>

/// The platform's list of system languages and the mapping from a POSIX locale name.
class SystemLanguage {
  public:
    /// Every name of the list, "Unknown" last.
    static const std::vector<std::string>& Names();
    /// Maps a locale such as "de_DE.UTF-8", "pt-BR" or "zh_TW" to a name of the list;
    /// "C", "POSIX", empty and unknown codes give "Unknown".
    static std::string FromLocale(const std::string& locale);
};
