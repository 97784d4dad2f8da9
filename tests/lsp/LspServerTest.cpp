// The real tesmora-lsp over pipes, driven by our own client: the lifecycle,
// bad input, what the translator gets, and which reference a document takes.
#include "lsp/FileUri.h"
#include "lsp/LspClient.h"
#include "support/NamedRows.h"
#include "util/NativeFiles.h"
#include "util/TempFolder.h"
#include "util/TextCodec.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace tesmora::test {
namespace {

using tesmora::testing::RowName;

// Paths and URIs are spelt the way of the platform the test runs on, since the real server opens
// these files.
const lsp::PathStyle Style =
    native::FolderSeparator == u'\\' ? lsp::PathStyle::Windows : lsp::PathStyle::Posix;
const std::string Data = TESMORA_SOURCE_DIR "/data";

std::string Uri(const std::string& path) {
    return lsp::UriFromPath(U16(path), Style);
}

// Positions in the tests count from 0 and depend on these lines: the metadata takes 0 to 3, then
// texts #1, #2, #3 and #5 take 4 to 7. There is no #4. Text #2 has the one variable, `%s`, and #1
// the one shortcut.
constexpr std::string_view Reference = "language = English\n"
                                       "translator = Ana\n"
                                       "version = 2.4\n"
                                       "date = 2026-12-01\n"
                                       "1 = &File\n"
                                       "2 = Open %s\n"
                                       "3 = Save\n"
                                       "5 = Close\n";

// A translation with no finding against Reference: same version, same numbers, same variable.
// Tests start from it and change a detail. The literal is split after \xA7 because the "a" that
// follows would be read as another hex digit.
constexpr std::string_view Good = "language = Fran\xC3\xA7"
                                  "ais\n"
                                  "translator = Bea\n"
                                  "version = 2.4\n"
                                  "date = 2026-12-02\n"
                                  "1 = &Fichier\n"
                                  "2 = Ouvrir %s\n"
                                  "3 = Enregistrer\n"
                                  "5 = Fermer\n";

/// A workspace: a folder with english.lng, and a server started on it.
class Workspace {
public:
    // The reference is written before `initialize`, so it is there when the server first looks for
    // one. A `rootUri` given in `init` is replaced by the new folder's.
    explicit Workspace(json init = json::object(), std::string_view reference = Reference) {
        folder.Write("english.lng", reference);
        init["rootUri"] = Uri(folder.Path());
        client.Initialize(std::move(init));
    }
    std::string UriOf(const std::string& name) const { return Uri(folder.PathOf(name)); }

