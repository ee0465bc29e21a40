#pragma once

#include <string>
#include <string_view>
#include <vector>

// The page's static files, made from the window description when the
// program is built: the HTML with every control in drawn order, each at its
// place by the stylesheet, and the web app manifest. The browser draws the
// window from these before any script has loaded; the program only makes it
// work.
namespace flagwright::web {

struct AppIcon {
    std::string file;
    int size = 0; // square, in pixels
};

// The names of the site's other files, as the build gives them.
struct SiteFiles {
    std::string script;
    std::string wasm; // the script's WebAssembly, fetched as it runs
    std::string worker;
    std::string stylesheet;
    std::string manifest;
    std::string icon; // the window's icon, 32 pixels
    std::vector<AppIcon> appIcons;
    std::string description;
};

[[nodiscard]] std::string Page(const SiteFiles& files);
[[nodiscard]] std::string Stylesheet();
[[nodiscard]] std::string Manifest(const SiteFiles& files);

// The page's content security policy: nothing but the site's own files, and
// WebAssembly compiled from them.
[[nodiscard]] std::string ContentSecurityPolicy();

// `text` as a JSON string.
[[nodiscard]] std::string QuoteJson(std::string_view text);

// `text` as HTML text or attribute value.
[[nodiscard]] std::string EscapeHtml(std::string_view text);

} // namespace flagwright::web
