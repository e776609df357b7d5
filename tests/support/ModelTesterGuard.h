#pragma once
// Runs QAbstractItemModelTester over a model for the guard's lifetime and
// collects the failures it reports, so a test can expect none.

#include "support/QtMessageCapture.h"

#include <QAbstractItemModelTester>

#include <memory>

class ModelTesterGuard
{
public:
    explicit ModelTesterGuard(QAbstractItemModel *model)
        : tester(std::make_unique<QAbstractItemModelTester>(model,
                                                            QAbstractItemModelTester::FailureReportingMode::Warning))
    {
    }

    QStringList failures() const
    {
        QStringList out;
        for (const auto &m : capture.messages()) {
            if (m.second.contains(QLatin1String("FAIL!")))
                out << m.second;
        }
        return out;
    }

private:
    QtMessageCapture capture;
    std::unique_ptr<QAbstractItemModelTester> tester;
};
