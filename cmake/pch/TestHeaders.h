// The test programs' common headers: the project's, with the test
// framework's and Qt's test helpers.
#pragma once

#include "CommonHeaders.h"

#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
