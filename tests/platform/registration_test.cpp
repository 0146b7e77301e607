/*
 * Checks how a control library is recorded by name in a registry file, found again through it and
 * called by numeric id. The first test covers the file alone, the second the ways loading fails,
 * and the third the whole path: register, load, then invoke methods on a small data folder made on
 * the spot. The steps of that last test build on each other, since later calls read the files and
 * the message list that earlier ones left.
 */
#include "platform/registration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "conversion_control/control_test_support.h"
#include "support/temp_folder.h"

namespace {

using platform::LoadedControl;
using platform::Variant;

// The ids by which Invoke picks a method; an id the control does not know makes Invoke itself
// return false.
constexpr int32_t kCreatePilotMDB = 0x60030006, kGetUserPDB = 0x60030015, kReadPDB = 0x60030028,
                  kWritePDB = 0x6003002A;

TEST(Registration, TheRegistryFileKeepsOnePathPerControl) {
  testing_support::TempFolder temp;
  EXPECT_EQ(platform::RegisteredControl(temp.path(), "Sorvan10"), "");
  ASSERT_TRUE(platform::WriteControlRegistration(temp.path(), "Other", "/opt/other.so"));
  ASSERT_TRUE(platform::WriteControlRegistration(temp.path(), "Sorvan10", "/opt/a/libSorvan10.so"));
  ASSERT_TRUE(platform::WriteControlRegistration(temp.path(), "Sorvan10", "/opt/b/libSorvan10.so"));
  EXPECT_EQ(platform::RegisteredControl(temp.path(), "Sorvan10"), "/opt/b/libSorvan10.so");
  // Writing Sorvan10 a second time replaced its line and left the line of Other alone. Lines have
  // the form name=path and end in CR LF.
  EXPECT_EQ(testing_support::FileBytes(temp.path() + platform::kRegistryFileName),
            "Other=/opt/other.so\r\nSorvan10=/opt/b/libSorvan10.so\r\n");
  // An empty path removes the entry, so a lookup afterwards gives the same empty string as for a
  // name that was not registered.
  ASSERT_TRUE(platform::WriteControlRegistration(temp.path(), "Sorvan10", ""));
  EXPECT_EQ(platform::RegisteredControl(temp.path(), "Sorvan10"), "");
  EXPECT_EQ(platform::RegisteredControl(temp.path(), "Other"), "/opt/other.so");
  // An equals sign in the name or a line break in the path would make the name=path lines
  // ambiguous, so both are refused.
  EXPECT_FALSE(platform::WriteControlRegistration(temp.path(), "A=B", "/x"));
  EXPECT_FALSE(platform::WriteControlRegistration(temp.path(), "Sorvan10", "/x\n/y"));
}

TEST(Registration, AnUnregisteredOrForeignLibraryDoesNotLoad) {
  testing_support::TempFolder temp;
  std::unique_ptr<LoadedControl> control;
  EXPECT_FALSE(LoadedControl::LoadRegistered(temp.path(), "Sorvan10", {}, control));
  EXPECT_EQ(control, nullptr);
  control_test::WriteBytes(temp.path() + "libfake.so", "not a library");
  EXPECT_FALSE(LoadedControl::Load(temp.path() + "libfake.so", {}, control));
  EXPECT_FALSE(platform::RegisterControlLibrary(temp.path(), temp.path() + "libfake.so"));
  // A failed registration must not leave even an empty registry file behind.
  EXPECT_FALSE(std::filesystem::exists(temp.path() + platform::kRegistryFileName));
}

// The built control, registered and loaded as a host loads it, with every method called
// through its dispatch entry.
TEST(Registration, ARegisteredControlAnswersAllFourCalls) {
  testing_support::TempFolder temp;
  ASSERT_TRUE(platform::RegisterControlLibrary(temp.path(), KEVRA_CONTROL_LIBRARY));
  EXPECT_EQ(platform::RegisteredControl(temp.path(), "Sorvan10"), KEVRA_CONTROL_LIBRARY);
  std::vector<std::pair<std::string, std::string>> shown;
  std::unique_ptr<LoadedControl> control;
  ASSERT_TRUE(LoadedControl::LoadRegistered(
      temp.path(), "Sorvan10", [&](const std::string& text, const std::string& title) { shown.emplace_back(text, title); },
      control));

  const std::string palm = temp.path() + "palm", mdb = temp.path() + "palmdate.mdb";
  control_test::WriteBytes(palm + "/USERS.DAT", control_test::UsersDat({{"Dr Smith", "SMITH"}}));
  const control_test::Bytes memo =
      control_test::Bytes().Header("", {}, 64, control_test::MemoFields(), 6).Int(1).Int(0).Int(1).Text("hello").Bool(0).Int(0);
  control_test::WriteBytes(palm + "/SMITH/MEMOPAD/MEMOPAD.DAT", memo.str());

  Variant result;
  std::vector<Variant> args = {Variant::Of(mdb)};
  ASSERT_TRUE(control->Invoke(kCreatePilotMDB, args, result));
  EXPECT_EQ(result, Variant::Of(0));
  args = {Variant::Of("dr smith"), Variant::Of(palm), Variant::Of("")};
  ASSERT_TRUE(control->Invoke(kGetUserPDB, args, result));
  EXPECT_EQ(result, Variant::Of("0"));
  // The third argument is an output: Invoke writes the user's folder name back into args. That is
  // why args is filled afresh before the calls that follow. The user is found although the case of
  // the name differs.
  EXPECT_EQ(args[2], Variant::Of("SMITH"));
  for (int32_t id : {kReadPDB, kWritePDB}) {
    args = {Variant::Of(3), Variant::Of("Dr Smith"), Variant::Of(palm), Variant::Of(mdb)};
    ASSERT_TRUE(control->Invoke(id, args, result));
    EXPECT_EQ(result, Variant::Of(0));
  }
  EXPECT_EQ(testing_support::FileBytes(palm + "/SMITH/MEMOPAD/MEMOPAD.BAK"), memo.str());
  args = {Variant::Of(7), Variant::Of("Dr Smith"), Variant::Of(palm), Variant::Of(mdb)};
  ASSERT_TRUE(control->Invoke(kReadPDB, args, result));
  // Data type 7 gives an empty result, yet Invoke returns true because the method itself was
  // found.
  EXPECT_EQ(result, Variant{});
  EXPECT_FALSE(control->Invoke(0x12345678, args, result));

  // The one message of the control reaches the host.
  control_test::WriteBytes(palm + "/SMITH/MEMOPAD/MEMOPAD.DAT", memo.str().substr(0, memo.str().size() - 5));
  args = {Variant::Of(3), Variant::Of("Dr Smith"), Variant::Of(palm), Variant::Of(mdb)};
  ASSERT_TRUE(control->Invoke(kReadPDB, args, result));
  EXPECT_EQ(result, Variant::Of(33));
  // Exactly one entry also proves that the earlier calls showed no message.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].second, "Sorvanta");
  // A result of 0 from rfind with start 0 means that the text begins with these words.
  EXPECT_EQ(shown[0].first.rfind("Data type mismatch", 0), 0u);
}

}  // namespace
