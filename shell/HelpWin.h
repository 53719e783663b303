#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QPushButton;
class QTextEdit;
class QWidget;

// The twenty help keys of the screens; the key at position n (1-based)
// opens the page "hlp" + n + ".rtf" in the help folder.
extern const QStringList HelpKeys;

// The page a help key opens: HlpPath + "hlpN.rtf" for a key of the table in
// any letter case, HlpPath + "stat.rtf" for exactly "stat", otherwise empty
// (the key opens nothing).
QString HelpPageFile(const QString &key);

// Shows the help page of a key in a new help window and returns when it has
// been closed; a key without a page opens nothing.
void ShowHelpPage(const QString &key);

// The reading column of a help page: about this many characters wide,
// centred, never nearer than the least margin to the window's edges.
inline constexpr int HelpReadingChars = 70;
inline constexpr int HelpMinMargin = 24;
// The left and right margin of the page in a view this wide.
int HelpReadingMargin(int width, int charWidth);

// Makes ShowHelp (ShowHelp.h) open the help window; called at start-up.
void InstallHelpWindow();

// The full-screen help window, created for one page and destroyed after it.
// Outside test-run mode the page is shown read-only; in test-run mode the
// window is a small editor that writes the page back on "&Speichern".
class THelpWin : public QDialog
{
    Q_OBJECT
public:
    explicit THelpWin(const QString &fileName, QWidget *parent = nullptr);

    QString fileName() const { return m_fileName; }

    QTextEdit *RichEdit = nullptr;  // read-only page
    QTextEdit *WriteMemo = nullptr; // editable page, test-run mode
    QWidget *StatusPanel = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *SaveBtn = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void SaveBtnClick();
    void loadPage();
    void placeControls();
    void placeReadingColumn();
    void showTop();

    QString m_fileName;
};
