// Exports from the control bar against the recording-server fake, on the real
// main window (offscreen), the real export options dialog filled in by the
// test's presenter: confirmation of long periods, the stream choice on a list
// of its own, encryption support, refusals, failures and the form's state.

#include "../ControlBarServerTest.h"

#include "devices/server/client/ModelControllerFixture.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/search/views/QExportCreationOptionsDialog.h"
#include "gui/stream/QStreamCtrlImageCtrlBar.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/stream/controllers/IMediaControlServices.h"
#include "gui/stream/controllers/QPlayStreamsParams.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "gui/stream/controllers/QStreamCtrlViewPresenter.h"
#include "gui/widgets/QSelectionDialogs.h"
#include "gui/widgets/QSplitDateTimeEdit.h"
#include "gui/widgets/timebar/QTimeBar.h"
#include "model/MediaItemAtomic.h"
#include "support/LogCapture.h"
#include "support/QtMessageCapture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace
{

using namespace ControlBarTest;

// Answers every box and dialog as the test scripted, and keeps what was shown.
class Presenter : public QStreamCtrlViewPresenter
{
public:
    // Title and text are joined so that one comparison covers both: the title "Error dialog" and a
    // date range text are kept as "Error dialog: Please select a valid date range."
    void showCritical(QWidget *, const QString &title, const QString &text) override
    {
        criticals << title + QLatin1String(": ") + text;
    }
    void showInformation(QWidget *, const QString &, const QString &text) override { informations << text; }
    // The answer is yes unless the test changes it, so an unexpected question does not stop an
    // export. A test that expects none has to check that questions is empty.
    bool askQuestion(QWidget *, const QString &, const QString &text) override
    {
        questions << text;
        return answerYes;
    }
    bool execSelection(QItemSelectionDialog &dialog) override
    {
        // The dialog is never run: its list is read and edited directly, and the return value
        // stands for the operator's accept or cancel.
        QListWidget *list = dialog.listWidget();
        selectionTexts.clear();
        for (int i = 0; i < list->count(); ++i) {
            selectionTexts << list->item(i)->text();
            // Counted before the unticking below, so the number shows how the dialog opened and
            // not what the test made of it.
            if (list->item(i)->checkState() == Qt::Checked)
                ++tickedAtOpening;
            if (untick.contains(i))
                list->item(i)->setCheckState(Qt::Unchecked);
        }
        return acceptSelection;
    }
    // The export options dialog, filled as an operator would.
    bool execDialog(QDialog &dialog) override
    {
        // A dialog of another kind is refused and not counted, so optionsShown speaks for the
        // export options alone.
        auto *options = qobject_cast<QExportCreationOptionsDialog *>(&dialog);
        if (!options)
            return false;
        ++optionsShown;
        securityLevels.clear();
        // The level box can be missing. Then securityLevels stays empty, which differs from a list
        // with one level, and a scripted password is not typed.
        if (QComboBox *levels = options->getSecurityLevelBox()) {
            for (int i = 0; i < levels->count(); ++i)
                securityLevels << levels->itemData(i).toInt();
            if (!password.isEmpty()) {
                // The level is looked up by its data and not by its row, since the row depends on
                // which levels the dialog offers. The password goes into both edits because the
                // dialog asks for a confirmation.
                levels->setCurrentIndex(levels->findData(QExportCreationOptionsDialog::LevelPassword));
                options->getPasswordEdit()->setText(password);
                options->getPasswordConfirmationEdit()->setText(password);
            }
        }
        options->getNameEdit()->setText(QStringLiteral("Gate export"));
        return acceptOptions;
    }

    QStringList criticals;
    QStringList informations;
    QStringList questions;
    QStringList selectionTexts;
    QList<int> securityLevels;
    // Rows of the selection list, not stream ids: with streams 11, 12 and 13 in the list, {1}
    // leaves out 12.
    QList<int> untick;
    QString password;
    // Adds up over the selection dialogs of a test, unlike selectionTexts, so it can be compared
    // with the row count where just one dialog was opened.
    int tickedAtOpening = 0;
    int optionsShown = 0;
    bool answerYes = true;
    bool acceptSelection = true;
    bool acceptOptions = true;
};

// A successful reply with one waiting export. Its stream, label and period are fixed whatever was
// asked, so the tests read the queries the fake received and not this text.
const std::string ExportXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><exports><export id=\"33\" stream_id=\"11\" "
                              "label=\"New\" datetime_added=\"1600000800\" request_datetime_begin=\"1600000000\" "
                              "request_datetime_end=\"1600000060\" export_datetime_begin=\"0\" "
                              "export_datetime_end=\"0\" datetime_done=\"0\" status=\"WAITING\"/></exports>";

// Each test starts with a server that accepts exports. The tests of failures script the same path
// again with route(), or reset the fake and give a new answer.
class ControlBarExports : public ServerTest<Presenter>
{
protected:
    void SetUp() override
    {
        ServerTest<Presenter>::SetUp();
        ASSERT_TRUE(peer->answer("/service/create_export", 200, ExportXml));
    }

    // A stream of a server at an export version (and security level when given).
    QSharedPointer<NamedStreamDevice> addStream(int channel, int exportsVersion = 1, int securityLevel = -1)
    {
        // The lambda holds the arguments by reference, so it has to run before addServerStream
        // returns. A level of -1 leaves the property unset, which is not the same as setting level
        // 0.
        return addServerStream(channel, [&](TkDevice::DeviceProperties &properties) {
            properties.setInt(TkCore::String("device.global.api.exports.version"), exportsVersion);
            if (securityLevel >= 0)
                properties.setInt(TkCore::String("device.export.security.level"), securityLevel);
        });
    }
    QStreamCtrlImageCtrlBar *bar() const { return controller->getImageCtrlBar(); }
    void setPeriod(const QDateTime &begin, const QTime &endTime)
    {
        // The begin goes first because the form works out the day of the end from it; just a time
        // is given for the end. With a begin at 10:00, an end of 10:30 falls on the same day and
        // 9:00 on the next.
        bar()->getExportBeginEdit()->setDateTime(begin);
        bar()->getExportEndEdit()->setTime(endTime);
    }
    // A local time. The expected query values are computed from it with toSecsSinceEpoch, so they
    // hold in whatever time zone the tests run.
    static QDateTime tenOClock() { return QDateTime(QDate(2026, 3, 2), QTime(10, 0, 0)); }
    static std::vector<std::string> exportQueries() { return queriesTo("/service/create_export"); }
    static std::string item(const std::string &query, const std::string &key)
    {
        for (const auto &pair : ModelTest::serverItems(query))
            if (pair.first == key)
                return pair.second;
        return "<none>";
    }
};

TEST_F(ControlBarExports, OpeningTheFormSetsTheEndAQuarterOfTheScaleUnitAfterTheBegin)
{
    QTimeBar *timeBar = controller->getTimeBar();
    // The first loop climbs to an hour or more and the second comes down to an hour or less, so
    // the starting scale does not matter. The assertion after them fails if the scale has no step
    // of exactly 3600 s.
    while (timeBar->getScaleUnit() < 3600)
        timeBar->upScaleUnit();
    while (timeBar->getScaleUnit() > 3600)
        timeBar->downScaleUnit();
    ASSERT_EQ(timeBar->getScaleUnit(), 3600);
    controller->showExportForm(true);
    EXPECT_TRUE(controller->isExportFormShown());
    const QDateTime begin = bar()->getExportBeginEdit()->getDateTime();
    const QDateTime end = bar()->getExportEndEdit()->getDateTime();
    // A quarter of the 3600 s unit is 900 s.
    EXPECT_EQ(begin.secsTo(end), 900);
    EXPECT_TRUE(timeBar->isSelectionMode());
    controller->showExportForm(false);
    EXPECT_FALSE(timeBar->getSelection().begin.isValid());
}

TEST_F(ControlBarExports, LongPeriodsAskAndAnEndBeforeTheBeginsTimeEndsTheNextDay)
{
    addStream(11);
    controller->showExportForm(true);
    // Exactly 1800 s, the longest period that raises no question; the second try below is one
    // second longer and does ask.
    setPeriod(tenOClock(), QTime(10, 30, 0));
    controller->saveExportSelection();
    EXPECT_TRUE(presenter.questions.isEmpty()) << "1800 s asks nothing";
    ASSERT_EQ(exportQueries().size(), 1u);
    EXPECT_EQ(item(exportQueries()[0], "request_begin"), std::to_string(tenOClock().toSecsSinceEpoch()));
    EXPECT_EQ(item(exportQueries()[0], "request_end"), std::to_string(tenOClock().toSecsSinceEpoch() + 1800));
    EXPECT_EQ(item(exportQueries()[0], "stream_id"), "11");
    EXPECT_EQ(item(exportQueries()[0], "label"), "Gate export");
    EXPECT_EQ(presenter.informations, QStringList{QStringLiteral("All exports have been created.")});
    EXPECT_FALSE(controller->isExportFormShown());
    EXPECT_FALSE(controller->getTimeBar()->getSelection().begin.isValid());

    // The successful export closed the form and cleared the selection, so the form is opened again
    // and the period set anew.
    controller->showExportForm(true);
    setPeriod(tenOClock(), QTime(10, 30, 1));
    presenter.answerYes = false;
    controller->saveExportSelection();
    EXPECT_EQ(presenter.questions.size(), 1);
    // The one query counted here is that of the first export; the log of the fake was not reset in
    // between.
    EXPECT_EQ(exportQueries().size(), 1u) << "refused: nothing sent";
    EXPECT_TRUE(presenter.criticals.isEmpty());
    EXPECT_TRUE(controller->isExportFormShown());

    // 9:00 is earlier than the begin's 10:00, so the end moves to 3 March and the period is 23
    // hours. It is read from the time bar, which shows that edits in the form reach the selection.
    setPeriod(tenOClock(), QTime(9, 0, 0));
    EXPECT_EQ(controller->getTimeBar()->getSelection().end, QDateTime(QDate(2026, 3, 3), QTime(9, 0, 0)));
}

// The period was checked only for missing ends; a reversed one was sent (and
// asked as a long export through unsigned arithmetic).
TEST_F(ControlBarExports, PeriodEndingAtOrBeforeItsBeginIsRefused)
{
    addStream(11);
    controller->showExportForm(true);
    bar()->getExportBeginEdit()->setDateTime(tenOClock());
    // The end is set with its date, not through setPeriod, so that it stays equal to the begin: a
    // period of 0 s.
    bar()->getExportEndEdit()->setDateTime(tenOClock());
    controller->saveExportSelection();
    EXPECT_EQ(presenter.criticals, QStringList{QStringLiteral("Error dialog: Please select a valid date range.")});
    EXPECT_TRUE(presenter.questions.isEmpty());
    EXPECT_TRUE(exportQueries().empty());
    EXPECT_TRUE(controller->isExportFormShown());
}

// The choice replaced the content of the grid's own list.
TEST_F(ControlBarExports, StreamChoiceSendsOneRequestPerTickedStreamAndLeavesTheGridsList)
{
    addStream(11);
    addStream(12);
    addStream(13);
    presenter.untick = {1};
    controller->showExportForm(true);
    setPeriod(tenOClock(), QTime(10, 10, 0));
    controller->saveExportSelection();
    EXPECT_EQ(presenter.selectionTexts.size(), 3);
    EXPECT_EQ(presenter.tickedAtOpening, 3);
    ASSERT_EQ(exportQueries().size(), 2u);
    EXPECT_EQ(item(exportQueries()[0], "stream_id"), "11");
    EXPECT_EQ(item(exportQueries()[1], "stream_id"), "13");
    // The grid still has its three streams, although the choice sent for just two of them.
    EXPECT_EQ(media.displayed->getStreams()->size(), 3);
}

TEST_F(ControlBarExports, MixedEncryptionStopsAndVersionThreeServersOfferTheirHighestLevel)
{
    addStream(11, 3, 2);
    addStream(12, 3, 3);
    // Stream 13 has export version 1 and no security level, so one selection mixes servers with
    // and without encryption. It is stopped before the options dialog, hence optionsShown stays 0.
    addStream(13, 1);
    controller->showExportForm(true);
    setPeriod(tenOClock(), QTime(10, 10, 0));
    controller->saveExportSelection();
    EXPECT_EQ(presenter.criticals,
              QStringList{QStringLiteral("Error dialog: Export encryption is not supported by all selected streams.")});
    EXPECT_EQ(presenter.optionsShown, 0);

    presenter.criticals.clear();
    // Row 2 is stream 13, so the two version 3 streams remain, with levels 2 and 3. The form was
    // left open by the refusal and keeps its period, so saving again is enough.
    presenter.untick = {2};
    controller->saveExportSelection();
    EXPECT_EQ(presenter.securityLevels, QList<int>{3});
    // Both belong to the second try, as the refused one sent nothing.
    EXPECT_EQ(exportQueries().size(), 2u);
}

TEST_F(ControlBarExports, RefusedOptionsLeaveTheFormOpenWithoutMessage)
{
    addStream(11);
    presenter.acceptOptions = false;
    controller->showExportForm(true);
    setPeriod(tenOClock(), QTime(10, 10, 0));
    controller->saveExportSelection();
    EXPECT_EQ(presenter.optionsShown, 1);
    EXPECT_TRUE(presenter.criticals.isEmpty());
    EXPECT_TRUE(presenter.informations.isEmpty());
    EXPECT_TRUE(exportQueries().empty());
    EXPECT_TRUE(controller->isExportFormShown());
}

TEST_F(ControlBarExports, FailuresKeepEarlierExportsReportAndSkipTheRest)
{
    addStream(11);
    addStream(12);
    addStream(13);
    // The replies are used in order: the first stream gets a 200 and the second a 500. Two queries
    // for three streams then show that the third was not tried after the failure.
    ASSERT_TRUE(peer->route("{\"path\":\"/service/create_export\",\"responses\":[{\"status\":200,\"headers\":"
                            "{\"Content-Type\":\"application/xml\"},\"body\":\"<exports/>\"},{\"status\":500,"
                            "\"body\":\"no\"}]}"));
    controller->showExportForm(true);
    setPeriod(tenOClock(), QTime(10, 10, 0));
    controller->saveExportSelection();
    EXPECT_EQ(exportQueries().size(), 2u);
    EXPECT_EQ(presenter.criticals, QStringList{QStringLiteral("Error dialog: Cannot create an export on the server.")});
    EXPECT_TRUE(controller->isExportFormShown());

    // The reset drops the scripted replies, so the next try meets the 507, a status that has a
    // message of its own.
    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(peer->answer("/service/create_export", 507, "full"));
    presenter.criticals.clear();
    controller->saveExportSelection();
    EXPECT_EQ(presenter.criticals, QStringList{QStringLiteral(
                                       "Error dialog: Cannot create an export on the server: Insufficient storage.")});
}

// The password travels in the query, as the server's interface asks, and no log line shows it.
TEST_F(ControlBarExports, ExportPasswordIsSentButNeverLogged)
{
    // Version 3 and level 3 make the dialog offer the password level, which the presenter then
    // selects.
    addStream(11, 3, 3);
    const QString password = QStringLiteral("Zq7-export-secret");
    presenter.password = password;
    // Both captures start before the form opens, so they cover the whole export: one takes the
    // program's log and the other the messages of Qt.
    TvTest::LogCapture log;
    QtMessageCapture qtLog;
    controller->showExportForm(true);
    setPeriod(tenOClock(), QTime(10, 10, 0));
    controller->saveExportSelection();
    ASSERT_EQ(exportQueries().size(), 1u);
    EXPECT_EQ(item(exportQueries()[0], "security_password"), password.toStdString());
    EXPECT_EQ(item(exportQueries()[0], "security_level"), "3");
    EXPECT_FALSE(log.contains(password.toStdString()));
    for (const auto &message : qtLog.messages())
        EXPECT_FALSE(message.second.contains(password)) << message.second.toStdString();
    // Without this check the tests for absence above would also pass on a capture that received
    // nothing.
    EXPECT_FALSE(log.lines().empty()) << "the request is logged, masked";
}

// A server that takes the request and never answers: the operator sees the
// progress box and stops it; the exports made before stay made, the form stays
// open with its period, and the next try runs again.
TEST_F(ControlBarExports, AStalledCreationIsStoppedFromItsProgressBoxAndLosesNothing)
{
    addStream(11);
    addStream(12);
    // The first export succeeds at once and the second is held for 30 s, so the stop comes while
    // one export is made and one is open.
    ASSERT_TRUE(peer->route("{\"path\":\"/service/create_export\",\"responses\":[{\"status\":200,\"headers\":"
                            "{\"Content-Type\":\"application/xml\"},\"body\":\"<exports/>\"},{\"stall\":true,"
                            "\"stall_ms\":30000}]}"));
    controller->showExportForm(true);
    setPeriod(tenOClock(), QTime(10, 10, 0));
    const QDateTime begin = bar()->getExportBeginEdit()->getDateTime();
    const QDateTime end = bar()->getExportEndEdit()->getDateTime();

    QString shown;
    int valueShown = -1;
    QTimer stopper;
    // saveExportSelection does not return until the exports end, so the click must come from a
    // timer that fires while the call handles events.
    stopper.setInterval(20);
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        // Once the second request waits on the server.
        if (exportQueries().size() < 2)
            return;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *progress = qobject_cast<QProgressDialog *>(widget);
            // The top-level widgets include hidden ones, so a progress box that is not on screen
            // yet is passed over until a later tick.
            if (!progress || !progress->isVisible())
                continue;
            shown = progress->labelText();
            valueShown = progress->value();
            // Stopped before the click, so that the timer cannot fire again and press a button
            // twice.
            stopper.stop();
            // The operator's click on the box's button.
            if (QPushButton *button = progress->findChild<QPushButton *>())
                button->click();
            return;
        }
    });
    stopper.start();
    QElapsedTimer clock;
    clock.start();
    controller->saveExportSelection();
    // If the box never appeared the timer is still running, and its lambda refers to locals of
    // this test.
    stopper.stop();

    // The limit is below the 30 s stall, so waiting the server out would fail here.
    EXPECT_LT(clock.elapsed(), 25000) << "the stop ends the wait";
    EXPECT_EQ(shown, QStringLiteral("Creating exports on the server(s)..."));
    EXPECT_EQ(valueShown, 1) << "the first export counted as made";
    EXPECT_EQ(exportQueries().size(), 2u);
    EXPECT_EQ(presenter.criticals, QStringList{QStringLiteral("Error dialog: Cannot create an export on the server.")});
    EXPECT_TRUE(presenter.informations.isEmpty());
    EXPECT_TRUE(controller->isExportFormShown());
    EXPECT_EQ(bar()->getExportBeginEdit()->getDateTime(), begin);
    EXPECT_EQ(bar()->getExportEndEdit()->getDateTime(), end);
    EXPECT_EQ(media.displayed->size(), 2);

    // The server answers again: the same form exports both streams.
    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(peer->answer("/service/create_export", 200, ExportXml));
    presenter.criticals.clear();
    controller->saveExportSelection();
    // Two queries, not four: the reset also emptied the fake's log, and both streams are sent
    // again, including the one already exported.
    EXPECT_EQ(exportQueries().size(), 2u);
    EXPECT_TRUE(presenter.criticals.isEmpty());
    EXPECT_EQ(presenter.informations, QStringList{QStringLiteral("All exports have been created.")});
}

} // namespace
