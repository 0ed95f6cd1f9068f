#include <gtest/gtest.h>
#include "app/formhlav.h"

TEST(MainWindow, StartsWithStoredCaption)
{
    TFormHlav w;
    EXPECT_EQ(w.windowTitle().toStdString(), "Programming of Korvane_Brisko");
}
