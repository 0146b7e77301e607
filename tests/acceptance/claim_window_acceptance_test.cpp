// The on-screen claim form through the real window, at the screen sizes a practice uses: it
// opens on the screen, its scroll bar beside the form, and a screen too narrow for the whole
// form scrolls it sideways instead of crowding its labels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <string>
#include <utility>
#include <vector>

#include "acceptance/window_driver_qt.h"
#include "claims/claim_window_form.h"

namespace acceptance {
namespace {

class ClaimWindowSizes : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ClaimWindowSizes, FitsTheScreenOrScrolls) {
  const auto [width, height] = GetParam();
  Session s(width, height);
  s.Run([&](Driver& d) {
    ASSERT_TRUE(d.OpenClaimWindow("BAKTL"));
    std::vector<std::string> faults;
    int pictureWidth = 0, viewWidth = 0, sidewaysMost = 0;
    bool sideways = false;
    d.OnGui([&] {
      auto* form = dynamic_cast<claims::HcfaForm*>(QApplication::activeModalWidget());
      if (!form) return;
      faults = GeometryFaults(form);
      pictureWidth = form->Picture()->width();
      viewWidth = form->FormArea()->viewport()->width();
      sideways = form->FormArea()->horizontalScrollBar()->isVisible();
      sidewaysMost = form->FormArea()->horizontalScrollBar()->maximum();
      SaveScreenshot("claim_window_" + std::to_string(width) + "x" + std::to_string(height), form);
    });
    std::string list;
    for (const std::string& f : faults) list += "  " + f + "\n";
    EXPECT_TRUE(faults.empty()) << list;
    // Every column of the form can be brought into view.
    ASSERT_GT(pictureWidth, 0);
    EXPECT_GE(pictureWidth, 80 * 19);
    if (pictureWidth > viewWidth) {
      EXPECT_TRUE(sideways);
      EXPECT_EQ(sidewaysMost, pictureWidth - viewWidth);
    }
    ASSERT_TRUE(d.ClickAnswer("Done"));
    d.AnswerUntilCalendar({{"window:hcfa", "Done"}});
    EXPECT_TRUE(d.CalendarTakesKeys());
  });
}

INSTANTIATE_TEST_SUITE_P(Screens, ClaimWindowSizes,
                         ::testing::Values(std::pair<int, int>{1280, 800}, std::pair<int, int>{1600, 1000}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& p) {
                           return std::to_string(p.param.first) + "x" + std::to_string(p.param.second);
                         });

}  // namespace
}  // namespace acceptance
