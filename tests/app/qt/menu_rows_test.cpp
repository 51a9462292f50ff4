#include <QMenu>
#include <QToolButton>

#include "qt_test_support.h"

using namespace gv;

// The menu bar wraps its titles onto rows instead of hiding any of them.
class MenuRowsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir settingsDir;

    std::unique_ptr<EditorSession> Session(QtSettingsStore& store) {
        auto session = test::StartedSession(store, [](QMessageBox&) { return int(QMessageBox::No); });
        QCoreApplication::processEvents();
        return session;
    }

    // Every title in order, each drawn inside its row and inside the window,
    // and no row folds a title behind its extension button.
    static void VerifyEveryTitleShown(MainWindow& window) {
        const WrappingMenuBar& bar = window.Menus();
        QList<QAction*> shown;
        for (QMenuBar* row : bar.Rows()) {
            QVERIFY(row->isVisible());
            for (QToolButton* button : row->findChildren<QToolButton*>())
                QVERIFY2(!button->isVisible(), qPrintable(QString::number(window.width())));
            for (QAction* title : row->actions()) {
                const QRect place = row->actionGeometry(title);
                QVERIFY2(row->rect().contains(place), qPrintable(title->text()));
                QVERIFY(place.right() < window.width());
                shown << title;
            }
        }
        QCOMPARE(shown, bar.Titles());
    }

private slots:
    void initTestCase() { test::UseSettingsFolder(settingsDir); }
    void init() { test::ClearSettings(); }

    void narrowWindowWrapsAndWideWindowKeepsOneRow() {
        test::StoreWindowSizes(320, 256, 256, 256);
        QtSettingsStore store;
        auto session = Session(store);
        MainWindow& window = session->platform.Main();
        TargetWidget& view = session->platform.Target(MAIN_WINDOW);
        QCOMPARE(window.Menus().Titles().size(), 8);
        QCOMPARE(window.Menus().Titles().last()->text(), QString("&Help"));

        // A stored 320-pixel view is narrower than the titles.
        QVERIFY(window.Menus().Rows().size() >= 2);
        QCOMPARE(view.size(), QSize(320, 256));
        VerifyEveryTitleShown(window);

        // Wide: one row. Narrower than any title: a row each, as the window
        // keeps the widest title's width. Between: as many rows as the titles
        // need, never fewer as the window narrows.
        size_t rows = 1;
        for (const int width : {1200, 640, 320, 200, 100, 16}) {
            session->platform.ResizeClient(MAIN_WINDOW, width, 256);
            QCoreApplication::processEvents();
            const size_t now = window.Menus().Rows().size();
            QVERIFY(now >= rows);
            QCOMPARE(int(now), window.Menus().RowsFor(window.width()));
            QCOMPARE(view.size(), QSize(std::max(width, window.Menus().minimumSizeHint().width()), 256));
            VerifyEveryTitleShown(window);
            rows = now;
            if (width == 1200) QCOMPARE(int(now), 1);
        }
        QCOMPARE(int(rows), 8);
    }

    void narrowingByHandGrowsTheWindowByTheNewRows() {
        QtSettingsStore store;
        auto session = Session(store);
        MainWindow& window = session->platform.Main();
        session->platform.ResizeClient(MAIN_WINDOW, 800, 256);
        QCoreApplication::processEvents();
        const int height = window.height();
        window.resize(window.width() - 600, height);
        QCoreApplication::processEvents();
        QVERIFY(window.Menus().Rows().size() > 1);
        QVERIFY(window.height() > height);
        QCOMPARE(session->platform.Target(MAIN_WINDOW).height(), 256);
    }

    void everyMenuOpensFromItsTitle() {
        QtSettingsStore store;
        auto session = Session(store);
        MainWindow& window = session->platform.Main();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        for (QMenuBar* row : window.Menus().Rows())
            for (QAction* title : row->actions()) {
                QTest::mouseClick(row, Qt::LeftButton, {}, row->actionGeometry(title).center());
                QTRY_VERIFY2(title->menu()->isVisible(), qPrintable(title->text()));
                title->menu()->hide();
                QCoreApplication::processEvents();
            }
    }

    // The arrows go on from the end of a row to the next row and round, as in
    // one bar: from the first row's last title to the next row's first, and
    // from the first title back to the last.
    void keyboardGoesFromRowToRow() {
        test::StoreWindowSizes(320, 256, 256, 256);  // narrower than the titles
        QtSettingsStore store;
        auto session = Session(store);
        MainWindow& window = session->platform.Main();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const std::vector<QMenuBar*>& rows = window.Menus().Rows();
        QVERIFY(rows.size() >= 2);
        const auto openTitle = [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu ? menu->title() : QString();
        };
        // Alt tapped: the first title has the keyboard, no menu is open.
        QTest::keyClick(&session->platform.Target(MAIN_WINDOW), Qt::Key_Alt, Qt::AltModifier);
        QCOMPARE(rows.front()->activeAction(), window.Menus().Titles().front());
        for (qsizetype k = 1; k < rows.front()->actions().size(); ++k) QTest::keyClick(rows.front(), Qt::Key_Right);
        QCOMPARE(openTitle(), QString());
        QTest::keyClick(rows.front(), Qt::Key_Right);
        QTRY_COMPARE(openTitle(), rows[1]->actions().first()->text());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());

        QTest::keyClick(&session->platform.Target(MAIN_WINDOW), Qt::Key_F10);
        QTRY_COMPARE(openTitle(), QString("&File"));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Left);
        QTRY_COMPARE(openTitle(), QString("&Help"));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
        QTRY_COMPARE(openTitle(), QString("&File"));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    }
};

QTEST_MAIN(MenuRowsTest)
#include "menu_rows_test.moc"
