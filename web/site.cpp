#include "web/site.h"

#include "form/formdescription.h"

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace flagwright::web {

namespace {

using form::ControlDef;
using form::ControlKind;

// A control's place in CSS pixels, which are the window's 96-DPI pixels; the
// browser scales them for zoom and the screen's pixel density alike.
std::string Px(form::Twips twips)
{
    return std::to_string(form::ToPixels(twips)) + "px";
}

std::string Rule(std::string_view selector, std::string_view declarations)
{
    return std::string(selector) + " { " + std::string(declarations) + " }\n";
}

std::string Place(const ControlDef& c)
{
    return "left: " + Px(c.left) + "; top: " + Px(c.top) + "; width: " + Px(c.width) +
           "; height: " + Px(c.height) + ";";
}

// What stands at a control's rectangle: for a flag box, the label around its
// check box and caption, so that a click anywhere on the caption ticks it.
std::string PlacedSelector(const ControlDef& c)
{
    const std::string name(c.name);
    return c.kind == ControlKind::FlagBox ? "label[for=\"" + name + "\"]" : "#" + name;
}

// The pattern with each "{}" replaced by the next of the values, escaped as
// HTML text and attribute values are.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string html;
    auto value = values.begin();
    for (std::size_t at = 0;;) {
        const std::size_t hole = pattern.find("{}", at);
        if (hole == std::string_view::npos) {
            html += pattern.substr(at);
            break;
        }
        if (value == values.end()) {
            throw std::logic_error("an HTML pattern has more holes than values");
        }
        html += pattern.substr(at, hole - at);
        html += EscapeHtml(*value++);
        at = hole + 2;
    }
    if (value != values.end()) {
        throw std::logic_error("an HTML pattern has fewer holes than values");
    }
    return html;
}

std::string Control(const ControlDef& c)
{
    switch (c.kind) {
    case ControlKind::Heading:
        // Names the result box that it labels.
        for (const ControlDef& other : form::Controls) {
            if (other.kind == ControlKind::ResultBox && &form::Controls.at(other.label) == &c) {
                return Fill(R"(<label id="{}" for="{}">{}</label>)", {c.name, other.name, c.text});
            }
        }
        return Fill(R"(<span id="{}">{}</span>)", {c.name, c.text});
    case ControlKind::ResultBox:
        return Fill(R"(<input type="text" id="{}" value="{}" readonly>)", {c.name, c.text});
    case ControlKind::FlagBox:
        return Fill(
            &form::Controls.at(form::KeyboardOrder.front()) == &c
                ? R"(<label class="flagbox" for="{}"><input type="checkbox" id="{}" value="{}" autofocus><span>{}</span></label>)"
                : R"(<label class="flagbox" for="{}"><input type="checkbox" id="{}" value="{}"><span>{}</span></label>)",
            {c.name, c.name, c.tag, c.text});
    case ControlKind::Button:
        return Fill(R"(<button type="button" id="{}">{}</button>)", {c.name, c.text});
    }
    return {};
}

} // namespace

std::string EscapeHtml(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string ContentSecurityPolicy()
{
    return "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; connect-src 'self'; "
           "style-src 'self'; img-src 'self'; manifest-src 'self'; worker-src 'self'";
}

std::string Page(const SiteFiles& files)
{
    std::string html =
        Fill(R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="{}">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="color-scheme" content="light dark">
<meta name="description" content="{}">
<title>{}</title>
<link rel="icon" href="{}" type="image/png">
<link rel="manifest" href="{}">
<link rel="stylesheet" href="{}">
<link rel="preload" href="{}" as="fetch" type="application/wasm" crossorigin>
<script src="{}" data-worker="{}" defer></script>
</head>
<body>
)",
             {ContentSecurityPolicy(), files.description, form::WindowCaption, files.icon,
              files.manifest, files.stylesheet, files.wasm, files.script, files.worker});
    // The WebAssembly is fetched beside the script, not once it runs.
    // The window: a caption bar with the icon and the program's name, as a
    // desktop draws one, then the client area with the controls in drawn
    // order, so that reading order is screen order.
    html += Fill(R"(<div class="window">
<header class="caption"><img src="{}" alt=""><h1>{}</h1></header>
<main id="{}">
)",
                 {files.icon, form::WindowCaption, form::WindowName});
    for (const ControlDef& c : form::Controls) {
        html += Control(c) + "\n";
    }
    // Where announcements are made: it draws nothing and takes no focus. Then
    // the message box for an error, as the desktop's: the window's caption,
    // the message, OK.
    html += Fill(R"(<div class="announcer" aria-live="polite" aria-atomic="true"></div>
</main>
</div>
<dialog aria-labelledby="error-title" aria-describedby="error-message">
<p id="error-title" class="title">{}</p>
<p id="error-message"></p>
<div class="buttons"><button type="button" autofocus>OK</button></div>
</dialog>
</body>
</html>
)",
                 {form::WindowCaption});
    return html;
}

