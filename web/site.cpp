#include "web/site.h"

#include "form/formdescription.h"

#include <cstddef>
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

std::string Control(const ControlDef& c)
{
    const std::string name = EscapeHtml(c.name);
    const std::string text = EscapeHtml(c.text);
    switch (c.kind) {
    case ControlKind::Heading:
        // Named for the result box that it labels.
        for (const ControlDef& other : form::Controls) {
            if (other.kind == ControlKind::ResultBox && &form::Controls.at(other.label) == &c) {
                return "<label id=\"" + name + "\" for=\"" + EscapeHtml(other.name) + "\">" + text +
                       "</label>";
            }
        }
        return "<span id=\"" + name + "\">" + text + "</span>";
    case ControlKind::ResultBox:
        return "<input type=\"text\" id=\"" + name + "\" value=\"" + text + "\" readonly>";
    case ControlKind::FlagBox: {
        const bool first = &form::Controls.at(form::KeyboardOrder.front()) == &c;
        return "<label class=\"flagbox\" for=\"" + name + "\"><input type=\"checkbox\" id=\"" +
               name + "\" value=\"" + EscapeHtml(c.tag) + "\"" + (first ? " autofocus" : "") +
               "><span>" + text + "</span></label>";
    }
    case ControlKind::Button:
        return "<button type=\"button\" id=\"" + name + "\">" + text + "</button>";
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
    const std::string caption = EscapeHtml(form::WindowCaption);
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    html += "<meta http-equiv=\"Content-Security-Policy\" content=\"" +
            EscapeHtml(ContentSecurityPolicy()) + "\">\n";
    html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    html += "<meta name=\"color-scheme\" content=\"light dark\">\n";
    html += "<meta name=\"description\" content=\"" + EscapeHtml(files.description) + "\">\n";
    html += "<title>" + caption + "</title>\n";
    html += "<link rel=\"icon\" href=\"" + EscapeHtml(files.icon) + "\" type=\"image/png\">\n";
    html += "<link rel=\"manifest\" href=\"" + EscapeHtml(files.manifest) + "\">\n";
    html += "<link rel=\"stylesheet\" href=\"" + EscapeHtml(files.stylesheet) + "\">\n";
    html += "<script src=\"" + EscapeHtml(files.script) + "\" data-worker=\"" +
            EscapeHtml(files.worker) + "\" defer></script>\n";
    html += "</head>\n<body>\n";
    // The window: a caption bar with the icon and the program's name, as a
    // desktop draws one, then the client area with the controls in drawn
    // order, so that reading order is screen order.
    html += "<div class=\"window\">\n<header class=\"caption\"><img src=\"" +
            EscapeHtml(files.icon) + "\" alt=\"\"><h1>" + caption + "</h1></header>\n";
    // Busy until the program has made the controls work.
    html += "<main id=\"" + EscapeHtml(form::WindowName) + "\" aria-busy=\"true\">\n";
    for (const ControlDef& c : form::Controls) {
        html += Control(c) + "\n";
    }
    // Where announcements are made: it draws nothing and takes no focus.
    html += "<div class=\"announcer\" aria-live=\"polite\" aria-atomic=\"true\"></div>\n";
    html += "</main>\n</div>\n";
    // The message box for an error, as the desktop's: the window's caption,
    // the message, OK.
    html += "<dialog aria-labelledby=\"error-title\" aria-describedby=\"error-message\">\n";
    html += "<p id=\"error-title\" class=\"title\">" + caption + "</p>\n";
    html += "<p id=\"error-message\"></p>\n";
    html += "<div class=\"buttons\"><button type=\"button\" autofocus>OK</button></div>\n";
    html += "</dialog>\n</body>\n</html>\n";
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

std::string Manifest(const SiteFiles& files)
{
    const auto quoted = [](std::string_view text) {
        std::string json = "\"";
        for (const char c : text) {
            if (c == '"' || c == '\\') {
                json += '\\';
            }
            json += c;
        }
        return json + "\"";
    };
    std::string json = "{\n";
    json += "  \"name\": " + quoted(form::WindowCaption) + ",\n";
    json += "  \"short_name\": " + quoted(form::WindowCaption) + ",\n";
    json += "  \"description\": " + quoted(files.description) + ",\n";
    json += "  \"id\": \"./\",\n  \"start_url\": \"./\",\n  \"scope\": \"./\",\n";
    json += "  \"display\": \"standalone\",\n  \"icons\": [";
    for (std::size_t i = 0; i < files.appIcons.size(); ++i) {
        const std::string size = std::to_string(files.appIcons.at(i).size);
        json += std::string(i == 0 ? "\n" : ",\n") +
                "    {\"src\": " + quoted(files.appIcons.at(i).file) + ", \"sizes\": \"" + size +
                "x" + size + "\", \"type\": \"image/png\"}";
    }
    json += "\n  ]\n}\n";
    return json;
}

} // namespace flagwright::web
