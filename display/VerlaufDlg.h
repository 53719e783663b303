#pragma once

#include "Course.h"
#include "CourseView.h"
#include "ShowHelp.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QTableWidget;
class tCourseChartPanel;

// "Verlauf": how the signed-in detective's results moved over the weeks.
// Four large choices pick the exercise, the range the weeks shown; the
// chart and the table under it show the same numbers.
class TVerlaufDlg : public QDialog
{
    Q_OBJECT
public:
    using CourseSource = std::function<tCourse(DayJournal::Exercise, tCourseRange)>;

    explicit TVerlaufDlg(QWidget *parent = nullptr);

    // Where the course comes from each time it is shown (the session's
    // files and day lists); today's date for the ranges; the detective's
    // name for the heading and the printed header.
    void setSource(CourseSource source) { m_source = std::move(source); }
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }
    void setTraineeName(const QString &name);
    void setHelp(HelpLauncher help) { m_help = std::move(help); }

    QLabel *Heading = nullptr;
    QButtonGroup *ExerciseChoice = nullptr; // ids: DayJournal::Exercise
    QComboBox *RangeBox = nullptr;          // the presets, then "Zeitraum von … bis …"
    QLineEdit *FromEdit = nullptr;
    QLineEdit *ToEdit = nullptr;
    QPushButton *ShowBtn = nullptr;
    QLabel *ProblemLabel = nullptr;
    tCourseChartPanel *Chart = nullptr;
    QTableWidget *Table = nullptr;
    QWidget *StatusPanel = nullptr;
    QPushButton *PrintBtn = nullptr;
    QPushButton *HelpBtn = nullptr;
    QPushButton *OKBtn = nullptr;

    // Reads the chosen course and shows it; answers false (with a message
    // naming the field) when a typed date is not one.
    bool refresh();
    const tCourseView &view() const { return m_view; }
    // The range as chosen; nothing when a typed date is wrong.
    std::optional<tCourseRange> chosenRange(QString *wrongField = nullptr) const;
    QString rangeText() const;

    void PrintBtnClick();
    // Prints the shown course onto a printer set up already (tests print
    // into a PDF file).
    bool printCourse(QPrinter &printer, QString *error = nullptr);
    QString printHeader() const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fillTable();
    void scaleFonts();

    CourseSource m_source;
    std::function<QDate()> m_today;
    HelpLauncher m_help;
    QString m_name;
    tCourseView m_view;
    tCourseRange m_range;
};
