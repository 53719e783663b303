#pragma once

#include "ExerciseServices.h"
#include "QueryVerdict.h"

#include <QDialog>
#include <QStringList>
#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPixmap;
class QPushButton;
class QRadioButton;
class SearchRun;
class tConfig;

// What the word and the picture query share: the question band at the top,
// the status bar with "&Hilfe" and "&Weiter", one answer per showing that is
// counted through the run the moment it is given, and a screen that lets
// the trainee go on only after answering.
//
// The run screen creates its query once and, after the pause that follows
// the last item of a task, calls
//
//     query.ask(run);
//
// ask() reads the run's TargetText and Level and the configuration it draws
// from, opens the query modally and returns when the trainee goes on. The
// answer has then been counted with run.RecordAnswer(TargetText, right) -
// exactly once, whatever the trainee clicks afterwards. The result is
// always mrOk: the query cannot be cancelled, only answered. If the
// target's category cannot be found in the configuration, "ungültige
// Kategorie" is reported, no words or pictures are offered, nothing is
// counted, and "Weiter" closes without the usual warning, so that a faulty
// task file never traps the trainee; answered() then stays false.
class TQueryScreen : public QDialog
{
    Q_OBJECT
public:
    int ask(SearchRun &run);

    // Whether an answer was given in this showing.
    bool answered() const { return m_answered; }
    // The target's category column of this showing; -1 when not found.
    int category() const { return m_category; }
    const QString &targetText() const { return m_targetText; }
    // The items offered in this showing, in row or position order.
    const QStringList &shownItems() const { return m_shown; }

    QLabel *QuestionPanel = nullptr;
    QLabel *FeedLbl = nullptr;
    QLabel *FeedKorrLbl = nullptr;
    QWidget *StatusPanel = nullptr;
    QPushButton *HelpBtn = nullptr;
    QPushButton *OKBtn = nullptr;

    void HelpBtnClick();
    // "&Weiter", Escape and the close box all come here: after an answer
    // the screen closes with mrOk; before it, a warning, and it stays open.
    void FormCloseQuery();
    void reject() override;
    // "&Weiter": before an answer, Return on the item that has the focus
    // answers with it (answerFocusedItem); else as FormCloseQuery.
    void OKBtnClick();

signals:
    // The trainee answered; chosen is the row or position (from 1).
    void answerGiven(int chosen, bool correct);

protected:
    struct tLook
    {
        QString name;
        QString helpKey;
        QString closeWarning;
        int questionHeight = 0;
        int questionFontPixels = 0;
        int verdictFontPixels = 0;
    };
    TQueryScreen(const tLook &look, const ExerciseServices &services, QWidget *parent);
    // Answers with the item that has the keyboard's focus, if any; true
    // when it answered.
    virtual bool answerFocusedItem() { return false; }

    // Places what stands between the question band and the status bar for
    // the window's size; called after the bands are placed.
    virtual void placeItems() {}
    // Clears what the previous showing left: markers, rings, items.
    virtual void clearShowing() = 0;
    // Offers the items of the category; answers the items in the order of
    // their rows or positions.
    virtual QStringList offerItems(const tConfig &config, int column) = 0;
    virtual QString question(const tConfig &config, int column) const = 0;
    // Shows the verdict of the answer just given and paints it at once: the
    // moment of the answer is logged right after it.
    virtual void showVerdict(const tQueryVerdict &verdict) = 0;
    // What a screen reader says of the verdict as it appears: "Korrekt", or
    // "Leider falsch!" with "Gesucht wurde:" and the sought item.
    QString spokenVerdict(const tQueryVerdict &verdict) const;

    // A pick of row or position chosen (from 1): judged, shown and counted
    // once per showing; later picks change nothing.
    void pick(int chosen);

    const ExerciseServices &services() const { return m_services; }
    int runLevel() const;

    void resizeEvent(QResizeEvent *event) override;

private:
    void FormShow(SearchRun &run);
    void placeBars();

    ExerciseServices m_services;
    tLook m_look;
    SearchRun *m_run = nullptr;
    QString m_targetText;
    QStringList m_shown;
    int m_category = -1;
    bool m_answered = false;
};

// Loads a picture of the picture folder scaled to the size it is shown in,
// cached, so that nothing is loaded or scaled while the trainee looks on;
// a null picture when the file cannot be read.
QPixmap QueryPicture(const QString &fileName, QSize size);

// "Welches war der letzte ...?" after a word search task: the words of the
// target's category as a radio list; the answer is marked at once with a
// green tick, or with a red cross and a cyan tick at the word sought.
class TAbfragDlg : public TQueryScreen
{
    Q_OBJECT
public:
    explicit TAbfragDlg(const ExerciseServices &services, QWidget *parent = nullptr);

    QGroupBox *ItemGroup = nullptr;
    // The radio buttons of the rows, top to bottom; only the rows in use.
    QList<QRadioButton *> rows() const { return {m_rowButtons.begin(), m_rowButtons.begin() + m_rowCount}; }
    // The marker pictures of rows 1..4 (index 0..3).
    std::array<QLabel *, WordQueryLayout::Rows> Richtig{}; // light cyan tick: the word sought
    std::array<QLabel *, WordQueryLayout::Rows> Falsch{};  // red cross: a wrong choice
    std::array<QLabel *, WordQueryLayout::Rows> OK{};      // green tick: a right choice

    QLabel *marker(tWordMarker kind, int row) const;

    void ItemGroupClick(int row);

protected:
    void placeItems() override;
    void clearShowing() override;
    QStringList offerItems(const tConfig &config, int column) override;
    QString question(const tConfig &config, int column) const override;
    void showVerdict(const tQueryVerdict &verdict) override;
    void showEvent(QShowEvent *event) override;
    bool answerFocusedItem() override;

private:
    QButtonGroup *m_rowGroup = nullptr;
    std::array<QRadioButton *, WordQueryLayout::Rows> m_rowButtons{};
    int m_rowCount = 0;
};
