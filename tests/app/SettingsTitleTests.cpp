// The window titles as settings: a client whose settings name no titles
// keeps the titles it has always had.
#include "app/ClientSettings.h"

#include <gtest/gtest.h>

using namespace Velmora;

namespace {

// Insists that the document is read, so a slip in a test's markup shows up here and not as a
// puzzling title further on.
ClientSettings ReadDocument(const wchar_t* xml)
{
    Veneer::CMarkup doc(xml);
    ClientSettings settings;
    EXPECT_TRUE(ReadSettings(doc, settings));
    return settings;
}

TEST(WindowTitles, WithoutTitleSettingsAreTheShippedOnes)
{
    // The client name equals two of the expected titles but is not their source: the rows of
    // EachIsOptionalOnItsOwn set no clientName and get the same fallbacks.
    const ClientSettings settings = ReadDocument(L"<microClient><clientName value=\"Velmora\"/></microClient>");
    EXPECT_STREQ(LoginWindowTitle(settings), L"Velmora");
    EXPECT_STREQ(GameWindowTitle(settings), L"korvane");
    EXPECT_STREQ(GameLabelTitle(settings), L"Velmora");
}

TEST(WindowTitles, SettingsNameEachWindow)
{
    // One gameTitle serves both the game window's title and the label inside it, and its non-ASCII
    // characters must come through unchanged. The clientName stays a setting of its own and
    // affects none of the three titles.
    const ClientSettings settings = ReadDocument(L"<microClient>"
                                                 L"<loginTitle value=\"Tidewatch\"/>"
                                                 L"<gameTitle value=\"Tidewatch \u00B7 \u6F6E\u671B\"/>"
                                                 L"<clientName value=\"Tidewatch tray\"/>"
                                                 L"</microClient>");
    EXPECT_STREQ(LoginWindowTitle(settings), L"Tidewatch");
    EXPECT_STREQ(GameWindowTitle(settings), L"Tidewatch \u00B7 \u6F6E\u671B");
    EXPECT_STREQ(GameLabelTitle(settings), L"Tidewatch \u00B7 \u6F6E\u671B");
    EXPECT_STREQ(settings.clientName, L"Tidewatch tray");
}

// Each title stands alone, an empty one counts as none, and like every
// setting the names are case-sensitive.
TEST(WindowTitles, EachIsOptionalOnItsOwn)
{
    // Without a gameTitle the window and its label fall back to different texts, "korvane" and
    // "Velmora"; with one, both show it. The login title follows neither. In the last row the
    // setting appears twice and the later value, "last", wins.
    const struct
    {
        const wchar_t* xml;
        const wchar_t* login;
        const wchar_t* game;
        const wchar_t* label;
    } cases[] = {
        {L"<r><loginTitle value=\"L\"/></r>", L"L", L"korvane", L"Velmora"},
        {L"<r><gameTitle value=\"G\"/></r>", L"Velmora", L"G", L"G"},
        {L"<r><loginTitle value=\"\"/><gameTitle value=\"\"/></r>", L"Velmora", L"korvane", L"Velmora"},
        {L"<r><LoginTitle value=\"L\"/><gametitle value=\"G\"/></r>", L"Velmora", L"korvane", L"Velmora"},
        {L"<r><gameTitle value=\"first\"/><gameTitle value=\"last\"/></r>", L"Velmora", L"last", L"last"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        const ClientSettings settings = ReadDocument(c.xml);
        EXPECT_STREQ(LoginWindowTitle(settings), c.login);
        EXPECT_STREQ(GameWindowTitle(settings), c.game);
        EXPECT_STREQ(GameLabelTitle(settings), c.label);
    }
}

} // namespace
