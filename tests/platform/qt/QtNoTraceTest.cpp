// Tesmora writes nothing to disk and keeps nothing between runs, although Qt's
// dialogs save their history and custom colours in the user's settings, some
// of it only when the program exits. So the dialogs run in a child process of
// their own (QtNoTraceChild), with HOME and XDG_CONFIG_HOME pointed at a test
// folder, and the folder is looked at once that process has ended.
#include "util/ChildProcess.h"
#include "util/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace tesmora::test {
namespace {

namespace fs = std::filesystem;

/// Every entry under `folder`, by its path inside it: a file's bytes, or a
/// mark for a folder or anything else.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        entries[name] = entry.is_regular_file() && !entry.is_symlink()
                            ? ReadWholeFile(entry.path().string())
                            : std::string("<not a file>");
    }
    return entries;
}

std::string Describe(const std::map<std::string, std::string>& entries) {
    std::string text;
    for (const auto& [name, bytes] : entries) {
        text += name + ":\n" + bytes + "\n";
    }
    return text.empty() ? "nothing" : text;
}

/// Runs the child's dialogs named by `filter` with the user's folders at
/// `home` and `config`.
void RunDialogs(const std::string& home, const std::string& config, const std::string& filter) {
    const ProcessResult run =
        RunProcess({"/usr/bin/env", "HOME=" + home, "XDG_CONFIG_HOME=" + config,
                    TESMORA_NO_TRACE_CHILD, "--gtest_filter=" + filter});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
}

struct DialogFamily {
    const char* name;
    const char* filter;
};

const DialogFamily Families[] = {
    {"file dialogs", "ChildDialogs.FileDialogs"},
    {"colour dialog", "ChildDialogs.ColourDialog"},
    {"font, print and page-setup dialogs", "ChildDialogs.FontPrintAndPageSetupDialogs"},
};

TEST(QtNoTraceTest, DialogsLeaveAnEmptyHomeEmptyAfterTheProgramEnds) {
    for (const DialogFamily& family : Families) {
        SCOPED_TRACE(family.name);
        const TempFolder home;
        RunDialogs(home.Path(), home.Path(), family.filter);
        EXPECT_TRUE(Snapshot(home.Path()).empty()) << "the dialogs left behind:\n"
                                                   << Describe(Snapshot(home.Path()));
    }
}

// What the user's other Qt programs saved stays as it was, byte for byte, and
// nothing joins it.
TEST(QtNoTraceTest, UsersOwnQtSettingsStayAsTheyWere) {
    const TempFolder home;
    const std::string config = home.PathOf(".config");
    fs::create_directory(config);
    home.Write(".config/QtProject.conf", "[FileDialog]\n"
                                         "history=file:///srv/translations\n"
                                         "lastVisited=file:///srv/translations\n"
                                         "viewMode=Detail\n"
                                         "\n"
                                         "[Qt]\n"
                                         "customColors\\0=4278190335\n"
                                         "customColors\\1=4278255360\n");
    const auto before = Snapshot(home.Path());

    RunDialogs(home.Path(), config, "ChildDialogs.*");

    const auto after = Snapshot(home.Path());
    EXPECT_EQ(after, before) << "before:\n" << Describe(before) << "after:\n" << Describe(after);
}

} // namespace
} // namespace tesmora::test