    // Declared before the client, so destroyed after it: the server is told to end before its
    // folder goes.
    TempFolder folder;
    LspClient client;
};

// Gives each diagnostic as its code and start line, as in "missing@6", in the order the server
// sent them. The comparisons depend on that order and count lines from 0.
std::vector<std::string> Codes(const json& params) {
    std::vector<std::string> codes;
    for (const json& d : params["diagnostics"]) {
        codes.push_back(d["code"].get<std::string>() + "@" +
                        std::to_string(d["range"]["start"]["line"].get<int>()));
    }
    return codes;
}

std::string Replace(std::string text, std::string_view from, std::string_view to) {
    return ReplaceAll(std::move(text), from, to);
}

// --- lifecycle ---------------------------------------------------------------

TEST(LspLifecycle, InitializeShutdownExit) {
    // The order is the point: a request before `initialize` gets -32002, a second `initialize`
    // gets -32600, and a request after `shutdown` gets -32600 too. `exit` after `shutdown` ends
    // the program with 0.
    LspClient client;
    const json early = client.Request("textDocument/hover", {});
    EXPECT_EQ(early["error"]["code"], -32002) << early;
    const json init = client.Initialize();
    const json& caps = init["result"]["capabilities"];
    EXPECT_EQ(caps["positionEncoding"], "utf-16");
    // 2 is incremental sync: changes may come as ranges, as the tests further down send them.
    EXPECT_EQ(caps["textDocumentSync"]["change"], 2);
    for (const char* provider : {"hoverProvider", "definitionProvider", "completionProvider",
                                 "codeActionProvider", "documentSymbolProvider"}) {
        EXPECT_TRUE(caps.contains(provider)) << provider;
    }
    EXPECT_EQ(init["result"]["serverInfo"]["name"], "tesmora-lsp");
    EXPECT_EQ(client.Request("initialize", {{"capabilities", json::object()}})["error"]["code"],
              -32600);
    EXPECT_TRUE(client.Request("shutdown")["result"].is_null());
    EXPECT_EQ(client.Request("textDocument/hover", {})["error"]["code"], -32600);
    client.Notify("exit");
    EXPECT_EQ(client.WaitExit(), 0);
}

// Without a `shutdown` before it, both the end of the input and `exit` give status 1. WaitExit
// leaves the input open, so the second half shows that `exit` alone ends the server.
TEST(LspLifecycle, EndOfInputOrExitWithoutShutdownEndsWithOne) {
    {
        LspClient client;
        client.Initialize();
        EXPECT_EQ(client.CloseAndWait(), 1);
    }
    LspClient client;
    client.Initialize();
    client.Notify("exit");
    EXPECT_EQ(client.WaitExit(), 1);
}

TEST(LspLifecycle, ACancelledRequestIsAnsweredAsCancelled) {
    Workspace ws;
    ws.client.Open(ws.UriOf("fr.lng"), std::string(Good));
    // The request and its cancellation arrive together, before it is served.
    const std::string hover = json{{"jsonrpc", "2.0"},
                                   {"id", 99},
                                   {"method", "textDocument/hover"},
                                   {"params",
                                    {{"textDocument", {{"uri", ws.UriOf("fr.lng")}}},
                                     {"position", {{"line", 4}, {"character", 0}}}}}}
                                  .dump();
    const std::string cancel =
        json{{"jsonrpc", "2.0"}, {"method", "$/cancelRequest"}, {"params", {{"id", 99}}}}.dump();
    // One write carries both frames; with two, the server could answer the hover before the
    // cancellation came. Id 99 is chosen by hand and lies beyond the client's own count, which has
    // used only 1 so far.
    ws.client.SendRaw(lsp::FrameMessage(hover) + lsp::FrameMessage(cancel));
    EXPECT_EQ(ws.client.Response(99)["error"]["code"], -32800);
}

// These runs end with no session: status 0 for the known options and 64 for an unknown one. `argv`
// is used whole, so the program comes first in it.
TEST(LspLifecycle, HelpVersionAndUsage) {
    for (const char* option : {"--help", "-h", "--version", "-V"}) {
        LspClient client({ServerProgram(), option});
        EXPECT_EQ(client.CloseAndWait(), 0) << option;
    }
    LspClient client({ServerProgram(), "--frobnicate"});
    EXPECT_EQ(client.CloseAndWait(), 64);
}

// --- bad input ---------------------------------------------------------------

struct BadInputRow {
    std::string name;
    // Sent as they are, so a row must frame its own body, with Framed, unless the header is what
    // is broken.
    std::string bytes;
    /// The error code answered; 0 when the answer is a log message.
    int code;
};
using tesmora::testing::PrintTo;

std::string Framed(std::string_view body) {
    return lsp::FrameMessage(body);
}

class LspBadInput : public ::testing::TestWithParam<BadInputRow> {};

// Sends the row's bytes in the middle of a working session, takes the answer, then asks for a
// hover to show that the server still reads frames and has kept the document.
TEST_P(LspBadInput, IsAnsweredAndTheServerGoesOn) {
    Workspace ws;
    const std::string uri = ws.UriOf("fr.lng");
    ws.client.Open(uri, std::string(Good));
    ws.client.SendRaw(GetParam().bytes);
    if (GetParam().code != 0) {
        // Matched by `error` and not by id, since a frame that cannot be read has no id to answer
        // with. Several rows use id 1 again, but the response to `initialize` is already taken and
        // the hover below has id 2.
        const json answer = ws.client.WaitFor([](const json& m) { return m.contains("error"); },
                                              "an error response");
        EXPECT_EQ(answer["error"]["code"], GetParam().code) << answer;
    } else {
        const json log = ws.client.WaitFor(
            [](const json& m) { return m.value("method", "") == "window/logMessage"; },
            "a log message");
        // Type 1 is an error among the protocol's message types.
        EXPECT_EQ(log["params"]["type"], 1);
    }
    const json hover =
        ws.client.Request("textDocument/hover", {{"textDocument", {{"uri", uri}}},
                                                 {"position", {{"line", 4}, {"character", 1}}}});
    EXPECT_TRUE(hover["result"]["contents"]["value"].get<std::string>().find("&File") !=
                std::string::npos)
        << hover;
}

// Broken headers and JSON that is no proper request give -32600, unreadable JSON -32700, an
// unknown method -32601, and wrong parameters or a document that is not open -32602. A
// notification gets no response, so its fault comes as a log message. DeeplyNested holds 100000
// levels of arrays and must end in an error answer, not in the end of the server.
const BadInputRow BadInputs[] = {
    {"NoContentLength", "Content-Type: x\r\n\r\n{}", -32600},
    {"LengthNotANumber", "Content-Length: 12x\r\n\r\n", -32600},
    {"GarbageBeforeAFrame", "hello there\r\n\r\n", -32600},
    {"InvalidJson", Framed("{\"jsonrpc\": \"2.0\", \"id\": 1, \"method\""), -32700},
    {"InvalidUtf8", Framed("{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"\xff\"}"), -32700},
    {"NotAnObject", Framed("[1, 2, 3]"), -32600},
    {"MethodNotAString", Framed(R"({"jsonrpc":"2.0","id":1,"method":7})"), -32600},
    {"UnknownMethod", Framed(R"({"jsonrpc":"2.0","id":1,"method":"tesmora/nothing"})"), -32601},
    {"WrongParameterTypes",
     Framed(
         R"({"jsonrpc":"2.0","id":1,"method":"textDocument/hover","params":{"textDocument":{"uri":7},"position":{"line":"x"}}})"),
     -32602},
    {"NegativeLine",
     Framed(
         R"({"jsonrpc":"2.0","id":1,"method":"textDocument/hover","params":{"textDocument":{"uri":"file:///x"},"position":{"line":-1,"character":0}}})"),
     -32602},
    {"DocumentNotOpen",
     Framed(
         R"({"jsonrpc":"2.0","id":1,"method":"textDocument/hover","params":{"textDocument":{"uri":"file:///nowhere.lng"},"position":{"line":0,"character":0}}})"),
     -32602},
    {"NotificationWithWrongTypes",
     Framed(R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":5}})"),
     0},
    {"DeeplyNested", Framed(std::string(100000, '[') + std::string(100000, ']')), -32600},
};
INSTANTIATE_TEST_SUITE_P(Rows, LspBadInput, ::testing::ValuesIn(BadInputs), RowName());

TEST(LspBadInputSize, AnOversizedFrameIsSkippedAndAHugeDocumentIsADiagnostic) {
    Workspace ws;
    // The header alone is read; the bytes that follow are dropped as they come.
    ws.client.SendRaw("Content-Length: 999999999999\r\n\r\n");
    EXPECT_EQ(ws.client.WaitFor([](const json& m) { return m.contains("error"); },
                                "the error for the oversized frame")["error"]["code"],
              -32600);
    // A second server is needed, because the first still counts the bytes it gets as part of the
    // announced body of 999999999999.
    LspClient fresh;
    TempFolder folder;
    folder.Write("english.lng", Reference);
    fresh.Initialize({{"rootUri", Uri(folder.Path())}});
    // 64 MiB of letters and seven bytes more put the document just over the limit that the message
    // names, so it gets one diagnostic in place of the checks.
    std::string huge(std::size_t{64} << 20, 'x');
    huge += "\n1 = a\n";
    const json params = fresh.Open(Uri(folder.PathOf("huge.lng")), huge);
    ASSERT_EQ(params["diagnostics"].size(), 1U) << params.dump().substr(0, 500);
    EXPECT_EQ(params["diagnostics"][0]["code"], "not-checked");
    EXPECT_NE(params["diagnostics"][0]["message"].get<std::string>().find("64 MiB"),
              std::string::npos);
}

// --- diagnostics -------------------------------------------------------------

// One line per diagnostic: its range, severity, code and message.
std::string Listing(const json& params) {
    // Lines and columns stay counted from 0. A severity other than 1 is written as a warning, and
    // related places follow in brackets. The source is checked here too, so a wrong one fails the
    // test that asked for the listing.
    std::string listing;
    for (const json& d : params["diagnostics"]) {
        const json& r = d["range"];
        listing += std::to_string(r["start"]["line"].get<int>()) + ":" +
                   std::to_string(r["start"]["character"].get<int>()) + "-" +
                   std::to_string(r["end"]["line"].get<int>()) + ":" +
                   std::to_string(r["end"]["character"].get<int>()) +
                   (d["severity"] == 1 ? " error " : " warning ") + d["code"].get<std::string>() +
                   " " + d["message"].get<std::string>();
        EXPECT_EQ(d["source"], "tesmora");
        for (const json& info : d.value("relatedInformation", json::array())) {
            listing += " [" + info["message"].get<std::string>() + " at " +
                       std::to_string(info["location"]["range"]["start"]["line"].get<int>()) + "]";
        }
        listing += "\n";
    }
    return listing;
}

TEST(LspDiagnostics, TheFaultySampleShowsEveryFindingAtItsLine) {
    // The sample's folder has no reference; its parent, the root, has.
    LspClient client;
    client.Initialize(
        {{"rootUri", Uri(Data)},
         {"capabilities",
          {{"textDocument", {{"publishDiagnostics", {{"relatedInformation", true}}}}}}}});
    const std::string faulty = ReadWholeFile(Data + "/samples/french-faulty.lng");
    // The editor sends UTF-8; the sample is in Windows-1252.
    const std::string text = text::ToUtf8(text::FromWindows1252(faulty));
    const json params = client.Open(Uri(Data + "/samples/french-faulty.lng"), text);
    const std::string golden =
        ReadWholeFile(TESMORA_SOURCE_DIR "/tests/lsp/golden/french-faulty.diagnostics");
    EXPECT_EQ(Listing(params), golden) << LineDiff(golden, Listing(params));
}

TEST(LspDiagnostics, WithoutRelatedInformationTheMessageNamesTheReferenceLine) {
    Workspace ws;
    const json params =
        ws.client.Open(ws.UriOf("fr.lng"), Replace(std::string(Good), "3 = Enregistrer\n", ""));
    ASSERT_EQ(params["diagnostics"].size(), 1U) << params;
    EXPECT_EQ(params["diagnostics"][0]["message"],
              "Text #3 is not defined ! Its value in the reference file is \"Save\" (english.lng "
              "line 7)");
    EXPECT_FALSE(params["diagnostics"][0].contains("relatedInformation"));
}

TEST(LspDiagnostics, IncrementalChangesAreCheckedAsTheyCome) {
    Workspace ws;
    const std::string uri = ws.UriOf("fr.lng");
    EXPECT_TRUE(ws.client.Open(uri, std::string(Good))["diagnostics"].empty());
    // Line 5, "2 = Ouvrir %s": the "%s" goes, then comes back typed.
    auto edit = [&](int version, json range, std::string text) {
        // Sends one ranged change and waits for the diagnostics of that very version, so that
        // results of an earlier one are not taken for it.
        ws.client.Notify("textDocument/didChange",
                         {{"textDocument", {{"uri", uri}, {"version", version}}},
                          {"contentChanges", {{{"range", range}, {"text", text}}}}});
        return ws.client.WaitDiagnostics(
            uri, [&](const json& p) { return p["version"] == version; },
            "of version " + std::to_string(version))["params"];
    };
    // In "2 = Ouvrir %s" the value starts at column 4, the word ends at 10 and the line at 13, so
    // the range 10 to 13 takes out " %s".
    const json removed = edit(
        2, {{"start", {{"line", 5}, {"character", 10}}}, {"end", {{"line", 5}, {"character", 13}}}},
        "");
    EXPECT_EQ(Listing(removed),
              "5:4-5:10 error variables Text #2 does not have the right number of variables "
              "(%something). There should be 1 but there is 0\n"
              "5:4-5:10 error format Text #2 does not take the same variables as the reference "
              "text ! There should be (%s) but there is ()\n");
    // An empty range inserts: start and end are both 10, which is now the end of the line.
    const json typed = edit(
        3, {{"start", {{"line", 5}, {"character", 10}}}, {"end", {{"line", 5}, {"character", 10}}}},
        " %s");
    EXPECT_TRUE(typed["diagnostics"].empty()) << typed;
    // A new line typed at the end, number first.
    const json extra = edit(
        4, {{"start", {{"line", 8}, {"character", 0}}}, {"end", {{"line", 8}, {"character", 0}}}},
        "9 = Neuf\n");
    EXPECT_EQ(Codes(extra), std::vector<std::string>{"extra@8"});
}

struct PlaceRow {
    std::string name;
    std::string text;
    std::string expected; // the codes and lines
};
class LspMissingPlace : public ::testing::TestWithParam<PlaceRow> {};

TEST_P(LspMissingPlace, AMissingTextShowsWhereItWouldGo) {
    Workspace ws;
    const json params = ws.client.Open(ws.UriOf("fr.lng"), GetParam().text);
    // Each code is followed by a blank, so an expected string ends with one.
    std::string codes;
    for (const std::string& code : Codes(params)) {
        codes += code + " ";
    }
    EXPECT_EQ(codes, GetParam().expected);
}

const std::string Meta = "language = Fr\ntranslator = B\nversion = 2.4\ndate = d\n";
const PlaceRow Places[] = {
    {"AfterTheLowerNumber", Meta + "1 = &F\n2 = O %s\n// comment\n5 = F\n", "missing@6 "},
    {"AfterTheLastDefinitionOfTheLowerNumber", Meta + "2 = O %s\n1 = &F\n2 = O %s\n5 = F\n9 = x\n",
     "duplicate@4 duplicate@6 missing@7 extra@8 "},
    {"OnTheFirstTextLineWhenNoLowerNumber", Meta + "// texts\n2 = O %s\n3 = S\n5 = F\n",
     "missing@5 "},
    {"OnTheLastLineWhenNoneFollows", Meta + "1 = &F\n2 = O %s\n3 = S", "missing@6 "},
    {"OnTheFirstLineWhenNoTextAtAll", "// nothing yet\n",
     "not-a-language-file@0 metadata-missing@0 metadata-missing@0 metadata-missing@0 "
     "metadata-missing@0 version-mismatch@0 missing@0 missing@0 missing@0 missing@0 "},
};
INSTANTIATE_TEST_SUITE_P(Rows, LspMissingPlace, ::testing::ValuesIn(Places), RowName());

// --- positions ---------------------------------------------------------------

TEST(LspPositions, ColumnsCountUtf16UnitsOrUtf8BytesAsNegotiated) {
    // "2 = 😀😀 Ouvrir": two characters outside the BMP before the value's end.
    const std::string text =
        Replace(std::string(Good), "Ouvrir %s", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80 Ouvrir");
    // "2 = " takes 4 columns and " Ouvrir" 7. The two emoji take 4 UTF-16 units or 8 UTF-8 bytes,
    // so the value ends at 4 + 4 + 7 = 15 or at 4 + 8 + 7 = 19.
    for (const bool utf8 : {false, true}) {
        SCOPED_TRACE(utf8 ? "utf-8" : "utf-16");
        json init = json::object();
        if (utf8) {
            init["capabilities"] = {{"general", {{"positionEncodings", {"utf-8", "utf-16"}}}}};
        }
        // Set up by hand and not with Workspace, which drops the answer to `initialize` that is
        // checked here.
        TempFolder folder;
        folder.Write("english.lng", Reference);
        LspClient client;
        init["rootUri"] = Uri(folder.Path());
        const json result = client.Initialize(init)["result"];
        EXPECT_EQ(result["capabilities"]["positionEncoding"], utf8 ? "utf-8" : "utf-16");
        const std::string uri = Uri(folder.PathOf("fr.lng"));
        const json params = client.Open(uri, text);
        ASSERT_EQ(params["diagnostics"].size(), 2U) << "variables and format";
        EXPECT_EQ(params["diagnostics"][0]["range"]["end"]["character"], utf8 ? 19 : 15);
        EXPECT_EQ(params["diagnostics"][1]["range"]["end"]["character"], utf8 ? 19 : 15);
        // An edit that starts between the two halves of a pair starts at the pair.
        client.Notify("textDocument/didChange",
                      {{"textDocument", {{"uri", uri}, {"version", 2}}},
                       {"contentChanges",
                        {{{"range",
                           {{"start", {{"line", 5}, {"character", utf8 ? 6 : 5}}},
                            {"end", {{"line", 5}, {"character", utf8 ? 12 : 8}}}}},
                          {"text", "%s "}}}}});
        // The first emoji starts at 4 in both encodings; the edit's start, 5 or 6, lies inside it
        // and moves back to 4. Its end, 8 or 12, is right after the second emoji. The new "%s "
        // meets the blank already there, hence the two blanks in the symbol's name below.
        const json fixed = client.WaitDiagnostics(
            uri, [](const json& p) { return p["version"] == 2; }, "of version 2")["params"];
        EXPECT_TRUE(fixed["diagnostics"].empty()) << fixed;
        const json symbols =
            client.Request("textDocument/documentSymbol", {{"textDocument", {{"uri", uri}}}});
        // Both characters went: the edit's start moved back to the first one's.
        EXPECT_EQ(symbols["result"][5]["name"], "2: %s  Ouvrir") << symbols;
    }
}

// --- hover, definition, completion, outline ---------------------------------

TEST(LspFeatures, HoverShowsTheReferenceTextItsLineAndVariables) {
    Workspace ws;
    const std::string uri = ws.UriOf("fr.lng");
    ws.client.Open(uri, std::string(Good) + "// end\n");
    auto hover = [&](int line) {
        return ws.client.Request("textDocument/hover",
                                 {{"textDocument", {{"uri", uri}}},
                                  {"position", {{"line", line}, {"character", 2}}}})["result"];
    };
    const std::string text = hover(5)["contents"]["value"];
    EXPECT_NE(text.find("**Text #2** in the reference (english.lng, line 6)"), std::string::npos)
        << text;
    EXPECT_NE(text.find("```\nOpen %s\n```"), std::string::npos) << text;
    EXPECT_NE(text.find("Variables: `%s`"), std::string::npos) << text;
    EXPECT_NE(text.find("Shortcut: none"), std::string::npos) << text;
    const std::string file = hover(4)["contents"]["value"];
    EXPECT_NE(file.find("Shortcut: **F**"), std::string::npos) << file;
    const std::string meta = hover(2)["contents"]["value"];
    EXPECT_NE(meta.find("**version** in the reference (english.lng, line 3)"), std::string::npos)
        << meta;
    EXPECT_NE(meta.find("2.4"), std::string::npos) << meta;
    EXPECT_TRUE(hover(8).is_null());
}

TEST(LspFeatures, DefinitionOpensTheReferenceAtTheNumbersLine) {
    Workspace ws;
    const std::string uri = ws.UriOf("fr.lng");
    ws.client.Open(uri, std::string(Good));
    const json location = ws.client.Request(
        "textDocument/definition", {{"textDocument", {{"uri", uri}}},
                                    {"position", {{"line", 7}, {"character", 0}}}})["result"];
    EXPECT_EQ(location["uri"], ws.UriOf("english.lng"));
    EXPECT_EQ(location["range"]["start"]["line"], 7);
}

TEST(LspFeatures, CompletionOffersTheMissingNumbersAtTheStartOfALine) {
    Workspace ws(json{
        {"capabilities",
         {{"textDocument", {{"completion", {{"completionItem", {{"snippetSupport", true}}}}}}}}}});
    const std::string uri = ws.UriOf("fr.lng");
    ws.client.Open(uri, Replace(std::string(Good), "2 = Ouvrir %s\n", "") + "\n");
    auto complete = [&](int line, int character) {
        return ws.client.Request(
            "textDocument/completion",
            {{"textDocument", {{"uri", uri}}},
             {"position", {{"line", line}, {"character", character}}}})["result"];
    };
    const json items = complete(7, 0);
    ASSERT_EQ(items.size(), 1U) << items;
    EXPECT_EQ(items[0]["label"], "2 = ");
    EXPECT_EQ(items[0]["documentation"]["value"], "Open %s");
    // 2 is the snippet format, which goes with the snippetSupport announced above. The placeholder
    // holds the reference text, ready to be typed over.
    EXPECT_EQ(items[0]["insertTextFormat"], 2);
    EXPECT_EQ(items[0]["textEdit"]["newText"], "2 = ${1:Open %s}");
    EXPECT_TRUE(complete(4, 6).empty()) << "nothing inside a value";
    EXPECT_TRUE(complete(4, 0).empty()) << "nothing before a line's text";
}

TEST(LspFeatures, TheOutlineNamesMetadataAndTexts) {
    Workspace ws(json{
        {"capabilities",
         {{"textDocument", {{"documentSymbol", {{"hierarchicalDocumentSymbolSupport", true}}}}}}}});
    const std::string uri = ws.UriOf("fr.lng");
    ws.client.Open(uri, std::string(Good));
    const json symbols = ws.client.Request("textDocument/documentSymbol",
                                           {{"textDocument", {{"uri", uri}}}})["result"];
    // Four metadata keys and four texts. In the protocol's symbol kinds 7 is a property and 15 a
    // string.
    ASSERT_EQ(symbols.size(), 8U) << symbols;
    EXPECT_EQ(symbols[0]["name"], "language");
    EXPECT_EQ(symbols[0]["detail"], "Fran\xC3\xA7"
                                    "ais");
    EXPECT_EQ(symbols[0]["kind"], 7);
    EXPECT_EQ(symbols[4]["name"], "1: &Fichier");
    EXPECT_EQ(symbols[4]["kind"], 15);
    // The selection covers the number "1" alone, not the whole line; this range belongs to the
    // hierarchical form that the client announced.
    EXPECT_EQ(symbols[4]["selectionRange"]["end"]["character"], 1);
}

// --- quick fixes -------------------------------------------------------------

struct FixRow {
    std::string name;
    std::string text;
    int line;
    std::string title;
    std::string fixed;
};
class LspQuickFix : public ::testing::TestWithParam<FixRow> {};

// Opens a faulty text, asks for the actions on one line, applies the one with the row's title on
// the client's side and sends the result back as version 2. The fix must give the expected text
// and also leave no finding.
TEST_P(LspQuickFix, MendsTheTextAndTheFindingGoes) {
    Workspace ws;
    const std::string uri = ws.UriOf("fr.lng");
    const json before = ws.client.Open(uri, GetParam().text);
    ASSERT_FALSE(before["diagnostics"].empty());
    // The context lists no diagnostics, so the server has to find the fitting ones by the range,
    // here an empty one at the start of the line.
    const json actions = ws.client.Request(
        "textDocument/codeAction", {{"textDocument", {{"uri", uri}}},
                                    {"range",
                                     {{"start", {{"line", GetParam().line}, {"character", 0}}},
                                      {"end", {{"line", GetParam().line}, {"character", 0}}}}},
                                    {"context", {{"diagnostics", json::array()}}}})["result"];
    const auto action = std::find_if(actions.begin(), actions.end(),
                                     [&](const json& a) { return a["title"] == GetParam().title; });
    ASSERT_NE(action, actions.end()) << actions;
    EXPECT_EQ((*action)["kind"], "quickfix");
    EXPECT_FALSE((*action)["diagnostics"].empty());
    const std::string fixed = ApplyEdits(GetParam().text, (*action)["edit"]["changes"][uri]);
    EXPECT_EQ(fixed, GetParam().fixed);
    EXPECT_TRUE(ws.client.ChangeAll(uri, fixed, 2)["diagnostics"].empty());
}

// The same four texts as in Good. Meta and Texts together have no finding, which makes them the
// goal of several rows.
const std::string Texts = "1 = &Fichier\n2 = Ouvrir %s\n3 = Enregistrer\n5 = Fermer\n";
// Several rows are about line ends. A text added after an unended last line brings a line end
// before it and none after; an extra last line without one takes the line end before it along. In
// KeepsCrLf the added line must end in CR LF like its neighbours. AddAllMissingTexts puts #1, #2
// and #3 ahead of #5, in the order of their numbers, and KeepTheLastOfADuplicate drops the earlier
// "1 = &Fich".
const FixRow Fixes[] = {
    {"AddOneMissingText", Meta + Replace(Texts, "3 = Enregistrer\n", ""), 6, "Add text #3",
     Meta + Replace(Texts, "3 = Enregistrer\n", "3 = Save\n")},
    {"AddAllMissingTexts", Meta + "5 = Fermer\n", 4, "Add all 3 missing texts",
     Meta + "1 = &File\n2 = Open %s\n3 = Save\n5 = Fermer\n"},
    {"AddAMissingTextAtTheEndWithoutALineEnd",
     Meta + "1 = &Fichier\n2 = Ouvrir %s\n3 = Enregistrer", 6, "Add text #5",
     Meta + "1 = &Fichier\n2 = Ouvrir %s\n3 = Enregistrer\n5 = Close"},
    {"RemoveAnExtraText", Meta + Texts + "9 = Neuf\n", 8, "Remove text #9", Meta + Texts},
    {"RemoveAnExtraLastLine", Meta + Texts + "9 = Neuf", 8, "Remove text #9",
     Meta + Replace(Texts, "Fermer\n", "Fermer")},
    {"KeepTheLastOfADuplicate", Meta + "1 = &Fich\n" + Texts, 4,
     "Keep the last definition of text #1", Meta + Texts},
    {"RenameAMisspeltKey", Replace(Meta, "language", "langage") + Texts, 0,
     "Rename the key to language", Meta + Texts},
    {"FillABlankText", Meta + Replace(Texts, "3 = Enregistrer", "3 =   "), 6,
     "Put the reference text in place of the blanks",
     Meta + Replace(Texts, "3 = Enregistrer", "3 = Save")},
    {"MatchTheBlanks", Meta + Replace(Texts, "3 = Enregistrer", "3 = \tEnregistrer "), 6,
     "Match the reference's blanks", Meta + Texts},
    {"SetTheVersion", Replace(Meta, "2.4", "2.3") + Texts, 2, "Set the version to 2.4",
     Meta + Texts},
    {"KeepsCrLf", Replace(Meta + Replace(Texts, "3 = Enregistrer\n", ""), "\n", "\r\n"), 6,
     "Add text #3",
     Replace(Meta + Replace(Texts, "3 = Enregistrer\n", "3 = Save\n"), "\n", "\r\n")},
};
INSTANTIATE_TEST_SUITE_P(Rows, LspQuickFix, ::testing::ValuesIn(Fixes), RowName());

// --- which reference ---------------------------------------------------------

TEST(LspReference, TheSettingComesFirstThenTheFolderThenTheParentsThenTheProgram) {
    // The version tells which reference was taken: 2.4 in the root, 7 in sub and 9 in other.lng.
    // The document has version 7, so sub's file gives no finding. The two settings give the same
    // code, and the shipped reference shows itself through variables@5 as well.
    TempFolder folder;
    folder.Write("english.lng", Reference);
    folder.MakeFolder("sub");
    folder.MakeFolder("sub" + Separator + "deep");
    folder.Write("other.lng", Replace(std::string(Reference), "version = 2.4", "version = 9"));
    folder.Write("sub" + Separator + "english.lng",
                 Replace(std::string(Reference), "version = 2.4", "version = 7"));
    const std::string doc = Replace(std::string(Good), "version = 2.4", "version = 7");
    const std::string deep = Uri(folder.PathOf("sub" + Separator + "deep" + Separator + "fr.lng"));
    struct Row {
        std::string name;
        json init;
        std::vector<std::string> codes;
    };
    const Row rows[] = {
        // sub/english.lng, the nearest parent, has version 7 as the document.
        {"NearestParent", {{"rootUri", Uri(folder.Path())}}, {}},
        {"RelativeSetting",
         {{"rootUri", Uri(folder.Path())},
          {"initializationOptions", {{"tesmora", {{"reference", "other.lng"}}}}}},
         {"version-mismatch@2"}},
        {"AbsoluteSetting",
         {{"rootUri", Uri(folder.Path())},
          {"initializationOptions", {{"tesmora", {{"reference", folder.PathOf("english.lng")}}}}}},
         {"version-mismatch@2"}},
        // The root is deep/: no parent is looked at, and the shipped reference serves.
        {"BesideTheProgram",
         {{"rootUri", Uri(folder.PathOf("sub" + Separator + "deep"))}},
         {"version-mismatch@2", "variables@5"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Root and setting go in with `initialize`, which a server accepts once, so each row
        // starts its own.
        LspClient client;
        client.Initialize(row.init);
        const json params = client.Open(deep, doc);
        std::vector<std::string> codes = Codes(params);
        if (row.name == "BesideTheProgram") {
            // The shipped reference has hundreds of texts that the document lacks.
            codes.resize(std::min<std::size_t>(codes.size(), 2));
        }
        EXPECT_EQ(codes, row.codes) << params.dump().substr(0, 600);
    }
}

TEST(LspReference, AnAnswerToWorkspaceConfigurationNamesIt) {
    TempFolder folder;
    folder.Write("english.lng", Reference);
    folder.Write("nine.lng", Replace(std::string(Reference), "version = 2.4", "version = 9"));
    LspClient client;
    // Set before Initialize, since the server may ask as soon as `initialized` arrives, and the
    // reader thread answers from what is set at that moment.
    client.SetConfiguration({{"reference", "nine.lng"}});
    client.Initialize({{"rootUri", Uri(folder.Path())},
                       {"capabilities", {{"workspace", {{"configuration", true}}}}}});
    const std::string uri = Uri(folder.PathOf("fr.lng"));
    // Sent with Notify and not with Open: Open would take the first diagnostics of version 1, and
    // these may come before the configuration is known. The wait below passes over clean ones.
    client.Notify(
        "textDocument/didOpen",
        {{"textDocument",
          {{"uri", uri}, {"languageId", "lng"}, {"version", 1}, {"text", std::string(Good)}}}});
    client.WaitDiagnostics(
        uri, [](const json& p) { return !p["diagnostics"].empty(); }, "against nine.lng");
    EXPECT_EQ(client.ServerRequests("workspace/configuration").size(), 1U);
}

TEST(LspReference, AReferenceChangedWithoutNoticeIsReadAgainAtTheNextChange) {
    // Not every client watches files for the server.
    Workspace ws;
    const std::string fr = ws.UriOf("fr.lng");
    EXPECT_TRUE(ws.client.Open(fr, std::string(Good))["diagnostics"].empty());
    const std::string en = ws.folder.Write("english.lng", std::string(Reference) + "6 = Quit\n");
    EXPECT_EQ(Codes(ws.client.ChangeAll(fr, std::string(Good), 2)),
              std::vector<std::string>{"missing@7"});
    std::filesystem::remove(NativePath(en));
    // The folder's reference is gone: the one beside the program serves.
    const json params = ws.client.ChangeAll(fr, std::string(Good), 3);
    EXPECT_GT(params["diagnostics"].size(), 10U) << params.dump().substr(0, 300);
}

TEST(LspReference, AChangedSettingChecksTheDocumentsAgain) {
    Workspace ws;
    ws.folder.Write("nine.lng", Replace(std::string(Reference), "version = 2.4", "version = 9"));
    const std::string fr = ws.UriOf("fr.lng");
    EXPECT_TRUE(ws.client.Open(fr, std::string(Good))["diagnostics"].empty());
    ws.client.Notify("workspace/didChangeConfiguration",
                     {{"settings", {{"tesmora", {{"reference", "nine.lng"}}}}}});
    ws.client.WaitDiagnostics(
        fr,
        [](const json& p) { return Codes(p) == std::vector<std::string>{"version-mismatch@2"}; },
        "against nine.lng");
}

TEST(LspReference, TheReferenceItselfIsCheckedOnItsOwn) {
    Workspace ws(json::object(), std::string(Reference) + "3 = Save again\nbroken line =\n");
    const json params = ws.client.Open(ws.UriOf("english.lng"),
                                       std::string(Reference) + "3 = Save again\nbroken line =\n");
    EXPECT_EQ(Codes(params),
              (std::vector<std::string>{"ignored-line@9", "duplicate@6", "duplicate@8"}));
}

TEST(LspReference, EditingTheOpenReferenceChecksTheTranslationsAgain) {
    Workspace ws;
    const std::string fr = ws.UriOf("fr.lng");
    const std::string en = ws.UriOf("english.lng");
    EXPECT_TRUE(ws.client.Open(fr, std::string(Good))["diagnostics"].empty());
    // Open and ChangeAll take diagnostics of english.lng; those for fr.lng stay in the inbox until
    // the waits below ask for them.
    ws.client.Open(en, std::string(Reference));
    // The editor's text counts, unsaved.
    ws.client.ChangeAll(en, std::string(Reference) + "6 = Quit\n", 2);
    ws.client.WaitDiagnostics(
        fr, [](const json& p) { return Codes(p) == std::vector<std::string>{"missing@7"}; },
        "with text #6 missing");
    // Closed, the reference is read from its file again.
    ws.client.Notify("textDocument/didClose", {{"textDocument", {{"uri", en}}}});
    ws.client.WaitDiagnostics(
        fr, [](const json& p) { return p["diagnostics"].empty(); }, "clean again");
}

TEST(LspReference, ASavedOrVanishedReferenceChecksTheTranslationsAgain) {
    // The setting names the reference, so its loss is reported as a finding. A reference found by
    // looking through the folders gives way to the one beside the program instead.
    Workspace ws(json{{"initializationOptions", {{"tesmora", {{"reference", "english.lng"}}}}}});
    const std::string fr = ws.UriOf("fr.lng");
    EXPECT_TRUE(ws.client.Open(fr, std::string(Good))["diagnostics"].empty());
    const std::string en = ws.folder.Write("english.lng", std::string(Reference) + "6 = Quit\n");
    // Type 2 is a changed file and 3 a deleted one in the protocol's terms. The test alters the
    // disk first and sends the notice after.
    auto changed = [&](int type) {
        ws.client.Notify("workspace/didChangeWatchedFiles",
                         {{"changes", {{{"uri", Uri(en)}, {"type", type}}}}});
    };
    changed(2);
    ws.client.WaitDiagnostics(
        fr, [](const json& p) { return Codes(p) == std::vector<std::string>{"missing@7"}; },
        "with text #6 missing");
    std::filesystem::remove(NativePath(en));
    changed(3);
    const json gone = ws.client.WaitDiagnostics(
        fr,
        [](const json& p) {
            // The check for an empty list comes first, since `[0]` needs an element to be there.
            return !p["diagnostics"].empty() && p["diagnostics"][0]["code"] == "reference";
        },
        "naming the vanished reference");
    EXPECT_NE(gone["params"]["diagnostics"][0]["message"].get<std::string>().find("cannot be read"),
              std::string::npos);
    // The document's own faults still show, and the hover says why no reference text does.
    EXPECT_EQ(Codes(ws.client.ChangeAll(fr, std::string(Good) + "1 = again\n", 2)),
              (std::vector<std::string>{"reference@0", "duplicate@4", "duplicate@8"}));
    const json hover =
        ws.client.Request("textDocument/hover", {{"textDocument", {{"uri", fr}}},
                                                 {"position", {{"line", 5}, {"character", 0}}}});
    EXPECT_NE(hover["result"]["contents"]["value"].get<std::string>().find("cannot be read"),
              std::string::npos)
        << hover;
}

} // namespace
} // namespace tesmora::test
