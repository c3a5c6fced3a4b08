#pragma once

#include <string>
#include <vector>

// Checks a content pack for what the loaders do not guard: that every
// layout, picture, sound and shader the program or the content names is
// there (pictures must decode), that every node the program looks up in a
// layout exists with the right kind (the table in LayoutContract), that the
// window data sets and diary story windows fit their windows' layouts, that
// each location's objects have buttons and tappable placements on the
// picture that the game can bring onto every screen shape clear of its
// controls (LocationLayoutCheck), that the panel's silhouettes name their
// objects and no scenery copies one (LookalikeCheck), that every text key
// has a translation in every language, and that the configuration covers
// what the program looks up (star totals, store tools, bank products).
//
// The pack is read through FileUtils' search paths, as the game reads it:
// the content through DataGame, the languages as Translator reads them.
// Pictures decode through the installed image decoder, so a host installs
// its backends first.
struct PackFinding {
    enum class Severity { Error, Warning };
    Severity severity = Severity::Error;
    std::string file;     // resource name of the file at fault
    std::string element;  // node path, key, id or file named in it
    std::string message;
};

class PackValidator {
public:
    struct Report {
        std::vector<PackFinding> findings;
        size_t errors() const;
        size_t warnings() const;
        bool hasErrors() const { return errors() > 0; }
        // True when some finding concerns that file and its text contains `needle`
        // (the element or the message).
        bool has(const std::string& file, const std::string& needle) const;
    };

    static Report validate();

    // "error: menu/menu.csb: panel_menu.panel_money: missing (touchable widget)"
    static std::string format(const PackFinding& finding);
};
