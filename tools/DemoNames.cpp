#include "DemoNames.h"

#include <array>
#include <string_view>

namespace kelo::demo {
namespace {

// A surname is a particle (often none), an invented root of one syllable and
// an ending typical of the language; roots of onset, vowel and coda give the
// lists the variety of real name prefixes.
struct Ending {
    const char* male;
    const char* female = nullptr; // the same as male when null
};

struct StyleNames {
    std::span<const Weighted<const char*>> particles;
    bool elides; // "DE " and "LE " before a vowel become "D'" and "L'"
    std::span<const char*const> onsets, vowels, codas;
    std::span<const Ending> endings;
    std::span<const char*const> men, women;
};

constexpr Weighted<const char*> kNoParticle[] = {{"", 1}};

constexpr Weighted<const char*> kFrenchParticles[] = {{"", 82}, {"DE ", 9}, {"LE ", 5}, {"DU ", 3}, {"LA ", 1}};
constexpr const char* kFrenchOnsets[] = {"",  "B", "Br", "C", "Ch", "Cl", "D", "F", "Fl", "G",  "Gr",
                                         "J", "L", "M",  "N", "P",  "Pr", "R", "S", "T",  "Tr", "V"};
constexpr const char* kFrenchVowels[] = {"a", "au", "e", "ou", "i", "o", "ei", "ai"};
constexpr const char* kFrenchCodas[] = {"r", "l", "n", "rv", "rn", "ss", "ch", "rd", "lm", "sc"};
constexpr Ending kFrenchEndings[] = {{"ignac"},  {"erolle"}, {"audin"}, {"ussier"}, {"ontel"}, {"avert"},
                                     {"eliere"}, {"amboux"}, {"inval"}, {"eroche"}, {"ichon"}, {"urgeot"}};
constexpr const char* kFrenchMen[] = {"Jean",   "Pierre",  "Luc",     "Michel", "Philippe", "Alain",  "Olivier",
                                      "Thomas", "Nicolas", "Julien",  "Hugo",   "Louis",    "Maxime", "Antoine",
                                      "Arthur", "Benoit",  "Cedric",  "Damien", "Francois", "Gilles", "Jean-Luc",
                                      "Marc",   "Quentin", "Raphael", "Simon",  "Vincent",  "Xavier", "Yves"};
constexpr const char* kFrenchWomen[] = {"Marie",  "Claire", "Sophie",   "Isabelle", "Nathalie", "Julie",  "Camille",
                                        "Louise", "Emma",   "Chloe",    "Lea",      "Manon",    "Anne",   "Cecile",
                                        "Elise",  "Helene", "Juliette", "Margaux",  "Pauline",  "Valerie"};

constexpr Weighted<const char*> kDutchParticles[] = {{"", 55},        {"VAN ", 15}, {"VAN DER ", 8},
                                                     {"VAN DEN ", 7}, {"DE ", 12},  {"VAN DE ", 3}};
constexpr const char* kDutchOnsets[] = {"B",  "Bl", "Br", "D", "Dr", "G", "Gr", "H", "J",   "K",
                                        "Kl", "Kr", "L",  "M", "N",  "P", "Pl", "R", "Sch", "Sl",
                                        "Sp", "St", "T",  "V", "Vl", "W", "Wr", "Z", "Zw"};
constexpr const char* kDutchVowels[] = {"a", "aa", "e", "ee", "ij", "oe", "oo", "ui", "eu", "ie", "o"};
constexpr const char* kDutchCodas[] = {"k", "l", "m", "n", "p", "r", "s", "t", "rk", "lt", "nk", "st"};
constexpr Ending kDutchEndings[] = {{"enhoek"},  {"elaar"},  {"ersma"}, {"inga"},    {"ewijk"},   {"endonk"},
                                    {"enbroek"}, {"erveld"}, {"ekamp"}, {"enstede"}, {"ensloot"}, {"ertuin"}};
constexpr const char* kDutchMen[] = {"Jan",    "Pieter", "Koen",  "Bart",    "Wouter", "Joris",    "Dirk",
                                     "Stijn",  "Tom",    "Bram",  "Lars",    "Sander", "Geert",    "Hendrik",
                                     "Jeroen", "Kobe",   "Lucas", "Maarten", "Niels",  "Ruben",    "Thijs",
                                     "Wim",    "Arne",   "Jef",   "Sven",    "Robbe",  "Frederik", "Willem"};
constexpr const char* kDutchWomen[] = {"Anke", "Els",   "Lies",   "Sofie",  "Marieke", "Lotte", "Femke",
                                       "Ine",  "Griet", "Hanne",  "Jolien", "Karlijn", "Lien",  "Nele",
                                       "Saar", "Tine",  "Veerle", "Wendy",  "Mieke",   "Eline"};

constexpr Weighted<const char*> kGermanParticles[] = {{"", 94}, {"VON ", 5}, {"VOM ", 1}};
constexpr const char* kGermanOnsets[] = {"Bl", "B", "Br", "D", "Dr",  "F",    "Fr", "G", "Gr", "H", "K", "Kn", "Kr",
                                         "L",  "M", "Pf", "R", "Sch", "Schw", "St", "T", "Tr", "W", "Z", "Zw"};
constexpr const char* kGermanVowels[] = {"a", "e", "i", "o", "u", "au", "ei", "eu", "ie"};
constexpr const char* kGermanCodas[] = {"ck", "ll", "mm", "nn", "rr", "tt", "ng", "rb", "lt", "nd", "ss", "tz"};
constexpr Ending kGermanEndings[] = {{"hauser"}, {"brecht"},  {"bacher"}, {"mayr"},    {"huber"},   {"gruber"},
                                     {"inger"},  {"staller"}, {"wieser"}, {"reuther"}, {"lechner"}, {"riegl"}};
constexpr const char* kGermanMen[] = {"Hans",   "Klaus", "Jurgen",    "Stefan", "Andreas", "Michael", "Thomas",
                                      "Markus", "Jonas", "Felix",     "Lukas",  "Tobias",  "Florian", "Matthias",
                                      "Dieter", "Uwe",   "Sebastian", "Niklas", "Paul",    "Moritz",  "Wolfgang"};
constexpr const char* kGermanWomen[] = {"Anna",  "Katrin", "Sabine",  "Petra",  "Julia", "Lena",  "Hannah",
                                        "Ute",   "Birgit", "Monika",  "Sarah",  "Laura", "Greta", "Ingrid",
                                        "Heike", "Jana",   "Kerstin", "Miriam", "Nina",  "Silke"};

constexpr Weighted<const char*> kItalianParticles[] = {{"", 90}, {"DI ", 5}, {"DE ", 3}, {"LO ", 2}};
constexpr const char* kItalianOnsets[] = {"",  "B", "Br", "C", "Ch", "D",  "F",  "G", "Gu", "L",
                                          "M", "P", "Pr", "R", "S",  "Sc", "St", "T", "V",  "Z"};
constexpr const char* kItalianVowels[] = {"a", "e", "i", "o", "u", "ia"};
constexpr const char* kItalianCodas[] = {"cc", "ld", "rz", "ss", "tt", "nd", "mb", "rr", "gn", "ll"};
constexpr Ending kItalianEndings[] = {{"arelli"}, {"olini"}, {"uzzi"},  {"acchio"},
                                      {"ettoni"}, {"iero"},  {"anese"}, {"ozzi"}};
constexpr const char* kItalianMen[] = {"Marco",  "Luca",       "Giovanni", "Paolo",   "Andrea",  "Francesco",
                                       "Matteo", "Alessandro", "Davide",   "Stefano", "Giorgio", "Roberto"};
constexpr const char* kItalianWomen[] = {"Giulia",    "Francesca", "Chiara",  "Elena", "Sara",
                                         "Valentina", "Alessia",   "Martina", "Paola", "Silvia"};

constexpr const char* kSpanishOnsets[] = {"",  "B", "C",  "Ch", "D", "G", "J", "L",
                                          "M", "P", "Qu", "R",  "S", "T", "V", "Z"};
constexpr const char* kSpanishVowels[] = {"a", "e", "i", "o", "u", "ue", "ia"};
constexpr const char* kSpanishCodas[] = {"rr", "lb", "nd", "st", "rv", "lm", "rc", "sq"};
constexpr Ending kSpanishEndings[] = {{"andez"}, {"ueta"}, {"illo"},   {"arrez"},
                                      {"ondo"},  {"ejas"}, {"ariaga"}, {"uelo"}};
constexpr const char* kSpanishMen[] = {"Jose",  "Carlos", "Javier",   "Miguel", "Alejandro", "Pablo",
                                       "Diego", "Sergio", "Fernando", "Raul",   "Ignacio",   "Mateo"};
constexpr const char* kSpanishWomen[] = {"Maria",  "Lucia", "Carmen", "Ana",   "Laura",
                                         "Isabel", "Elena", "Marta",  "Paula", "Sofia"};

constexpr const char* kSlavicOnsets[] = {"B", "Br", "Ch", "D", "Dr", "G",  "Gr", "H", "K", "Kr", "L", "M",
                                         "N", "P",  "Pr", "R", "S",  "Sv", "T",  "V", "Z", "Zd", "Zh"};
constexpr const char* kSlavicVowels[] = {"a", "e", "i", "o", "u", "y"};
constexpr const char* kSlavicCodas[] = {"k", "l", "m", "n", "r", "sl", "v", "rk", "lk", "st"};
constexpr Ending kSlavicEndings[] = {{"enko"},           {"ovic"}, {"inski", "inska"}, {"ewicz"}, {"anov", "anova"},
                                     {"ovsky", "ovska"}, {"uk"},   {"islav"}};
constexpr const char* kSlavicMen[] = {"Ivan",  "Dmitri", "Pavel", "Tomasz", "Marek",    "Nikola", "Sergei",
                                      "Piotr", "Jakub",  "Milan", "Andrei", "Vladimir", "Lukas",  "Oleksandr"};
constexpr const char* kSlavicWomen[] = {"Anna",   "Olga",    "Natalia", "Katarzyna", "Irina",
                                        "Milena", "Tatiana", "Zofia",   "Jelena",    "Daria"};

constexpr const char* kNordicOnsets[] = {"Bj", "B", "D", "Fj", "Gr", "H",  "Hj", "K",  "Kj", "L", "Lj",
                                         "M",  "N", "R", "S",  "Sk", "Sv", "T",  "Tj", "V",  "Y"};
constexpr const char* kNordicVowels[] = {"a", "e", "i", "o", "u", "y", "aa"};
constexpr const char* kNordicCodas[] = {"rk", "lm", "ng", "rd", "st", "v", "ll", "n"};
constexpr Ending kNordicEndings[] = {{"gaard"}, {"strom"}, {"vold"}, {"haug"}, {"lunde"}, {"sater"}, {"nes"}, {"by"}};
constexpr const char* kNordicMen[] = {"Lars", "Erik", "Magnus", "Anders", "Jonas", "Henrik",
                                      "Olav", "Sven", "Bjorn",  "Mikael", "Nils",  "Gunnar"};
constexpr const char* kNordicWomen[] = {"Ingrid", "Sigrid", "Astrid", "Karin", "Freya",
                                        "Linnea", "Maja",   "Elin",   "Sofie", "Hilde"};

constexpr Weighted<const char*> kEnglishParticles[] = {{"", 90}, {"O'", 6}, {"MAC", 4}};
constexpr const char* kEnglishOnsets[] = {"B", "Bl", "Br", "C", "Ch", "Cr", "D",  "F",  "G", "Gr", "H",
                                          "K", "L",  "M",  "P", "R",  "Sh", "St", "Th", "W", "Wh", "Y"};
constexpr const char* kEnglishVowels[] = {"a", "e", "i", "o", "u", "ea", "ou"};
constexpr const char* kEnglishCodas[] = {"ck", "ld", "ff", "ll", "mb", "nd", "th", "tt", "sh", "rn"};
constexpr Ending kEnglishEndings[] = {{"ottle"}, {"ersby"}, {"ington"}, {"ridge"},
                                      {"ewell"}, {"ock"},   {"elow"},   {"ant"}};
constexpr const char* kEnglishMen[] = {"John",    "David",  "James", "Michael", "Peter",   "Richard", "Andrew",
                                       "Stephen", "Oliver", "Harry", "George",  "William", "Daniel",  "Samuel"};
constexpr const char* kEnglishWomen[] = {"Sarah", "Emma",  "Emily", "Charlotte", "Jessica",
                                         "Alice", "Grace", "Helen", "Rachel",    "Victoria"};

const StyleNames& Names(NameStyle style) {
    static const std::array<StyleNames, 8> styles = {{
        {kFrenchParticles, true, kFrenchOnsets, kFrenchVowels, kFrenchCodas, kFrenchEndings, kFrenchMen, kFrenchWomen},
        {kDutchParticles, false, kDutchOnsets, kDutchVowels, kDutchCodas, kDutchEndings, kDutchMen, kDutchWomen},
        {kGermanParticles, false, kGermanOnsets, kGermanVowels, kGermanCodas, kGermanEndings, kGermanMen, kGermanWomen},
        {kItalianParticles, true, kItalianOnsets, kItalianVowels, kItalianCodas, kItalianEndings, kItalianMen,
         kItalianWomen},
        {kNoParticle, false, kSpanishOnsets, kSpanishVowels, kSpanishCodas, kSpanishEndings, kSpanishMen,
         kSpanishWomen},
        {kNoParticle, false, kSlavicOnsets, kSlavicVowels, kSlavicCodas, kSlavicEndings, kSlavicMen, kSlavicWomen},
        {kNoParticle, false, kNordicOnsets, kNordicVowels, kNordicCodas, kNordicEndings, kNordicMen, kNordicWomen},
        {kEnglishParticles, false, kEnglishOnsets, kEnglishVowels, kEnglishCodas, kEnglishEndings, kEnglishMen,
         kEnglishWomen},
    }};
    return styles[static_cast<std::size_t>(style)];
}

std::string UpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool IsVowel(char c) { return std::string_view("AEIOUaeiou").find(c) != std::string_view::npos; }

std::string Particle(DemoRandom& random, const StyleNames& names, char rootStart) {
    std::string particle = random.PickWeighted(names.particles);
    const bool elided = names.elides && particle.size() == 3 && particle != "DU " && IsVowel(rootStart);
    return elided ? particle.substr(0, 1) + "'" : particle;
}

std::string Surname(DemoRandom& random, const StyleNames& names, bool female) {
    std::string root = std::string(random.Pick(names.onsets)) + random.Pick(names.vowels) + random.Pick(names.codas);
    const Ending& ending = random.Pick(names.endings);
    const std::string particle = Particle(random, names, root[0]);
    return UpperAscii(particle + root + (female && ending.female ? ending.female : ending.male));
}

} // namespace

std::string DemoName(DemoRandom& random, NameStyle style, bool female) {
    const StyleNames& names = Names(style);
    std::string surname = Surname(random, names, female);
    return surname + ", " + random.Pick(female ? names.women : names.men);
}

} // namespace kelo::demo
