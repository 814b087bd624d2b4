#pragma once
// A rich text pane: the lines of a help topic streamed in as rich text or
// plain text (decided by the content), shown at a zoom, edited, and taken out
// as lines again. The help viewer and the windows that show help topics
// (the target weight and reference windows) use it.
#include <QString>
#include <QStringList>
#include <QTextEdit>

#include <string>
#include <vector>

#include "common/rich_text.h"

class QTextCursor;

namespace santei::ui {

// Inserts the document at the cursor, font sizes scaled by the zoom (percent).
// A run that asks for no size gets the pane's own when paneSize, else
// RichTextPane::kDefaultPointSize. Web addresses become links.
void RichDocumentInsert(QTextCursor& cursor, const RichDocument& document, int zoom,
                        bool paneSize);

class RichTextPane : public QTextEdit {
    Q_OBJECT

public:
    explicit RichTextPane(QWidget* parent = nullptr);

    // Streams the lines in: rich text when they begin with "{\rtf", else
    // plain text. The modified mark is cleared, the document title becomes
    // `title` and the caret goes to the start.
    void LinesLoad(const std::vector<std::string>& lines, const QString& title = QString());
    // The text as lines: rich text lines when rich text was loaded or the
    // text carries a look, else the plain lines.
    std::vector<std::string> Lines() const;

    RichDocument Document() const;
    void DocumentSet(const RichDocument& document);
    // Puts the document in place of the selection (at the caret).
    void DocumentInsert(const RichDocument& document);

    // The zoom in percent (100: the sizes the text asks for).
    void ZoomPercentSet(int percent);
    int ZoomPercent() const { return zoom_; }

    // The text size of runs that ask for none, in points.
    static constexpr double kDefaultPointSize = 10.5;

protected:
    // A click on a web address opens it.
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int zoom_ = 100;
    bool rich_ = false;
};

}  // namespace santei::ui
