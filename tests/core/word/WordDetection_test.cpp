// SPDX-License-Identifier: MIT
// Detection of the installed word processor's version through registries
// held in memory, and the in-memory registry itself.
#include "word/WordDetection.h"

#include <gtest/gtest.h>

#include <vector>

#include "MemoryRegistry.h"

namespace {

// Checks version detection against keys held in memory and against the platform's own registry. A
// test adds the keys, runs the detection, then reads the in-memory registry's log of opens, its
// count of open keys and its number of keys to see how the answer was reached. Detection tries
// 12.0, 11.0, 10.0 and 9.0 in that order and gives the label of the first install key that opens
// with full access. With an Office key but none of these it gives 199X.
constexpr const char* kOffice = "Software\\Microsoft\\Office";

struct DetectionCase {
    const char* name;
    std::vector<const char*> keys;         // below the Office key, full access
    std::vector<const char*> readOnlyKeys;  // below the Office key, refusing full access
    bool officeKey;
    const char* label;
};

TEST(DetectWordVersion, ProbesInOrder) {
    const DetectionCase cases[] = {
        {"12.0 and 11.0: the newest wins", {"12.0\\Word\\InstallRoot", "11.0\\Word\\InstallRoot"}, {}, true, "2007"},
        {"11.0 only", {"11.0\\Word\\InstallRoot"}, {}, true, "2003"},
        {"10.0 only", {"10.0\\Word\\InstallRoot"}, {}, true, "XP"},
        {"9.0 only", {"9.0\\Word\\InstallRoot"}, {}, true, "2000"},
        {"only newer versions", {"14.0\\Word\\InstallRoot", "16.0\\Word\\InstallRoot"}, {}, true, "199X"},
        {"11.0 without Word", {"11.0\\Excel\\InstallRoot", "11.0\\Word"}, {}, true, "199X"},
        {"empty Office key", {}, {}, true, "199X"},
        {"12.0 refusing full access", {"10.0\\Word\\InstallRoot"}, {"12.0\\Word\\InstallRoot"}, true, "XP"},
        {"letter case ignored", {"12.0\\WORD\\installroot"}, {}, true, "2007"},
        {"no Office key", {}, {}, false, ""},
    };
    for (const DetectionCase& c : cases) {
        MemoryRegistry registry;
        // Adding a longer key also adds the Office key above it, so this flag decides only for the
        // rows without keys.
        if (c.officeKey) registry.AddKey(RegistryRoot::LocalMachine, kOffice);
        for (const char* key : c.keys) {
            registry.AddKey(RegistryRoot::LocalMachine, std::string(kOffice) + "\\" + key);
        }
        // Only the last key of the path refuses full access; the keys above it still open. The
        // probe therefore fails at 12.0 itself and the search goes on to find 10.0.
        for (const char* key : c.readOnlyKeys) {
            registry.AddKey(RegistryRoot::LocalMachine, std::string(kOffice) + "\\" + key, false);
        }
        const std::size_t keysBefore = registry.KeyCount();
        EXPECT_EQ(DetectWordVersion(registry), c.label) << c.name;
        // Each key object lowers this count when it is destroyed, so zero means the detection kept
        // none.
        EXPECT_EQ(registry.OpenKeys(), 0) << c.name;
        EXPECT_EQ(registry.KeyCount(), keysBefore) << c.name << ": no key is created";
        for (const auto& request : registry.Requests()) {
            EXPECT_EQ(request.access, RegistryAccess::Full) << c.name << ": " << request.path;
            EXPECT_EQ(request.root, RegistryRoot::LocalMachine) << c.name;
        }
    }
}

TEST(DetectWordVersion, OpensTheOfficeKeyOnceAndEveryProbeBelowIt) {
    MemoryRegistry registry;
    registry.AddKey(RegistryRoot::LocalMachine, "Software\\Microsoft\\Office\\9.0\\Word\\InstallRoot");
    EXPECT_EQ(DetectWordVersion(registry), "2000");
    std::vector<std::string> paths;
    for (const auto& request : registry.Requests()) paths.push_back(request.path);
    // The log holds full paths, because a key puts its own path before the one asked for. Failed
    // probes are logged too, and the list ends at 9.0, where the probe succeeds.
    const std::vector<std::string> expected = {
        "Software\\Microsoft\\Office",
        "Software\\Microsoft\\Office\\12.0\\Word\\InstallRoot",
        "Software\\Microsoft\\Office\\11.0\\Word\\InstallRoot",
        "Software\\Microsoft\\Office\\10.0\\Word\\InstallRoot",
        "Software\\Microsoft\\Office\\9.0\\Word\\InstallRoot"};
    EXPECT_EQ(paths, expected);
}

TEST(DetectWordVersion, ThePlatformReportsTheBuiltInEngineAs2007) {
    const auto registry = MakePlatformRegistry();
    EXPECT_EQ(DetectWordVersion(*registry), "2007");
}

TEST(PlatformRegistry, HoldsTheInstallKeyAndTheKeysAboveItOnly) {
    const auto registry = MakePlatformRegistry();
    struct Case {
        RegistryRoot root;
        const char* path;
        bool opens;
    } const cases[] = {
        {RegistryRoot::LocalMachine, "Software", true},
        {RegistryRoot::LocalMachine, "SOFTWARE\\microsoft\\Office\\12.0\\Word\\InstallRoot", true},
        {RegistryRoot::LocalMachine, "Software\\Microsoft\\Office\\12.0\\Word\\InstallRoot\\X", false},
        {RegistryRoot::LocalMachine, "Software\\Microsoft\\Office\\11.0", false},
        {RegistryRoot::LocalMachine, "Soft", false},
        {RegistryRoot::LocalMachine, "", false},
        {RegistryRoot::CurrentUser, "Software", false},
    };
    // Whole path parts have to match: "Soft" begins the name of a key but is not one.
    for (const Case& c : cases) {
        EXPECT_EQ(registry->Open(c.root, c.path, RegistryAccess::Full) != nullptr, c.opens) << c.path;
    }
    // Access is asked for anew at each open: a key opened for reading still gives its subkeys with
    // full access, and the path may span several levels.
    const auto office = registry->Open(RegistryRoot::LocalMachine, "Software\\Microsoft\\Office", RegistryAccess::Read);
    ASSERT_NE(office, nullptr);
    EXPECT_NE(office->Open("12.0\\Word", RegistryAccess::Full), nullptr);
    EXPECT_EQ(office->Open("9.0", RegistryAccess::Full), nullptr);
}

TEST(MemoryRegistry, OpensOnlyWhatExistsWithTheAccessAllowed) {
    MemoryRegistry registry;
    registry.AddKey(RegistryRoot::CurrentUser, "A\\B", false);
    EXPECT_EQ(registry.Open(RegistryRoot::LocalMachine, "A", RegistryAccess::Read), nullptr);
    // A was added only as the parent of A\B, so it does not share the refusal; the lower-case name
    // finds it as well.
    EXPECT_NE(registry.Open(RegistryRoot::CurrentUser, "a", RegistryAccess::Full), nullptr);
    EXPECT_EQ(registry.Open(RegistryRoot::CurrentUser, "A\\B", RegistryAccess::Full), nullptr);
    const auto b = registry.Open(RegistryRoot::CurrentUser, "A\\B", RegistryAccess::Read);
    ASSERT_NE(b, nullptr);
    // The key opened as "a" above was a temporary, gone at the end of its statement, and the
    // failed opens made none, which leaves only b.
    EXPECT_EQ(registry.OpenKeys(), 1);
    EXPECT_EQ(b->Open("C", RegistryAccess::Read), nullptr);
}

}  // namespace
