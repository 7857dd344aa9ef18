#include "TApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>

// One application object per process, as in the game.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
