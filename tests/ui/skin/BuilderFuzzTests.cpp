// Damaged skin documents: the client's own and one that uses every element
// kind, with random edits. Each must build or fail without crashing, and
// every control it creates must end up in the returned tree or be deleted.
#include "tests/support/MarkupTestSupport.h"
#include "tests/support/Mutator.h"
#include "tests/support/WindowTestSupport.h"
#include "tests/ui/skin/BuilderTestSupport.h"

#include "ui/core/PaintManagerUI.h"
#include "ui/resource/ResourceReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Veneer;
using namespace buildertest;

namespace {

// Pieces of the skin dialect handed to the mutator: tag openers and closers, quotes, entities,
// whole elements, and numbers such as -1 and 99999.
const std::vector<std::string> kTokens = {"<",         ">",          "/>",        "</",          "\"",
                                          "=",         "&quot;",     "&lt;",      "<Window ",    "<Include ",
                                          " count=\"", " source=\"", "<Default ", "<Font ",      "<Image ",
                                          "<Box>",     "</Box>",     "<Probe/>",  "<Container>", "</Container>",
                                          ",",         "-1",         "true",      "#",           "99999"};

// The Include carries its document in the source attribute, escaped with entities, so this text
// needs no second document file. The root holds two controls, "top" and "second", so a build also
// has to deal with a control beyond the first.
const char kEveryElement[] =
    "<Window size=\"300,200\" caption=\"0,0,0,30\" sizebox=\"2,2,2,2\" roundcorner=\"3,3\" mininfo=\"10,10\""
    " shadow=\"true\" shadowtopleft=\"0,0,5,5\" alpha=\"200\" defaultfontcolor=\"#FF000000\">"
    "<Font name=\"Arial\" size=\"13\" bold=\"true\" default=\"true\"/>"
    "<Image name=\"absent.png\" mask=\"#FFFF00FF\"/>"
    "<Default name=\"Probe\" value=\"text=&quot;d&quot; width=&quot;5&quot;\"/>"
    "<Container name=\"top\"><VerticalLayout><Probe name=\"a\" text=\"x\"/>"
    "<Include count=\"2\" source=\"&lt;Window&gt;&lt;Box&gt;&lt;Probe/&gt;&lt;/Box&gt;&lt;/Window&gt;\"/>"
    "<Box><Probe/><Mystery><Probe/></Mystery></Box><RefusingBox><Probe/><Probe/></RefusingBox>"
    "<HorizontalLayout><Label text=\"l\"/><Button name=\"b\" normalimage=\"file='x.png'\"/></HorizontalLayout>"
    "</VerticalLayout></Container><Probe name=\"second\"/></Window>";

std::vector<std::string> Corpus()
{
    // Four documents in all: the one above and three read from the skin directory. The files are
    // kept as raw bytes, because the damage is done to the encoded text before any parsing.
    std::vector<std::string> corpus = {kEveryElement};
    for (const wchar_t* name : {L"login.xml", L"loginWebWnd.xml", L"playGameWindow.xml"}) {
        std::vector<unsigned char> bytes;
        // The empty wide literal in front makes the whole joined literal wide. EXPECT is used
        // because the function returns a value.
        EXPECT_TRUE(ReadWholeFile((std::wstring(L"" SKIN_DIR) + L"/" + name).c_str(), bytes));
        corpus.emplace_back(bytes.begin(), bytes.end());
    }
    return corpus;
}

TEST(BuilderFuzz, DamagedDocumentsBuildOrFailCleanly)
{
    // One window and one manager serve every run, so a failure may also depend on what earlier
    // seeds left in the manager.
    windowtest::ManagedWindow window;
    ASSERT_NE(nullptr, window.CreateAt(nullptr));
    const std::vector<std::string> corpus = Corpus();
    const int runs = testsupport::RunWithin(std::chrono::milliseconds(3000), 100000, 1, [&](uint32_t seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The document is picked by the same seeded mutator that then damages it, so the seed in
        // the trace identifies both choices.
        testsupport::Mutator mutator(seed, kTokens);
        const std::string damaged = mutator.Mutate(corpus[mutator.Below(static_cast<uint32_t>(corpus.size()))], 6);
        ProbeCallback callback;
        CDialogBuilder builder;
        // The load is done by hand so that the two outcomes can be told apart: after a failed
        // load, Create must return null instead of building from what was parsed so far.
        if (!builder.GetMarkup()->LoadFromMem(reinterpret_cast<const unsigned char*>(damaged.data()),
                                              static_cast<unsigned long>(damaged.size()))) {
            EXPECT_EQ(nullptr, builder.Create(&callback, &window.pm));
            // Returning false once a failure is recorded keeps later seeds from burying the one
            // that failed.
            return !::testing::Test::HasFailure();
        }
        std::unique_ptr<CControlUI> root(builder.Create(&callback, &window.pm));
        if (root) {
            // Create was given the manager, but the tree has not been attached to it, so the root
            // must not point to it yet.
            EXPECT_EQ(nullptr, root->GetManager());
        }
        // The tree has to go before the count. Any probe still alive after that was created by the
        // build but neither put in the tree nor deleted.
        root.reset();
        EXPECT_EQ(0, LiveProbes());
        return !::testing::Test::HasFailure();
    });
    // Guards against a pass that means little because hardly any seeds were tried.
    EXPECT_GT(runs, 50);
}

} // namespace
