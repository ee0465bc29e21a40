/*
 * Writes the site's index.html, stylesheet and manifest into the output directory. ReadArguments
 * turns the options into a SiteFiles, from which main has the texts generated and written one by
 * one. The script, icon and other named files are only referred to, not opened or copied. A
 * std::exception on the way becomes a message on stderr and exit status 1.
 */
#include "web/site.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// makesite OUT-DIR --script F --wasm F --worker F --stylesheet F --manifest F --icon F
//          --app-icon F:SIZE... --description TEXT
flagwright::web::SiteFiles ReadArguments(std::span<char*> arguments)
{
    // Keeps every value of an option, so that --app-icon may repeat while one() can reject a
    // repeat of the others.
    std::map<std::string, std::vector<std::string>> values;
    for (std::size_t i = 0; i + 1 < arguments.size(); i += 2) {
        values[arguments[i]].emplace_back(arguments[i + 1]);
    }
    const auto one = [&values](const std::string& option) {
        const auto found = values.find(option);
        if (found == values.end() || found->second.size() != 1) {
            throw std::invalid_argument("makesite needs " + option + " once");
        }
        return found->second.front();
    };
    // The values are matched to members by position, so their order must follow SiteFiles. The
    // empty braces stand for the app icons, which the loop below adds.
    flagwright::web::SiteFiles files{one("--script"),
                                     one("--wasm"),
                                     one("--worker"),
                                     one("--stylesheet"),
                                     one("--manifest"),
                                     one("--icon"),
                                     {},
                                     one("--description")};
    for (const std::string& icon : values["--app-icon"]) {
        // Splitting at the last colon lets the path contain one: "C:/a.png:192" gives "C:/a.png"
        // and 192.
        const auto colon = icon.rfind(':');
        if (colon == std::string::npos) {
            throw std::invalid_argument("an --app-icon is FILE:SIZE, not " + icon);
        }
        files.appIcons.push_back({icon.substr(0, colon), std::stoi(icon.substr(colon + 1))});
    }
    return files;
}

void Write(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Flushing brings out write errors that the destructor would swallow. A file that could not be
    // opened also fails here.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
        if (arguments.size() < 2) {
            throw std::invalid_argument("usage: makesite OUT-DIR --script FILE ...");
        }
        const std::string out = arguments[1];
        const flagwright::web::SiteFiles files = ReadArguments(arguments.subspan(2));
        Write(out + "/index.html", flagwright::web::Page(files));
        Write(out + "/" + files.stylesheet, flagwright::web::Stylesheet());
        Write(out + "/" + files.manifest, flagwright::web::Manifest(files));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "makesite: %s\n", e.what());
        return 1;
    }
}
