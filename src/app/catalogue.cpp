/*
 * Builds the command chooser's rows, each the command number, a '*' for a starred command, a
 * space, then the command's text. Both the CR-joined design text, made once on first use, and
 * CommandCatalogue build row k from CatalogueRow(k); DesignRows splits such a text at each CR.
 */
#include "app/catalogue.h"

namespace zuv {
namespace {

std::string CatalogueRow(int command)
{
    return std::to_string(command) + (IsStarredCommand(command) ? "* " : " ") +
           FindCommand(command)->text;
}

const std::string& DesignText()
{
    static const std::string text = [] {
        std::string joined;
        for (int k = 0; k < kCommandCount; ++k) {
            if (k > 0)
                joined.push_back('\r');
            joined += CatalogueRow(k);
        }
        return joined;
    }();
    return text;
}

}  // namespace

const std::string_view kCommandCatalogueDesign = DesignText();

std::vector<std::string> DesignRows(std::string_view text)
{
    std::vector<std::string> rows;
    if (text.empty())
        return rows;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\r', start);
        // At the last row end is npos, so end - start is huge but substr stops at the text's end;
        // "a\rb" gives "a" and "b", and a trailing CR gives a last empty row.
        rows.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return rows;
        start = end + 1;
    }
}

std::vector<std::string> CommandCatalogue()
{
    std::vector<std::string> rows;
    for (int k = 0; k < kCommandCount; ++k)
        rows.push_back(CatalogueRow(k));
    return rows;
}

}  // namespace zuv
