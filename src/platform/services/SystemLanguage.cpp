/*
 * Turns a locale name into one of a fixed list of English language names. FromLocale() lowers the
 * case, cuts off codeset and modifier, splits language from region, and looks the language up in a
 * table; Chinese takes its own path because region or script decides its name. Both tables are
 * function-local statics, built on first use and then shared. Names returned by FromLocale() must
 * also stand in Names(), and nothing but care keeps the two in step.
 */
#include "platform/services/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <map>

const std::vector<std::string>& SystemLanguage::Names() {
    // The plain "Chinese" stands apart from its two script variants near the end; FromLocale() can
    // return all three.
    static const std::vector<std::string> names = {"Afrikaans",
                                                   "Arabic",
                                                   "Basque",
                                                   "Belarusian",
                                                   "Bulgarian",
                                                   "Catalan",
                                                   "Chinese",
                                                   "Czech",
                                                   "Danish",
                                                   "Dutch",
                                                   "English",
                                                   "Estonian",
                                                   "Faroese",
                                                   "Finnish",
                                                   "French",
                                                   "German",
                                                   "Greek",
                                                   "Hebrew",
                                                   "Hungarian",
                                                   "Icelandic",
                                                   "Indonesian",
                                                   "Italian",
                                                   "Japanese",
                                                   "Korean",
                                                   "Latvian",
                                                   "Lithuanian",
                                                   "Norwegian",
                                                   "Polish",
                                                   "Portuguese",
                                                   "Romanian",
                                                   "Russian",
                                                   "SerboCroatian",
                                                   "Slovak",
                                                   "Slovenian",
                                                   "Spanish",
                                                   "Swedish",
                                                   "Thai",
                                                   "Turkish",
                                                   "Ukrainian",
                                                   "Vietnamese",
                                                   "ChineseSimplified",
                                                   "ChineseTraditional",
                                                   "Unknown"};
    return names;
}

std::string SystemLanguage::FromLocale(const std::string& locale) {
    // Several codes may share a name: "iw" and "in" are older codes for Hebrew and Indonesian, and
    // "nb", "nn" and "no" all give Norwegian. "zh" is absent because it is handled before the
    // lookup. Keys must be lower case, as the input is lowered first.
    static const std::map<std::string, std::string> byCode = {
        {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},
        {"be", "Belarusian"},    {"bg", "Bulgarian"},     {"ca", "Catalan"},
        {"cs", "Czech"},         {"da", "Danish"},        {"nl", "Dutch"},
        {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
        {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
        {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},
        {"hu", "Hungarian"},     {"is", "Icelandic"},     {"id", "Indonesian"},
        {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
        {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},
        {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"no", "Norwegian"},
        {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
        {"ru", "Russian"},       {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
        {"bs", "SerboCroatian"}, {"sh", "SerboCroatian"}, {"sk", "Slovak"},
        {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},
        {"th", "Thai"},          {"tr", "Turkish"},       {"uk", "Ukrainian"},
        {"vi", "Vietnamese"}};

    // "ll_CC.codeset@modifier" or "ll-CC": language, then region / script.
    std::string lower;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    for (char c : locale) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The codeset must go before the split, since it can hold a hyphen itself: "de.UTF-8" would
    // otherwise split inside "utf-8" and give the language "de.utf". With neither mark present,
    // find_first_of gives npos and substr keeps the whole text.
    std::string body = lower.substr(0, lower.find_first_of(".@"));
    // Splits at the first separator, so "de_DE.UTF-8" becomes "de" and "de", and "zh-Hant-HK"
    // becomes "zh" and "hant-hk".
    size_t sep = body.find_first_of("_-");
    std::string lang = body.substr(0, sep);
    // Without the npos test, npos + 1 would wrap to 0 and rest would repeat the language: "zh"
    // would then come out as simplified, not plain Chinese.
    std::string rest = sep == std::string::npos ? "" : body.substr(sep + 1);

    if (lang == "zh") {
        if (rest.empty()) return "Chinese";
        // The regions must match in full, while the script need only come first, so "hant-hk"
        // counts. "zh-Hans-HK" leaves "hans-hk", matches none of these and falls through to
        // simplified, as do "cn" and "sg".
        if (rest == "tw" || rest == "hk" || rest == "mo" || rest.rfind("hant", 0) == 0)
            return "ChineseTraditional";
        return "ChineseSimplified";
    }
    // The whole code must match: "fil" does not pass for "fi" and gives "Unknown", as does the "c"
    // left from "C.UTF-8".
    auto it = byCode.find(lang);
    return it == byCode.end() ? "Unknown" : it->second;
}
