#pragma once
// The print dialog of the program's printer, and the picture of a window on
// paper: what every screen's print button does.
#include <QString>

class QWidget;

namespace santei::reports {

// Shows the print dialog (through the dialog seam). Confirmed: the program's
// printer prints as chosen (a PDF file when the answer names one) and true
// comes back; cancelled: false, nothing changes. When the printer writes PDF
// files, the file proposed is this print's own (PrintFileProposal) in the
// folder the last PDF went to.
bool PrintDialogAsk(const QString& document = {}, const QString& subject = {});

// "<document>_<subject>_<yyyymmdd>.pdf" with what is given, made safe as a
// file name (no folder separators, no control characters).
QString PrintFileProposal(const QString& document, const QString& subject, double day);

// Orientation 0 portrait, 1 landscape. Sets the orientation, asks with the
// print dialog and prints the window's picture stretched over the page.
// False when the dialog was cancelled. A printer failure aborts the document
// and is thrown on as PrintError.
bool FormImagePrint(QWidget* window, int orientation);

// A sheet laid out as widgets printed as a drawing: asks with the print
// dialog (document and subject propose the file), then draws the widget and
// its children onto the page at the printer's resolution, its texts as text,
// scaled to fit the page and centred at its top. The document is titled
// `document`. False when cancelled; a failure is shown to the user.
bool DrawingPrint(QWidget* content, int orientation, const QString& document,
                  const QString& subject);

// The screen print buttons: FormImagePrint, a printer failure shown to the user.
bool ScreenPrint(QWidget* window, int orientation);

inline constexpr const char* kFormImageDocName = "印刷品質の変更のデモ";

}  // namespace santei::reports