std::string Stylesheet()
{
    std::string css;
    // The browser's own colours, light or dark as the desktop is, and for
    // every control the system's UI face at the size that the browser gives
    // its form controls (13.333px), as a desktop toolkit uses one font for
    // all of them.
    css += Rule(":root", "color-scheme: light dark;");
    css += Rule("body", "margin: 0; padding: 16px; font: 13.333px system-ui, sans-serif;");
    // Where a window manager would put a new window: near the top left, at
    // whole pixels.
    css += Rule(".window", "width: max-content; border: 1px solid GrayText;");
    css += Rule(".caption", "display: flex; align-items: center; gap: 6px; height: 24px; "
                            "padding: 0 6px; border-bottom: 1px solid GrayText;");
    css += Rule(".caption img", "width: 16px; height: 16px; image-rendering: pixelated;");
    css += Rule(".caption h1", "margin: 0; font: inherit; font-weight: 600;");
    // The client area never reflows: every control stands at its rectangle.
    css += Rule("main", "position: relative; overflow: hidden; width: " + Px(form::ClientWidth) +
                            "; height: " + Px(form::ClientHeight) + ";");
    css += Rule("main > *", "position: absolute; box-sizing: border-box; margin: 0;");
    css += Rule("input, button", "font: inherit;");
    css += Rule("main > label:not(.flagbox)",
                "display: flex; align-items: center; white-space: nowrap; overflow: hidden;");
    css += Rule(".flagbox", "display: flex; align-items: center; white-space: nowrap;");
    css += Rule(".flagbox input", "flex: none; margin: 0 4px 0 1px;");
    css += Rule(".flagbox span", "min-width: 0; overflow: hidden; text-overflow: ellipsis;");
    css += Rule("input[type=\"text\"]", "padding: 0 3px;");
    css += Rule(".announcer", "width: 1px; height: 1px; overflow: hidden; clip-path: inset(50%);");
    css += Rule("dialog", "min-width: 240px; max-width: 400px; padding: 12px;");
    css += Rule("dialog .title", "margin: 0 0 8px; font-weight: 600;");
    css += Rule("dialog .buttons", "display: flex; justify-content: flex-end;");
    css += Rule("dialog button", "min-width: 75px;");
    for (const ControlDef& c : form::Controls) {
        css += Rule(PlacedSelector(c), Place(c));
    }
    return css;
}

std::string QuoteJson(std::string_view text)
{
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
        }
        json += c;
    }
    return json + "\"";
}

std::string Manifest(const SiteFiles& files)
{
    std::string icons;
    for (const AppIcon& icon : files.appIcons) {
        const std::string size = std::to_string(icon.size);
        icons += icons.empty() ? "\n" : ",\n";
        icons += R"(    {"src": )" + QuoteJson(icon.file) + R"(, "sizes": ")";
        icons += size;
        icons += 'x';
        icons += size;
        icons += R"(", "type": "image/png"})";
    }
    std::string json = "{\n";
    json += R"(  "name": )" + QuoteJson(form::WindowCaption) + ",\n";
    json += R"(  "short_name": )" + QuoteJson(form::WindowCaption) + ",\n";
    json += R"(  "description": )" + QuoteJson(files.description) + ",\n";
    json += R"(  "id": "./",
  "start_url": "./",
  "scope": "./",
  "display": "standalone",
  "icons": [)";
    json += icons + "\n  ]\n}\n";
    return json;
}

} // namespace flagwright::web
