// Prints, as JSON for the page's browser tests, what the window description
// says of each control and the cases that every front-end's tests share.
#include "form/cases.h"
#include "form/formdescription.h"
#include "web/site.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

using namespace flagwright;

// Joins what `print` returns for the items into a JSON array. `print` must return finished JSON,
// or an empty string to leave its item out; an empty range gives [].
template <typename Range, typename Print> std::string List(const Range& range, Print print)
{
    std::string json = "[";
    for (const auto& item : range) {
        const std::string printed = print(item);
        // A size above 1 means an item already follows the bracket. The comma depends on that and
        // not on the position, so a skipped first item leaves no stray comma.
        if (!printed.empty()) {
            json += (json.size() > 1 ? ",\n  " : "\n  ") + printed;
        }
    }
    return json + "]";
}

std::string ControlJson(const form::ControlDef& c)
{
    // NoControl must be caught before the label serves as an index into Controls. It prints as a
    // bare null, which cannot be mistaken for a quoted name.
    const std::string label =
        c.label == form::NoControl ? "null" : web::QuoteJson(form::Controls.at(c.label).name);
    return "{\"name\": " + web::QuoteJson(c.name) +
           ", \"kind\": " + web::QuoteJson(form::KindName(c.kind)) +
           ", \"text\": " + web::QuoteJson(c.text) + ", \"tag\": " + web::QuoteJson(c.tag) +
           ", \"label\": " + label + ", \"group\": " + web::QuoteJson(c.group->name) +
           ", \"left\": " + std::to_string(form::ToPixels(c.left)) +
           ", \"top\": " + std::to_string(form::ToPixels(c.top)) +
           ", \"width\": " + std::to_string(form::ToPixels(c.width)) +
           ", \"height\": " + std::to_string(form::ToPixels(c.height)) + "}";
}

std::string Total(const form::cases::TickCase& t)
{
    // Empty names in `ticked` are dropped here; quoted, one would be a pair of quotation marks,
    // which List would keep.
    const auto ticked = List(t.ticked, [](std::string_view name) {
        return name.empty() ? std::string() : web::QuoteJson(name);
    });
    return "{\"name\": " + web::QuoteJson(t.name) + ", \"group\": " + web::QuoteJson(t.group) +
           ", \"ticked\": " + ticked + ", \"total\": " + web::QuoteJson(t.total) + "}";
}

std::string Toggle(const form::cases::ToggleCase& t)
{
    // The states go out as their enumerators' numbers, so renumbering the enumeration changes what
    // the browser tests read.
    return "{\"name\": " + web::QuoteJson(t.name) +
           ", \"before\": " + std::to_string(static_cast<int>(t.before)) +
           ", \"after\": " + std::to_string(static_cast<int>(t.after)) + "}";
}

} // namespace

int main()
{
    std::string json = "{\n\"caption\": " + web::QuoteJson(form::WindowCaption) + ",\n";
    json += "\"window\": " + web::QuoteJson(form::WindowName) + ",\n";
    json += "\"clientWidth\": " + std::to_string(form::ToPixels(form::ClientWidth)) + ",\n";
    json += "\"clientHeight\": " + std::to_string(form::ToPixels(form::ClientHeight)) + ",\n";
    json += "\"controls\": " + List(form::Controls, ControlJson) + ",\n";
    json += "\"totals\": " + List(form::cases::Totals, Total) + ",\n";
    json += "\"toggles\": " + List(form::cases::Toggles, Toggle) + ",\n";
    // The last member ends without a comma, as JSON allows none before the closing brace.
    json += "\"tabCycle\": " + List(form::cases::TabCycle, web::QuoteJson) + "\n}\n";
    std::fputs(json.c_str(), stdout);
}
