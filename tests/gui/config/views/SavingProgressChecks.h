#pragma once
// The saving progress bar of a configuration page's bottom row, as every page
// builds it.

#include <QProgressBar>
#include <QSizePolicy>

#include <gtest/gtest.h>

namespace PagesTest
{

// Its text, its range (0 to 100) and its size policy (expanding, fixed height).
inline ::testing::AssertionResult isSavingProgressBar(const QProgressBar *progress)
{
    if (!progress)
        return ::testing::AssertionFailure() << "no progress bar";
    if (progress->format() != QStringLiteral("Configuration saving...") || !progress->isTextVisible())
        return ::testing::AssertionFailure() << "text \"" << progress->format().toStdString() << "\", "
                                             << (progress->isTextVisible() ? "visible" : "hidden");
    if (progress->minimum() != 0 || progress->maximum() != 100)
        return ::testing::AssertionFailure() << "range " << progress->minimum() << " to " << progress->maximum();
    if (progress->sizePolicy().horizontalPolicy() != QSizePolicy::Expanding ||
        progress->sizePolicy().verticalPolicy() != QSizePolicy::Fixed)
        return ::testing::AssertionFailure() << "size policy " << int(progress->sizePolicy().horizontalPolicy()) << ", "
                                             << int(progress->sizePolicy().verticalPolicy());
    return ::testing::AssertionSuccess();
}

} // namespace PagesTest
