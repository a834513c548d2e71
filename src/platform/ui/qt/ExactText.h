#pragma once
// Boxes of several lines that give back what they were given. QPlainTextEdit::toPlainText turns
// paragraph and line separators (U+2029, U+2028) and CR LF into a line feed and a no-break space into
// a blank, so a remark loaded and saved again would change without the clerk touching it. These two
// keep every character: the breaks between the lines stay the ones the text had (a line the clerk
// breaks with Enter ends with a line feed), and nothing else is changed.

#include <QString>

class QPlainTextEdit;
class QTextEdit;

namespace ui {

void setExactText(QPlainTextEdit* box, const QString& text);
void setExactText(QTextEdit* box, const QString& text);
QString exactText(const QPlainTextEdit* box);
QString exactText(const QTextEdit* box);

} // namespace ui
