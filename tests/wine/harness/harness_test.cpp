/*
 * Checks that a program built on the harness starts and finds kernel32 loaded.
 */
#include "harness.h"

#include <windows.h>

#include <gtest/gtest.h>

TEST(Harness, RunsUnderWine) { EXPECT_NE(GetModuleHandleA("kernel32.dll"), nullptr); }
